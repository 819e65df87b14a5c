// The persistent typed key-value store. Every set reaches the operating system before it returns, so a
// process killed right after a save keeps it; a save that cannot be written stays pending (shown, logged
// once) and is written with the next save or flush; a damaged file never stops the app, and a file that
// cannot be opened for now is opened again at the next save or flush, its records coming back then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace store {

using Value = std::variant<std::int32_t, float, bool, std::string>;

// What became of one save in a backend.
enum class SaveResult {
    Saved,     // durable: with the operating system (or the host's durable storage)
    Later,     // not written now (disk full, no journal open); a later try may succeed
    TooLarge,  // over the backend's size limits: it can never be written
};

// Where records persist: the journal file on disk, or a host's own durable storage (the browser's).
class Backend {
public:
    virtual ~Backend() = default;
    // Every record there is, read when the store opens.
    virtual std::map<std::string, Value> load() = 0;
    // Empty when load() read every record there is. Otherwise why it could not, for a cause that may pass
    // (no file descriptor free, no permission, an I/O error): nothing on disk was changed, saves are refused
    // with Later, and the store calls load() again before its next save or flush until this is empty.
    virtual std::string unreadable() const { return {}; }
    // Persists one record durably (to the operating system at least) before returning, or says why not.
    virtual SaveResult save(const std::string& key, const Value& value) = 0;

    // Replaces every record with `next` at once, after keeping `current` (the records the app holds now)
    // for one undo: afterwards either all of `next` or all of the old records are there, even if the
    // process dies half-way. Returns an empty text, or why nothing was replaced. By default: not supported.
    virtual std::string replaceAll(const std::map<std::string, Value>& next,
                                   const std::map<std::string, Value>& current);
    // Whether records kept by the last replaceAll are there to be put back.
    virtual bool hasKept() const { return false; }
    // Puts the kept records back as the only records, at once, and forgets them: the records now there, or
    // nothing with `error` set (and nothing changed).
    virtual std::optional<std::map<std::string, Value>> restoreKept(std::string& error);
};

// A backend over an append-only journal file in `folder`, created when missing.
std::unique_ptr<Backend> makeJournalBackend(const std::string& folder);

class Store {
public:
    // The process-wide store the app's SaveData uses. Until open() it holds records in memory only.
    static Store& shared();

    // Loads every record from `backend`, which then receives every later save. When the backend cannot read
    // its records yet, the store starts without them and asks again at each save and flush; records that come
    // back then take their place under the values saved meanwhile (those are newer and are written after
    // them). The driver's events show `store-unavailable` (reason) and then `store-opened` (records).
    void open(std::unique_ptr<Backend> backend);
    // Tries the pending records a last time, logs any that are lost, and drops the backend and the records.
    void close();

    // Each set takes effect in memory at once and returns true when the record reached the backend. When it
    // did not, the record stays pending: written with the next save or flush once the backend takes it.
    bool setInt(std::string_view key, std::int32_t value);
    bool setFloat(std::string_view key, float value);
    bool setBool(std::string_view key, bool value);
    bool setString(std::string_view key, std::string_view value);

    // Reads give the default for an absent key or a value of another type, except a bool read as an int
    // (1 or 0).
    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    bool getBool(std::string_view key, bool def = false) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;

    // Writes the pending records the backend takes now; true when none is left. Hosts call it every frame.
    bool flush();
    // Whether the backend's records are read (false while it waits to open them).
    bool loaded() const { return !waitingToLoad_; }

    // Replaces every record with `records` at once (an import), keeping the ones it replaces, pending ones
    // included, for one undo. Returns an empty text, or why nothing changed.
    std::string replaceAll(const std::map<std::string, Value>& records);
    // Whether the records an import replaced are kept; undoReplace() puts them back, once. Returns an empty
    // text, or why nothing changed.
    bool canUndoReplace() const;
    std::string undoReplace();

    const std::map<std::string, Value, std::less<>>& all() const { return values_; }
    // Whether the value under `key` has not reached the backend yet.
    bool isPending(std::string_view key) const { return pending_.find(key) != pending_.end(); }
    // How many records have not reached the backend yet.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    bool put(std::string_view key, Value value);
    bool write(const std::string& key, const Value& value);
    bool retryLoad();
    std::map<std::string, Value, std::less<>> values_;
    // Keys whose latest value the backend has not taken, with the reason of its last refusal.
    std::map<std::string, SaveResult, std::less<>> pending_;
    bool reportedPending_ = false;  // the log has said that records are pending, since the last catch-up
    bool waitingToLoad_ = false;    // the backend could not read its records yet
    std::unique_ptr<Backend> backend_;
    std::optional<std::map<std::string, Value>> kept_;  // without a backend: the records an import replaced
};

}  // namespace store
