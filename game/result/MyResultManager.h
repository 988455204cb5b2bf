#pragma once

#include "framework/store/ASQLiteOpenHelper.h"
#include "game/result/MySaveFault.h"
#include "game/room/MyStageCatalogue.h"

#include <map>
#include <string>
#include <utility>

// The best clear state and score of each room of the catalogue (MyStageCatalogue: the game's sixteen),
// kept in the SQLite file "r.dat" (table "result") in the writable directory, with an in-memory copy
// of all rooms once loaded. Rows of rooms outside the catalogue stay in the file untouched.
// Used on the game thread only.
//
// When the file can be neither opened nor created, or what stands there is not the game's to use
// (another program's database, a named pipe), sharedManager() still answers a manager: every read
// answers an empty record, every write answers false, and one log line says that results will not
// be kept. What the open helper does with the files it finds is said in ASQLiteOpenHelper.h.
//
// Any number of games may share the file. keepBetter() reads, compares and writes a room's row in
// one transaction that holds the write lock, so a better result another game stored is never
// written over; reload() takes in what the others stored. A row that cannot be read is never taken
// for an empty one: the write is not made. A result that could not be saved is kept in memory for
// the run (getValue answers it) and written with the next write that goes through.
class MyResultManager {
public:
    static constexpr int firstStageNo = 0;
    // The last room kept: the catalogue's last, so a longer catalogue is stored without a change here.
    static int getLastStageNo() { return MyStageCatalogue::getLastStageNo(); }

    // One room's record. A value: copies carry all fields, including the manager it belongs to.
    class Result {
    public:
        explicit Result(MyResultManager* owner);
        virtual ~Result() = default;
        Result(const Result&) = default;
        Result& operator=(const Result&) = default;

        // Back to: not loaded, stage number -1, state 0, score 0.
        void initialize();

        bool isValid() const { return stageNo >= firstStageNo && stageNo <= getLastStageNo(); }
        bool isLoaded() const { return loaded; }
        int getStageNo() const { return stageNo; }
        int getState() const { return state; }
        int getScore() const { return score; }
        // Cleared means any state above none, time over with points included.
        bool isCleard() const { return state > 0; }

        // Writes exactly this state and score for the record's room, to the file and the manager's
        // cache. Keeping the better result is the caller's rule. False, with the record unchanged,
        // for an invalid room or a failed write.
        bool update(int newState, int newScore);

    private:
        friend class MyResultManager;

        bool loaded = false;
        int stageNo = -1;
        int state = 0;
        int score = 0;
        MyResultManager* manager;
    };

    class OpenHelper : public ASQLiteOpenHelper {
    protected:
        void onCreate(SQLite::Database& db) override;
        void onUpgrade(SQLite::Database& db) override;
        const ASQLiteTable* ownTable() const override;
    };

    // The one manager of "r.dat", created on first use.
    static MyResultManager* sharedManager();
    // The shared manager when one has been made, without making it.
    static MyResultManager* sharedManagerIfAny();
    // Destroys the shared manager; the next sharedManager() opens the file again. For tests.
    static void purgeSharedManager();

    // Opens or creates `file` in the writable directory; throws std::runtime_error when it can
    // be neither, or when the file there is not the store's to use.
    explicit MyResultManager(const std::string& file);
    virtual ~MyResultManager();
    MyResultManager(const MyResultManager&) = delete;
    MyResultManager& operator=(const MyResultManager&) = delete;

    // Whether results go to a file at all (false only for the manager sharedManager() falls back to).
    bool keepsResults() const { return openHelper.isOpen(); }

    bool isLoaded() const { return loaded; }
    // Reads every row into the cache, with empty records for rooms that have none. False, and not
    // loaded, on an SQLite error.
    bool load();

    // Reads every row again, as another game may have written since; true when loaded then. On an
    // SQLite error the cache stays as it was and the answer is false.
    bool reload();

    // Writes (stageNo, state, score) in one transaction. True when a row was written.
    bool setValue(int stageNo, int state, int score);
    // Keeps for the room the higher state and the higher score of the row stored now and of
    // (state, score), together with every result that could not be saved before, in one transaction
    // that takes the write lock first. True when everything is stored; on failure the results stay
    // in memory, and takeSaveFault() says why.
    bool keepBetter(int stageNo, int state, int score);
    // Why the last write of keepBetter failed, once: none afterwards, and none when it went through.
    MySaveFault takeSaveFault();
    // Whether results made in this run still wait to be saved.
    bool hasUnsaved() const { return !unsaved.empty(); }

    // The best known for the room: the cached record once loaded, otherwise the record in the file,
    // raised to any result of this run not saved yet.
    Result getValue(int stageNo);
    // The record in the file; not loaded when the room has no row or the file cannot be read.
    Result getValueFromDb(int stageNo);

    // Sum of the stored scores of rooms first..last. On an SQLite error: the sum over the cache once
    // loaded, else 0.
    int totalScore(int first, int last);
    // Sum over all the catalogue's rooms (the game's sixteen): the game's first quarter.
    int getTotalScoreAtQuarter1();

private:
    struct WithoutFile {};
    MyResultManager(const std::string& file, WithoutFile);

    using Best = std::pair<int, int>;   // state, score

    bool readAll(std::map<int, Result>& into);
    void writeUnsaved();
    Result withUnsaved(Result record) const;
    Result emptyRecord(int stageNo);
    int cachedTotal(int first, int last) const;
    void putInCache(const Result& record);
    std::string path() const;

    bool loaded = false;
    std::string fileName;
    OpenHelper openHelper;
    std::map<int, Result> cache;
    std::map<int, Best> unsaved;   // results not saved yet, by room
    MySaveFault saveFault = MySaveFault::none;
};
