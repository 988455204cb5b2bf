#pragma once

#include "framework/store/ASQLiteOpenHelper.h"

#include <string>

// A small persistent dictionary from int keys to text values, kept in an SQLite file (table
// "kvs_prefs") in the writable directory. Each write is one transaction. One instance is used from
// one thread; nothing here locks.
class AKeyValuePreference {
public:
    // Visits the entries of the store; onIterate answers true to stop the walk.
    class Iterator {
    public:
        virtual ~Iterator() = default;
        virtual bool onIterate(int key, const std::string& value) = 0;
    };

    class OpenHelper : public ASQLiteOpenHelper {
    protected:
        void onCreate(SQLite::Database& db) override;
        void onUpgrade(SQLite::Database& db) override;
        const ASQLiteTable* ownTable() const override;
    };

    // Opens or creates the file; throws std::runtime_error when it can be neither, or when the file
    // there is not a key-value store (another store's or program's file, left as it is).
    explicit AKeyValuePreference(const std::string& path);
    virtual ~AKeyValuePreference();
    AKeyValuePreference(const AKeyValuePreference&) = delete;
    AKeyValuePreference& operator=(const AKeyValuePreference&) = delete;

    // Both answer true when a row was written; false (nothing changed) on an SQLite error.
    bool setValue(int key, int value);                  // stored as decimal text
    bool setValue(int key, const std::string& value);

    // The stored text; an empty text when the key has no row; defaultValue only on an SQLite error.
    std::string getValue(int key, const std::string& defaultValue) const;
    // The stored value read as an integer; defaultValue when the key has no row or on an SQLite error.
    int getValue(int key, int defaultValue) const;

    // Calls onIterate for every entry in the order SQLite returns them, until it answers true.
    // False on an SQLite error, otherwise true.
    bool iterate(Iterator& iterator) const;

private:
    bool write(int key, const std::string& text);

    std::string fileName;
    OpenHelper openHelper;
};
