// The typed store over its backend: values live in memory for reads and go to the backend on every set;
// what the backend could not take is kept pending, retried, shown and logged, never dropped unsaid.
#include "platform/store/Store.h"

#include <algorithm>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"

namespace store {

namespace {
// The value under `key` when it holds a T, else `def`.
template <typename T>
T typed(const std::map<std::string, Value, std::less<>>& values, std::string_view key, T def) {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string first.
    auto it = values.find(key);
    if (it == values.end()) {
        return def;
    }
    // get_if gives null when the variant holds another type, so an int stored under `key` and read
    // as a float yields `def`; nothing is converted.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

constexpr const char* kTag = "store";

// A key as log lines show it: long ones cut short.
std::string shown(std::string_view key) {
    // A 70-byte key shows its first 64 bytes and then three dots; one of exactly 64 bytes is shown
    // whole. The result is at most 69 bytes long.
    return "'" + std::string(key.substr(0, 64)) + (key.size() > 64 ? "...'" : "'");
}
}  // namespace

std::string Backend::replaceAll(const std::map<std::string, Value>&, const std::map<std::string, Value>&) {
    // A non-empty text means refusal: Store::replaceAll() returns it before it touches its own
    // values.
    return "these records cannot be replaced at once";
}

std::optional<std::map<std::string, Value>> Backend::restoreKept(std::string& error) {
    // Goes with hasKept(), which is false by default, so a backend that overrides neither offers
    // no undo and changes nothing here.
    error = "no records are kept";
    return std::nullopt;
}

Store& Store::shared() {
    // Built on the first call; the language guarantees one initialisation even when threads race
    // for it.
    static Store store;
    return store;
}

void Store::open(std::unique_ptr<Backend> backend) {
    // Starts from nothing: values set before this call are dropped, not handed to the new backend.
    // A null backend leaves a store that works in memory only.
    values_.clear();
    pending_.clear();
    kept_.reset();
    reportedPending_ = false;
    waitingToLoad_ = false;
    backend_ = std::move(backend);
    if (backend_) {
        for (auto& [key, value] : backend_->load()) {
            values_.emplace(key, std::move(value));
        }
        // Asked after load(), because the answer describes how that load went.
        std::string why = backend_->unreadable();
        if (!why.empty()) {
            waitingToLoad_ = true;
            host::Recorder::shared().record("store-unavailable", {{"reason", why}});
        }
    }
}

// Asks a backend that could not read its records for them again. What comes back fills in under every value
// set meanwhile: those are all pending (the backend refused them), newer than the file, and written next.
bool Store::retryLoad() {
    if (!waitingToLoad_) {
        return true;
    }
    std::map<std::string, Value> records = backend_->load();
    if (!backend_->unreadable().empty()) {
        return false;
    }
    waitingToLoad_ = false;
    for (auto& [key, value] : records) {
        // A pending key holds a value set while the file was unreadable, so the older record from
        // the file must not replace it.
        if (pending_.find(key) == pending_.end()) {
            values_.insert_or_assign(key, std::move(value));
        }
    }
    host::Recorder::shared().record("store-opened",
                                    {{"records", static_cast<std::int64_t>(records.size())},
                                     {"pending", static_cast<std::int64_t>(pending_.size())}});
    host::log(host::LogLevel::Info, kTag,
              "records opened at last: " + std::to_string(records.size()) + " read, " +
                  std::to_string(pending_.size()) + " saved meanwhile to be written after them");
    return true;
}

void Store::close() {
    // flush() returns false only while something is pending, so the list built below has at least
    // one key.
    if (backend_ && !flush()) {
        std::string keys;
        for (const auto& [key, why] : pending_) {
            // Tested before a key is added, so the text can pass 200 bytes by one entry: at most
            // 200 + 2 + 69 = 271 before the closing dots.
            if (keys.size() > 200) {
                keys += ", ...";
                break;
            }
            keys += (keys.empty() ? "" : ", ") + shown(key);
        }
        host::log(host::LogLevel::Error, kTag,
                  (pending_.size() == 1
                       ? std::string("1 record was never saved and is lost: ")
                       : std::to_string(pending_.size()) + " records were never saved and are lost: ") +
                      keys);
    }
    backend_.reset();
    values_.clear();
    pending_.clear();
    kept_.reset();
    reportedPending_ = false;
    waitingToLoad_ = false;
}

std::string Store::replaceAll(const std::map<std::string, Value>& records) {
    if (backend_) {
        retryLoad();  // the records kept for the undo are all there are, once they can be read
    }
    // A copy, since values_ uses another comparator and is thus another map type. It includes
    // values still pending, so an undo brings those back too.
    std::map<std::string, Value> current(values_.begin(), values_.end());
    if (backend_) {
        std::string error = backend_->replaceAll(records, current);
        // Memory is changed only after the backend has agreed; on an error both sides still hold
        // the old records.
        if (!error.empty()) {
            host::log(host::LogLevel::Error, kTag, "records not replaced: " + error);
            return error;
        }
    } else {
        kept_ = std::move(current);
    }
    values_.clear();
    values_.insert(records.begin(), records.end());
    pending_.clear();  // the values they waited to write are kept with the replaced records
    // Lets the next refused save be logged again.
    reportedPending_ = false;
    host::Recorder::shared().record("store-replaced",
                                    {{"records", static_cast<std::int64_t>(values_.size())}});
    return {};
}

bool Store::canUndoReplace() const {
    return backend_ ? backend_->hasKept() : kept_.has_value();
}

std::string Store::undoReplace() {
    std::map<std::string, Value> restored;
    if (backend_) {
        std::string error;
        // An empty optional means the backend changed nothing, so the values in memory stay as
        // they are as well.
        auto back = backend_->restoreKept(error);
        if (!back) {
            host::log(host::LogLevel::Error, kTag, "kept records not restored: " + error);
            return error;
        }
        restored = std::move(*back);
    } else if (kept_) {
        restored = std::move(*kept_);
        // A moved-from optional still counts as holding a value; without the reset
        // canUndoReplace() would go on offering an undo.
        kept_.reset();
    } else {
        return "no records are kept";
    }
    values_.clear();
    values_.insert(restored.begin(), restored.end());
    // Each pending key must also be in values_, because flush() looks its value up there without
    // checking; the two are therefore emptied together.
    pending_.clear();
    reportedPending_ = false;
    host::Recorder::shared().record("store-restored",
                                    {{"records", static_cast<std::int64_t>(values_.size())}});
    return {};
}

// Sends one value to the backend and keeps pending_ in step with the outcome. Needs a backend,
// which put() checks beforehand.
bool Store::write(const std::string& key, const Value& value) {
    SaveResult result = backend_->save(key, value);
    if (result == SaveResult::Saved) {
        if (pending_.erase(key) > 0) {  // a newer value of a pending record: that one is written too
            host::Recorder::shared().record(
                "store-written",
                {{"records", std::int64_t{1}}, {"pending", static_cast<std::int64_t>(pending_.size())}});
        }
        return true;
    }
    // Replaces the reason of an earlier refusal, so a key that was Later can become TooLarge and
    // the other way round.
    pending_.insert_or_assign(key, result);
    host::Recorder::shared().record(
        "store-pending",
        {{"key", key},
         {"reason", std::string(result == SaveResult::TooLarge ? "too large" : "not written")},
         {"pending", static_cast<std::int64_t>(pending_.size())}});
    if (result == SaveResult::TooLarge) {
        host::log(host::LogLevel::Error, kTag,
                  shown(key) + " is over the store's size limits; its value is kept in memory only, pending");
    } else if (!reportedPending_) {
        host::log(host::LogLevel::Error, kTag,
                  "cannot save " + shown(key) +
                      " now; records that cannot be saved are kept pending and written with the next save or "
                      "frame once they can be");
        // One log line covers a whole spell of refusals; flush() clears the flag when no record
        // waits any more. The recorder event above is still made for each refusal.
        reportedPending_ = true;
    }
    return false;
}

bool Store::put(std::string_view key, Value value) {
    if (backend_) {
        retryLoad();  // first, so that the records coming back lie under this newer value
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        // The key is copied into a std::string only when it is new to the map.
        it = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        it->second = std::move(value);
    }
    if (!backend_) {
        return false;
    }
    // Read before write(), which may itself add this key to pending_ or remove it.
    bool waiting = !pending_.empty();
    bool saved = write(it->first, it->second);
    if (saved && waiting) {
        flush();  // the backend takes records again: what waits goes now
    }
    // Tells about this record alone; others may still be pending after the flush.
    return saved;
}

bool Store::flush() {
    // The last condition lets an empty pending_ through while reportedPending_ is set: put() may
    // have written the last waiting record itself, and the log still has to say that none waits.
    if (!backend_ || !retryLoad() || (pending_.empty() && !reportedPending_)) {
        return pending_.empty();
    }
    std::int64_t written = 0;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Trying the same value again cannot help; a smaller one set under this key goes through
        // write() and clears the entry.
        if (it->second == SaveResult::TooLarge) {
            ++it;
            continue;
        }
        // Found without a check, since each pending key has its value in values_. The current
        // value is sent, so several sets of one key while it waited cost one write.
        auto record = values_.find(it->first);
        SaveResult result = backend_->save(record->first, record->second);
        if (result == SaveResult::Saved) {
            it = pending_.erase(it);
            ++written;
            continue;
        }
        it->second = result;
        // With a, b and c pending and b refused as Later, a is written while b and c stay for the
        // next call.
        if (result == SaveResult::Later) {
            break;  // the next ones would fail alike; the next save or frame tries again
        }
        ++it;
    }
    if (written > 0) {
        host::Recorder::shared().record(
            "store-written", {{"records", written}, {"pending", static_cast<std::int64_t>(pending_.size())}});
    }
    // Entries that are TooLarge do not count as waiting, so the catch-up can be logged while this
    // method still returns false for them.
    bool waiting = std::any_of(pending_.begin(), pending_.end(),
                               [](const auto& entry) { return entry.second == SaveResult::Later; });
    if (reportedPending_ && !waiting) {
        host::log(host::LogLevel::Info, kTag, "pending records written; none waits");
        reportedPending_ = false;
    }
    return pending_.empty();
}

bool Store::setInt(std::string_view key, std::int32_t value) {
    return put(key, value);
}
bool Store::setFloat(std::string_view key, float value) {
    return put(key, value);
}
bool Store::setBool(std::string_view key, bool value) {
    return put(key, value);
}
bool Store::setString(std::string_view key, std::string_view value) {
    // Value has no string_view alternative, so the text is copied into a std::string that the
    // store owns.
    return put(key, std::string(value));
}

std::int32_t Store::getInt(std::string_view key, std::int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return def;
    }
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
        return *i;
    }
    // A stored true reads as 1 and false as 0; a float or a text falls through to `def`.
    if (const auto* b = std::get_if<bool>(&it->second)) {
        return *b ? 1 : 0;
    }
    return def;
}

float Store::getFloat(std::string_view key, float def) const {
    return typed<float>(values_, key, def);
}

bool Store::getBool(std::string_view key, bool def) const {
    return typed<bool>(values_, key, def);
}

std::string Store::getString(std::string_view key, std::string_view def) const {
    return typed<std::string>(values_, key, std::string(def));
}

}  // namespace store
