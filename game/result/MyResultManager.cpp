#include "game/result/MyResultManager.h"

#include "framework/store/ASQLiteHelper.h"
#include "framework/store/AWriteTransaction.h"

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

const char* const resultFileName = "r.dat";
const char* const tableName = "result";
// The ascending order is required: load() finds missing stages by comparing each row with the
// number it expects next.
const char* const loadStatement = "SELECT stage_no,stage_state,stage_score FROM result ORDER BY stage_no ASC";
// Columns are read by index, so here state is 0 and score 1, one lower than in the load statement.
const char* const readStatement = "SELECT stage_state,stage_score FROM result WHERE stage_no=?";
// Columns by name: a file whose table has them in another order, or has more, is written right.
const char* const writeStatement = "REPLACE INTO result(stage_no,stage_state,stage_score) VALUES(?, ?, ?)";
const char* const totalStatement =
    "SELECT SUM(stage_score) FROM result WHERE stage_no>=? AND stage_no<=? ORDER BY stage_no ASC";

// What the player is told of a failed write.
MySaveFault faultOf(const SQLite::Exception& e)
{
    switch (e.getErrorCode() & 0xff) {
    case SQLITE_FULL:
        return MySaveFault::diskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return MySaveFault::readOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MySaveFault::locked;
    default:
        return MySaveFault::notWritten;
    }
}

// Holds the one shared instance in a function-local static, empty until sharedManager fills it.
std::unique_ptr<MyResultManager>& sharedInstance()
{
    static std::unique_ptr<MyResultManager> instance;
    return instance;
}

} // namespace

// --- Result ---------------------------------------------------------------------------------------

MyResultManager::Result::Result(MyResultManager* owner) : manager(owner)
{
}

void MyResultManager::Result::initialize()
{
    // Resets the contents but keeps the link to the manager.
    loaded = false;
    stageNo = -1;
    state = 0;
    score = 0;
}

bool MyResultManager::Result::update(int newState, int newScore)
{
    if (!isValid() || manager == nullptr)
        return false;
    // A refused write ends here, leaving both this record and the cache with their previous
    // values.
    if (!manager->setValue(stageNo, newState, newScore))
        return false;
    state = newState;
    score = newScore;
    loaded = true;
    // The cache takes a copy. Before load() has run, getValue ignores that copy and reads the row
    // just written.
    manager->putInCache(*this);
    return true;
}

// --- OpenHelper -----------------------------------------------------------------------------------

void MyResultManager::OpenHelper::onCreate(SQLite::Database& db)
{
    // The primary key on stage_no is what makes REPLACE overwrite a stage's earlier row instead of
    // adding a second one.
    db.exec(ASQLiteHelper::createTable(
        tableName, {"stage_no INTEGER PRIMARY KEY", "stage_state INTEGER NOT NULL", "stage_score REAL"}));
}

void MyResultManager::OpenHelper::onUpgrade(SQLite::Database&)
{
}

const ASQLiteTable* MyResultManager::OpenHelper::ownTable() const
{
    // Static, so the returned pointer stays valid. The column names must match those in onCreate
    // and in the statements above.
    static const ASQLiteTable table(tableName, {"stage_no", "stage_state", "stage_score"});
    return &table;
}

// --- MyResultManager ------------------------------------------------------------------------------

MyResultManager* MyResultManager::sharedManager()
{
    std::unique_ptr<MyResultManager>& instance = sharedInstance();
    if (!instance) {
        try {
            instance = std::make_unique<MyResultManager>(resultFileName);
        } catch (const std::exception& e) {
            // The game goes on without saving rather than stopping at the title.
            engine::log("%s; results will not be kept", e.what());
            // The fallback fills the instance too, so opening is not tried again until
            // purgeSharedManager has been called.
            instance.reset(new MyResultManager(resultFileName, WithoutFile{}));
        }
    }
    return instance.get();
}

MyResultManager* MyResultManager::sharedManagerIfAny()
{
    // Null before the first sharedManager() call and after a purge; it never opens the file.
    return sharedInstance().get();
}

void MyResultManager::purgeSharedManager()
{
    // Records handed out earlier hold a plain pointer to the manager, so update() must not be
    // called on them after this.
    sharedInstance().reset();
}

MyResultManager::MyResultManager(const std::string& file) : fileName(file)
{
    // Opening can fail by returning false or by throwing; both leave here as a runtime_error
    // naming the path.
    bool opened = false;
    try {
        opened = openHelper.open(fileName.c_str());
    } catch (const SQLite::Exception& e) {
        // Making the table failed (a full disk): the message names the file like the others.
        throw std::runtime_error("cannot make the result table in " + path() + ": " + e.what());
    }
    if (!opened)
        throw std::runtime_error("cannot open or create the result file " + path());
}

MyResultManager::MyResultManager(const std::string& file, WithoutFile) : fileName(file)
{
}

MyResultManager::~MyResultManager() = default;

bool MyResultManager::load()
{
    if (loaded)
        return true;
    if (!readAll(cache))
        return false;
    loaded = true;
    return true;
}

// Into a copy first: a read that fails half-way leaves the cache as it was, never emptier.
bool MyResultManager::reload()
{
    std::map<int, Result> fresh;
    if (!readAll(fresh))
        return false;
    cache = std::move(fresh);
    loaded = true;
    return true;
}

// Every row, with empty records for rooms that have none; records put in `into` before an error
// stay there.
bool MyResultManager::readAll(std::map<int, Result>& into)
{
    if (!openHelper.isOpen())
        return false;
    try {
        SQLite::Statement query(openHelper.getDb(), loadStatement);
        const int last = getLastStageNo();
        int expected = firstStageNo;
        const auto put = [&into](const Result& record) { into.insert_or_assign(record.stageNo, record); };
        while (query.executeStep()) {
            // Read wide: a huge number must not wrap into the range of rooms.
            const std::int64_t n = query.getColumn(0).getInt64();
            for (; expected < n && expected <= last; ++expected)
                put(emptyRecord(expected));
            if (n < firstStageNo || n > last)
                continue;
            Result record = emptyRecord(static_cast<int>(n));
            record.state = query.getColumn(1).getInt();
            record.score = query.getColumn(2).getInt();
            record.loaded = true;
            put(record);
            expected = static_cast<int>(n) + 1;
        }
        for (; expected <= last; ++expected)
            put(emptyRecord(expected));
        return true;
    } catch (const SQLite::Exception& e) {
        engine::logOnce("result-read:" + path(), "cannot read the results in %s: %s", path().c_str(), e.what());
        return false;
    }
}

bool MyResultManager::setValue(int stageNo, int state, int score)
{
    if (!openHelper.isOpen())
        return false;
    try {
        SQLite::Database& db = openHelper.getDb();
        // Rolls back when it goes out of scope uncommitted, so an exception below leaves the table
        // unchanged.
        SQLite::Transaction transaction(db);
        SQLite::Statement replace(db, writeStatement);
        replace.bind(1, stageNo);
        replace.bind(2, state);
        replace.bind(3, score);
        const int changed = replace.exec();
        transaction.commit();
        return changed > 0;
    } catch (const SQLite::Exception& e) {
        // Once per file: a full disk or a read-only file would otherwise say it after every room.
        engine::logOnce("result-write:" + path(), "cannot save results to %s: %s", path().c_str(), e.what());
        return false;
    }
}

bool MyResultManager::keepBetter(int stageNo, int state, int score)
{
    if (stageNo < firstStageNo || stageNo > getLastStageNo())
        return false;
    Best& wanted = unsaved.try_emplace(stageNo, state, score).first->second;
    wanted = Best(std::max(wanted.first, state), std::max(wanted.second, score));
    if (!openHelper.isOpen())
        return false;   // no file this run: said once when the game starts
    try {
        writeUnsaved();
        saveFault = MySaveFault::none;
        return true;
    } catch (const SQLite::Exception& e) {
        saveFault = faultOf(e);
        engine::logOnce("result-write:" + path(), "cannot save results to %s: %s", path().c_str(), e.what());
        return false;
    }
}

// Each waiting result against the row stored now, under the write lock: the higher state and the
// higher score are written, and a row that cannot be read stops the whole write (it throws). The
// cache takes the rows as stored once the commit went through.
void MyResultManager::writeUnsaved()
{
    SQLite::Database& db = openHelper.getDb();
    AWriteTransaction transaction(db);
    std::map<int, Result> stored;
    for (const auto& [stageNo, wanted] : unsaved) {
        Result record = emptyRecord(stageNo);
        SQLite::Statement read(db, readStatement);
        read.bind(1, stageNo);
        if (read.executeStep()) {
            record.state = read.getColumn(0).getInt();
            record.score = read.getColumn(1).getInt();
            record.loaded = true;
        }
        const Best better(std::max(record.state, wanted.first), std::max(record.score, wanted.second));
        if (!record.loaded || better != Best(record.state, record.score)) {
            SQLite::Statement replace(db, writeStatement);
            replace.bind(1, stageNo);
            replace.bind(2, better.first);
            replace.bind(3, better.second);
            replace.exec();
        }
        record.state = better.first;
        record.score = better.second;
        record.loaded = true;
        stored.insert_or_assign(stageNo, record);
    }
    transaction.commit();
    unsaved.clear();
    for (const auto& [stageNo, record] : stored)
        putInCache(record);
}

MySaveFault MyResultManager::takeSaveFault()
{
    return std::exchange(saveFault, MySaveFault::none);
}

MyResultManager::Result MyResultManager::getValue(int stageNo)
{
    if (loaded) {
        const auto cached = cache.find(stageNo);
        if (cached != cache.end())
            return withUnsaved(cached->second);
    }
    return withUnsaved(getValueFromDb(stageNo));
}

MyResultManager::Result MyResultManager::withUnsaved(Result record) const
{
    const auto waiting = unsaved.find(record.stageNo);
    if (waiting == unsaved.end())
        return record;
    record.state = std::max(record.state, waiting->second.first);
    record.score = std::max(record.score, waiting->second.second);
    record.loaded = true;
    return record;
}

MyResultManager::Result MyResultManager::getValueFromDb(int stageNo)
{
    Result record = emptyRecord(stageNo);
    if (!openHelper.isOpen())
        return record;
    try {
        SQLite::Statement query(openHelper.getDb(), readStatement);
        query.bind(1, stageNo);
        if (query.executeStep() && query.getColumnCount() > 0) {
            record.state = query.getColumn(0).getInt();
            record.score = query.getColumn(1).getInt();
            // Set only when a row was found, which tells a stored zero from a stage with no
            // result.
            record.loaded = true;
        }
    } catch (const SQLite::Exception& e) {
        // The key is shared with totalScore, so the two methods together report a read failure
        // once per file.
        engine::logOnce("result-read:" + path(), "cannot read the results in %s: %s", path().c_str(), e.what());
    }
    return record;
}

int MyResultManager::totalScore(int first, int last)
{
    if (!openHelper.isOpen())
        return 0;
    try {
        SQLite::Statement query(openHelper.getDb(), totalStatement);
        query.bind(1, first);
        query.bind(2, last);
        int total = 0;
        // An aggregate without grouping gives exactly one row. With no stage in range its sum is
        // NULL, which reads as 0.
        while (query.executeStep())
            total += query.getColumn(0).getInt();
        return total;
    } catch (const SQLite::Exception& e) {
        engine::logOnce("result-read:" + path(), "cannot read the results in %s: %s", path().c_str(), e.what());
        // Before load() has finished, the cache may hold only a few stages, so its sum is not
        // used.
        return loaded ? cachedTotal(first, last) : 0;
    }
}

// The cache holds what the file held when loaded plus every write that went through, so it answers
// the same total while the file cannot be read (after a write refused by a full disk, SQLite reads
// nothing until it can roll the file back); a total of 0 would go to the leaderboard otherwise.
int MyResultManager::cachedTotal(int first, int last) const
{
    int total = 0;
    // Both bounds are included, as in the SQL: scores 100, 50 and 70 for stages 1 to 3 give 150
    // for 1 to 2.
    for (const auto& [stageNo, record] : cache)
        if (stageNo >= first && stageNo <= last)
            total += record.score;
    return total;
}

int MyResultManager::getTotalScoreAtQuarter1()
{
    return totalScore(firstStageNo, getLastStageNo());
}

MyResultManager::Result MyResultManager::emptyRecord(int stageNo)
{
    // Tied to this manager, so calling update() on the record can save it.
    Result record(this);
    record.stageNo = stageNo;
    return record;
}

void MyResultManager::putInCache(const Result& record)
{
    // Replaces any record already held for the stage, so repeated loads and updates leave one
    // entry each.
    cache.insert_or_assign(record.stageNo, record);
}

std::string MyResultManager::path() const
{
    // Used for messages and log keys; opening the database takes the bare file name.
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}
