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
};
