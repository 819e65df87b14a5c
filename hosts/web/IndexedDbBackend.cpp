// Crossing into the page's record keeper (lumora-shell.js, `Module.lumoraRecords`) for loads and saves.
#include "hosts/web/IndexedDbBackend.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/Json.h"
#include "platform/host/Log.h"

namespace web {

namespace {

// The value kinds as the page stores them.
enum Kind { kInt = 0, kFloat = 1, kBool = 2, kText = 3 };

// clang-format off
EM_JS(int, lumora_records_count, (), { return Module.lumoraRecords.count(); });
// The string is allocated on the module's heap and belongs to the caller, who frees it through
// takeString().
EM_JS(char*, lumora_records_key, (int i), { return allocateUTF8(Module.lumoraRecords.key(i)); });
EM_JS(int, lumora_records_kind, (int i), { return Module.lumoraRecords.kind(i); });
EM_JS(double, lumora_records_number, (int i), { return Module.lumoraRecords.number(i); });
EM_JS(char*, lumora_records_text, (int i), { return allocateUTF8(Module.lumoraRecords.text(i)); });
EM_JS(void, lumora_records_save, (const char* key, int kind, double number, const char* text), {
    Module.lumoraRecords.save(UTF8ToString(key), kind, number, UTF8ToString(text));
});
// The records backup's half of the page (records-backup.js, `Module.lumoraBackup`).
EM_JS(int, lumora_records_replace, (const char* json), {
    return Module.lumoraBackup && Module.lumoraBackup.replaceAll(UTF8ToString(json)) ? 1 : 0;
});
// Gives 0 as well when the page has no lumoraBackup object, so its absence reads as having no kept
// records.
EM_JS(int, lumora_records_has_kept, (), { return Module.lumoraBackup && Module.lumoraBackup.hasKept() ? 1 : 0; });
EM_JS(int, lumora_records_restore, (), { return Module.lumoraBackup && Module.lumoraBackup.restoreKept() ? 1 : 0; });
// clang-format on

// [[key, kind, number, text], ...] as the page stores records.
engine::Json listOf(const std::map<std::string, store::Value>& records) {
    // The kind decides which slot carries the value, and the other slot gets a filler. An integer
    // 5 under "a" becomes ["a", 0, 5, ""], and the text "x" becomes ["a", 3, 0, "x"].
    engine::Json out = engine::Json::array();
    for (const auto& [key, value] : records) {
        engine::Json entry = engine::Json::array();
        entry.push(key);
        if (auto i = std::get_if<std::int32_t>(&value))
            entry.push(kInt).push(*i).push("");
        else if (auto f = std::get_if<float>(&value))
            entry.push(kFloat).push(*f).push("");
        else if (auto b = std::get_if<bool>(&value))
            entry.push(kBool).push(*b ? 1 : 0).push("");
        else
            entry.push(kText).push(0).push(std::get<std::string>(value));
        out.push(std::move(entry));
    }
    return out;
}

// Takes ownership of a string from the page: copies it, then frees it. Null gives an empty string,
// and freeing null does nothing.
std::string takeString(char* raw) {
    std::string out = raw != nullptr ? raw : "";
    std::free(raw);
    return out;
}

}  // namespace

std::map<std::string, store::Value> IndexedDbBackend::load() {
    std::map<std::string, store::Value> out;
    int count = lumora_records_count();
    for (int i = 0; i < count; ++i) {
        std::string key = takeString(lumora_records_key(i));
        int kind = lumora_records_kind(i);
        // Text has no number to ask for; the 0.0 only gives the finite check below a defined
        // value.
        double number = kind == kText ? 0.0 : lumora_records_number(i);
        bool finite = std::isfinite(number);
        // The range is tested before the cast because converting an out-of-range double to an
        // integer is undefined. 2147483648 and 2.5 both fail here, match no later branch and end
        // up logged as malformed.
        if (kind == kInt && finite && number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max() && number == std::trunc(number)) {
            out[key] = static_cast<std::int32_t>(number);
        } else if (kind == kFloat && finite) {
            // A float widened to double by save() narrows back to exactly the same float.
            out[key] = static_cast<float>(number);
        } else if (kind == kBool) {
            // Any number other than 0 reads as true; finiteness is not required here.
            out[key] = number != 0.0;
        } else if (kind == kText) {
            out[key] = takeString(lumora_records_text(i));
        } else {
            host::log(host::LogLevel::Warn, "records", "skipping the malformed browser record '" + key + "'");
        }
    }
    return out;
}

// Each kind travels in either the number or the text argument, with the other left at zero or
// empty, matching what load() reads back. A double holds every 32-bit integer exactly, so integers
// lose nothing on the way.
store::SaveResult IndexedDbBackend::save(const std::string& key, const store::Value& value) {
    if (auto i = std::get_if<std::int32_t>(&value)) {
        lumora_records_save(key.c_str(), kInt, *i, "");
    } else if (auto f = std::get_if<float>(&value)) {
        lumora_records_save(key.c_str(), kFloat, *f, "");
    } else if (auto b = std::get_if<bool>(&value)) {
        lumora_records_save(key.c_str(), kBool, *b ? 1.0 : 0.0, "");
    } else {
        lumora_records_save(key.c_str(), kText, 0.0, std::get<std::string>(value).c_str());
    }
    return store::SaveResult::Saved;
}

std::string IndexedDbBackend::replaceAll(const std::map<std::string, store::Value>& next,
                                         const std::map<std::string, store::Value>& current) {
    // Both sets cross in one call, so the page can put them into a single transaction.
    engine::Json both = engine::Json::object();
    both.set("next", listOf(next)).set("current", listOf(current));
    // Zero covers a refusal by the page as well as a page without the backup script. An empty
    // result string means success.
    if (lumora_records_replace(both.dump().c_str()) == 0)
        return "the browser's storage did not take the replacement";
    return {};
}

bool IndexedDbBackend::hasKept() const {
    return lumora_records_has_kept() != 0;
}

std::optional<std::map<std::string, store::Value>> IndexedDbBackend::restoreKept(std::string& error) {
    // On failure `error` is set and nothing is returned; on success `error` is left untouched.
    if (lumora_records_restore() == 0) {
        error = "no records are kept in this browser";
        return std::nullopt;
    }
    return load();  // the page's list now holds the kept records
}

}  // namespace web
