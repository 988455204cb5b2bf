/*
 * Wraps SQLite's default VFS so that operations changing watched files are counted, and can be
 * made to fail or to kill the process from a chosen number on. install() registers a VFS whose
 * xOpen gives SQLite a record with our method table in front and the base's own record behind it.
 * Calls on that file then come here and are passed on to the base record, with writes, truncations
 * and syncs going through meetsFault() first. The counters, the armed fault and the base pointer
 * sit in one process-wide State.
 */
#include "faults/FaultVfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace faults {

namespace {

// Shared by the SQLite callbacks and the FaultVfs calls. SQLite keeps the address of vfs while it
// is registered, so the record has to live as long as the registration.
struct State {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    bool installed = false;
    FaultVfs::Fault fault = FaultVfs::Fault::none;
    int atOperation = 0;
    int counted = 0;
    int refused = 0;
    int lastWrite = 0;
    std::string watched = "r.dat";
    void (*beforeKill)() = nullptr;
};

State& state()
{
    static State s;
    return s;
}

// Our file record, followed in the same allocation by the base VFS's own record.
struct FaultFile {
    // Has to stay the first member: SQLite sees only this part, and realOf() and watchedFile()
    // cast its address back to the whole record.
    sqlite3_file header;
    sqlite3_file* real;
    bool watched;
};

bool isWatched(const char* name)
{
    // A substring match, so "r.dat" also covers "r.dat-journal". SQLite passes a null name for
    // temporary files, which are not watched.
    return name && std::strstr(name, state().watched.c_str()) != nullptr;
}

// Counts one changing operation on a watched file and tells whether it meets the fault. A kill
// happens here and does not return.
bool meetsFault()
{
    State& s = state();
    ++s.counted;
    // Counting goes on with nothing armed, so a run without a fault can show which numbers to arm.
    // With atOperation 3, operations 1 and 2 pass, and 3 and later ones meet the fault.
    if (s.fault == FaultVfs::Fault::none || s.counted < s.atOperation)
        return false;
    if (s.fault == FaultVfs::Fault::kill) {
        if (s.beforeKill)
            s.beforeKill();
        // SIGKILL cannot be caught, so no destructor or SQLite cleanup runs. The operation has not
        // reached the base yet, so the files stay as the one before left them.
        kill(getpid(), SIGKILL);
    }
    return true;
}

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file)->real;
}

bool watchedFile(sqlite3_file* file)
{
    return reinterpret_cast<FaultFile*>(file)->watched;
}

// --- file methods: forwarded, the changing ones counted ---

int fileClose(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    // The base record has methods only if its open set them; without them there is nothing to
    // close.
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    file->pMethods = nullptr;
    return rc;
}

int fileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (watchedFile(file)) {
        const bool refused = meetsFault();
        // Taken after meetsFault() has counted this write, so it is the write's own number. A
        // refused write is recorded too.
        state().lastWrite = state().counted;
        // Only a full fault gets here, since a kill does not return. Nothing is passed to the
        // base, so the file keeps its old bytes.
        if (refused) {
            ++state().refused;
            return SQLITE_FULL;
        }
    }
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    // The answer is not used: a full disk lets truncations through, and a kill has already ended
    // the process inside the call.
    if (watchedFile(file))
        meetsFault();
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

int fileSync(sqlite3_file* file, int flags)
{
    // Counted before the base syncs, so a kill at this number leaves the earlier writes made but
    // this sync not done.
    if (watchedFile(file))
        meetsFault();
    return realOf(file)->pMethods->xSync(realOf(file), flags);
}

int fileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int fileLock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xLock(realOf(file), level);
}

int fileUnlock(sqlite3_file* file, int level)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), level);
}

int fileCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int fileControl(sqlite3_file* file, int op, void* arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int fileSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int fileDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

int fileShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out)
{
    return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, out);
}

int fileShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void fileShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int fileShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, out);
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    return realOf(file)->pMethods->xUnfetch(realOf(file), offset, page);
}

// One table per method version the base file offers, so SQLite never calls past what it has.
const sqlite3_io_methods* methodsFor(int version)
{
    // Static because open files point into these tables until they are closed. Static storage also
    // leaves the methods a version lacks null.
    static sqlite3_io_methods tables[3];
    static bool made = false;
    if (!made) {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = tables[v - 1];
            m.iVersion = v;
            m.xClose = fileClose;
            m.xRead = fileRead;
            m.xWrite = fileWrite;
            m.xTruncate = fileTruncate;
            m.xSync = fileSync;
            m.xFileSize = fileSize;
            m.xLock = fileLock;
            m.xUnlock = fileUnlock;
            m.xCheckReservedLock = fileCheckReservedLock;
            m.xFileControl = fileControl;
            m.xSectorSize = fileSectorSize;
            m.xDeviceCharacteristics = fileDeviceCharacteristics;
            if (v >= 2) {
                m.xShmMap = fileShmMap;
                m.xShmLock = fileShmLock;
                m.xShmBarrier = fileShmBarrier;
                m.xShmUnmap = fileShmUnmap;
            }
            if (v >= 3) {
                m.xFetch = fileFetch;
                m.xUnfetch = fileUnfetch;
            }
        }
        made = true;
    }
    // Versions outside 1 to 3 are clamped before indexing: 0 gives tables[0], 2 gives tables[1]
    // and 4 gives tables[2].
    return &tables[(version < 1 ? 1 : version > 3 ? 3 : version) - 1];
}

// --- the VFS: forwarded to the base with the base's own record ---

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    sqlite3_vfs* base = state().base;
    auto* ours = reinterpret_cast<FaultFile*>(file);
    // The base's record starts right behind ours, in the room that szOsFile reserved.
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->watched = isWatched(name);
    // SQLite closes a file after a failed open only if pMethods is set. It therefore starts null
    // and is filled in below just when the base set its own, whatever rc says.
    ours->header.pMethods = nullptr;
    const int rc = base->xOpen(base, name, ours->real, flags, outFlags);
    if (ours->real->pMethods)
        ours->header.pMethods = methodsFor(ours->real->pMethods->iVersion);
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    // Counted before the file goes, so a kill here leaves a watched journal in place for the next
    // connection to roll back.
    if (isWatched(name))
        meetsFault();
    return state().base->xDelete(state().base, name, syncDir);
}

int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return state().base->xAccess(state().base, name, flags, out);
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return state().base->xFullPathname(state().base, name, size, out);
}

void* vfsDlOpen(sqlite3_vfs*, const char* name)
{
    return state().base->xDlOpen(state().base, name);
}

void vfsDlError(sqlite3_vfs*, int size, char* out)
{
    state().base->xDlError(state().base, size, out);
}

void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return state().base->xDlSym(state().base, handle, symbol);
}

void vfsDlClose(sqlite3_vfs*, void* handle)
{
    state().base->xDlClose(state().base, handle);
}

int vfsRandomness(sqlite3_vfs*, int size, char* out)
{
    return state().base->xRandomness(state().base, size, out);
}

int vfsSleep(sqlite3_vfs*, int microseconds)
{
    return state().base->xSleep(state().base, microseconds);
}

int vfsCurrentTime(sqlite3_vfs*, double* out)
{
    return state().base->xCurrentTime(state().base, out);
}

int vfsGetLastError(sqlite3_vfs*, int size, char* out)
{
    return state().base->xGetLastError ? state().base->xGetLastError(state().base, size, out) : 0;
}

int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return state().base->xCurrentTimeInt64(state().base, out);
}

} // namespace

void FaultVfs::install()
{
    State& s = state();
    if (s.installed)
        return;
    // Registers SQLite's built-in VFSes, so that the lookup after it has a default to find.
    sqlite3_initialize();
    s.base = sqlite3_vfs_find(nullptr);
    // Version 2 is the least that has xCurrentTimeInt64, which vfsCurrentTimeInt64() calls without
    // checking.
    if (!s.base || s.base->iVersion < 2)
        throw std::runtime_error("SQLite has no default VFS to wrap");
    sqlite3_vfs& v = s.vfs;
    // Clears what an earlier install left, including the list link SQLite keeps in the record.
    v = sqlite3_vfs{};
    v.iVersion = 2;
    // SQLite allocates this many bytes for an open file, so it has to cover both records.
    v.szOsFile = static_cast<int>(sizeof(FaultFile)) + s.base->szOsFile;
    v.mxPathname = s.base->mxPathname;
    v.zName = "quibo-faults";
    v.xOpen = vfsOpen;
    v.xDelete = vfsDelete;
    v.xAccess = vfsAccess;
    v.xFullPathname = vfsFullPathname;
    v.xDlOpen = vfsDlOpen;
    v.xDlError = vfsDlError;
    v.xDlSym = vfsDlSym;
    v.xDlClose = vfsDlClose;
    v.xRandomness = vfsRandomness;
    v.xSleep = vfsSleep;
    v.xCurrentTime = vfsCurrentTime;
    v.xGetLastError = vfsGetLastError;
    v.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    if (sqlite3_vfs_register(&v, 1) != SQLITE_OK)
        throw std::runtime_error("cannot register the fault VFS");
    s.installed = true;
    // Zeroes the counters and sets the watched text back to its default.
    arm(Fault::none, 0);
}

void FaultVfs::uninstall()
{
    State& s = state();
    if (!s.installed)
        return;
    sqlite3_vfs_unregister(&s.vfs);
    // Registering the base again with 1 makes it the default, whichever VFS SQLite moved up when
    // ours was removed.
    sqlite3_vfs_register(s.base, 1);
    s.installed = false;
    disarm();
}

void FaultVfs::arm(Fault fault, int atOperation, const std::string& watched)
{
    State& s = state();
    s.fault = fault;
    s.atOperation = atOperation;
    // The next operation on a watched file is number 1 again. Files already open keep the watched
    // flag they got in vfsOpen(), so a new text applies only to later opens and deletions.
    s.counted = 0;
    s.refused = 0;
    s.lastWrite = 0;
    s.watched = watched;
}

void FaultVfs::disarm()
{
    // The counters and the watched text stay, so a test can still read the numbers after
    // disarming.
    State& s = state();
    s.fault = Fault::none;
    s.atOperation = 0;
}

int FaultVfs::operations()
{
    return state().counted;
}

void FaultVfs::setBeforeKill(void (*hook)())
{
    // Stays set through arm(), disarm() and uninstall(); null means no call before the kill.
    state().beforeKill = hook;
}

int FaultVfs::lastWriteOperation()
{
    return state().lastWrite;
}

int FaultVfs::refusedWrites()
{
    return state().refused;
}

} // namespace faults
