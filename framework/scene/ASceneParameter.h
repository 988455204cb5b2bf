#pragma once

#include <map>
#include <string>

// The small bag of values one scene leaves for the next: an ordered map from int key to text.
// Integers are kept as their decimal text. The keys belong to the scenes that write and read them.
class ASceneParameter {
public:
    ASceneParameter();
    virtual ~ASceneParameter();

    void removeAll();
    void add(int key, int value);
    // Replaces the value of an existing key or inserts a new one.
    void add(int key, const std::string& value);
    // As above; a null text is logged and not stored.
    void add(int key, const char* value);
    bool hasKey(int key) const;
    // The stored text, or null when the key is absent. Valid until the bag is changed.
    const char* get(int key) const;
    std::string get(int key, const std::string& defaultValue) const;
    // The stored text read as a decimal integer: leading white space and a sign are allowed, reading
    // stops at the first character that is not a digit, text that does not start with a number is 0,
    // and a number beyond the range of int is clamped to it. The default when the key is absent.
    int getInt(int key, int defaultValue) const;

private:
    std::map<int, std::string> values;
};
