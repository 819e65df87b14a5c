// The persistent typed key-value store. Every set reaches the operating system before it returns, so a
// process killed right after a save keeps it; a damaged file never stops the app.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace store {

using Value = std::variant<std::int32_t, float, bool, std::string>;

// Where records persist: the journal file on disk, or a host's own durable storage (the browser's).
class Backend {
public:
    virtual ~Backend() = default;
    // Every record there is, read once when the store opens.
    virtual std::map<std::string, Value> load() = 0;
    // Persists one record durably (to the operating system at least) before returning.
    virtual void save(const std::string& key, const Value& value) = 0;
};

// A backend over an append-only journal file in `folder`, created when missing.
std::unique_ptr<Backend> makeJournalBackend(const std::string& folder);

class Store {
public:
    // The process-wide store the app's SaveData uses. Until open() it holds records in memory only.
    static Store& shared();

    // Loads every record from `backend`, which then receives every later save.
    void open(std::unique_ptr<Backend> backend);
    void close();

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, std::string_view value);

    // Reads give the default for an absent key or a value of another type, except a bool read as an int
    // (1 or 0).
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    bool getBool(std::string_view key, bool def = false) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;

    // Saves are already durable when set returns; flush exists for callers that say so explicitly.
    void flush() {}

    const std::map<std::string, Value, std::less<>>& all() const { return values_; }

private:
    void put(std::string_view key, Value value);
    std::map<std::string, Value, std::less<>> values_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace store
