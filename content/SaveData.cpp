// SaveData over the platform store.
#include "content/SaveData.h"

#include <algorithm>
#include <cmath>

#include "platform/store/Store.h"

// Passes typed values to and from the one shared store. Each save sets its value and flushes
// before returning, so saving many keys costs one flush per key. loadCount, addOne and loadFinite
// build on the plain loads and limit what they return.
void SaveData::saveInt(const std::string& key, std::int32_t value) {
    auto& s = store::Store::shared();
    s.setInt(key, value);
    s.flush();
}

void SaveData::saveFloat(const std::string& key, float value) {
    auto& s = store::Store::shared();
    s.setFloat(key, value);
    s.flush();
}

void SaveData::saveBool(const std::string& key, bool value) {
    auto& s = store::Store::shared();
    s.setBool(key, value);
    s.flush();
}

void SaveData::saveString(const std::string& key, const std::string& value) {
    auto& s = store::Store::shared();
    s.setString(key, value);
    s.flush();
}

std::int32_t SaveData::loadInt(const std::string& key) {
    return store::Store::shared().getInt(key);
}
float SaveData::loadFloat(const std::string& key) {
    return store::Store::shared().getFloat(key);
}
bool SaveData::loadBool(const std::string& key) {
    return store::Store::shared().getBool(key);
}
std::string SaveData::loadString(const std::string& key) {
    return store::Store::shared().getString(key);
}

std::int32_t SaveData::loadCount(const std::string& key, std::int32_t most) {
    // A negative `most` is raised to 0, because std::clamp needs its upper bound not below its
    // lower.
    return std::clamp(loadInt(key), std::int32_t{0}, std::max(most, std::int32_t{0}));
}

std::int32_t SaveData::addOne(const std::string& key) {
    const std::int32_t count = loadCount(key);
    // At the maximum, adding one would overflow. A stored -5 is read as 0 and saved as 1.
    const std::int32_t next = count == INT32_MAX ? count : count + 1;
    saveInt(key, next);
    return next;
}

float SaveData::loadFinite(const std::string& key, float low, float high, float otherwise) {
    const float value = loadFloat(key);
    // NaN and infinity are caught before clamping. A `high` below `low` counts as `low`.
    return std::isfinite(value) ? std::clamp(value, low, std::max(low, high)) : otherwise;
}
