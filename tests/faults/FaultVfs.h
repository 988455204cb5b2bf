#pragma once

#include <string>

// A layer over SQLite's default VFS that lets a test break the disk under the running game at an exact
// point of SQLite's write protocol. Every operation that changes a file whose name contains the watched
// text ("r.dat" by default: the store and its journal) is counted: a write, a truncation, a sync and
// the deletion of a file (deleting the journal is the commit). Once armed, the operation with the
// chosen number (1 = the first after arming) and what follows meet the fault:
//
// - full:  that write and every later one fail with SQLITE_FULL, as on a disk without space, until
//          disarmed; the other operations go through;
// - kill:  the process dies of SIGKILL just before the operation, as if killed from outside at that
//          instant.
//
// install() makes it SQLite's default VFS, so connections opened afterwards use it; connections opened
// before keep the VFS they were opened with. Meant for the game thread only.
namespace faults {

class FaultVfs {
public:
    enum class Fault { none, full, kill };

    static void install();
    static void uninstall();

    // Counts from zero again and arms the fault at operation `atOperation` (1-based).
    static void arm(Fault fault, int atOperation, const std::string& watched = "r.dat");
    static void disarm();

    // Called just before a planned kill (a child process tells its parent where it died).
    static void setBeforeKill(void (*hook)());

    // Operations on watched files since the last arm() (or install()).
    static int operations();
    // The number of the last operation since the last arm() that was a write (0: none was).
    static int lastWriteOperation();
    // Writes refused as full since the last arm().
    static int refusedWrites();
};

// Installs the fault VFS for a scope.
class FaultVfsScope {
public:
    FaultVfsScope() { FaultVfs::install(); }
    ~FaultVfsScope() { FaultVfs::uninstall(); }
    FaultVfsScope(const FaultVfsScope&) = delete;
    FaultVfsScope& operator=(const FaultVfsScope&) = delete;
};

} // namespace faults
