// The app's only path to the persistent store: typed saves, each durable before it returns, and typed loads
// that give the getter's default for an absent key.
#pragma once

#include <cstdint>
#include <string>

class SaveData {
public:
    SaveData() = delete;

    // Store the value under `key`, then flush it to persistent storage.
    static void saveInt(const std::string& key, std::int32_t value);
    static void saveFloat(const std::string& key, float value);
    static void saveBool(const std::string& key, bool value);
    static void saveString(const std::string& key, const std::string& value);

    // The stored value; 0, 0.0, false or "" when absent. A bool read as an int gives 1 or 0.
    static std::int32_t loadInt(const std::string& key);
    static float loadFloat(const std::string& key);
    static bool loadBool(const std::string& key);
    static std::string loadString(const std::string& key);

    // A count: the int under `key` read as 0 when it is below 0 (a count is never negative), and as `most`
    // when it is above (a section's score is at most its questions). 0 when absent.
    static std::int32_t loadCount(const std::string& key, std::int32_t most = INT32_MAX);
    // Adds one to the count under `key` as loadCount reads it, stopping at the int's maximum; saves the new
    // count and returns it.
    static std::int32_t addOne(const std::string& key);
    // The float under `key` brought into [low, high]; `otherwise` when it is not a finite number. 0 when
    // absent, brought into the range.
    static float loadFinite(const std::string& key, float low, float high, float otherwise = 0.0f);
};
