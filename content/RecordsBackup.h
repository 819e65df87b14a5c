// The records backup: every record of the store in one UTF-8 JSON document that a learner carries to
// another device ("lumora-records-YYYYMMDD-HHMM.json"), and the checks that let nothing else in. A file that
// fails any check is refused with one message naming the file and its first problem; a file that passes
// replaces every record at once, and the records it replaced are kept for one undo.
//
// The document (version 1), members in this order:
//   {"format": "lumora-records", "version": 1, "exportedAt": "2027-01-02T13:33:00+09:00",
//    "appVersion": "1.0", "records": {"KEY": {"type": "int", "value": 3}, ...}, "checksum": "crc32:89abcdef"}
// Records are in sorted key order; type is int, float, bool or string, as the driver's `store` prints them.
// The checksum is the CRC-32 (the store journal's) of the records in canonical form: for each record in
// sorted order, key, NUL, type, NUL, the value's shortest text, newline. It finds damage, not intent.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host/WallClock.h"
#include "platform/store/Store.h"

namespace backup {

inline constexpr std::string_view kFormat = "lumora-records";
inline constexpr int kVersion = 1;
// The largest file the importer reads.
inline constexpr std::size_t kMaxBytes = 1u << 20;
// The app's version, written into every export.
inline constexpr std::string_view kAppVersion = "1.0";

using Records = std::map<std::string, store::Value, std::less<>>;

// A backup that passed every check.
struct Backup {
    std::string exportedAt;  // as written: local time with its offset
    std::string appVersion;
    Records records;
};

// Why a file was refused: "FILE: problem", the first problem found.
struct Refusal {
    std::string message;
};

// The export's file name for local time `t`: "lumora-records-YYYYMMDD-HHMM.json".
std::string fileName(const host::LocalTime& t);

// The document for `records` made at `t`. Records the importer would refuse (keys this app does not keep,
// values out of their range) are left out; `leftOut`, when given, receives how many.
std::string write(const Records& records, const host::LocalTime& t, std::size_t* leftOut = nullptr);

// The document checked whole; `file` names it in a refusal. Nothing outside the document is touched.
std::variant<Backup, Refusal> read(std::string_view bytes, std::string_view file);

// Why `key` with `value` cannot be imported (empty when it can): only keys the app defines, question and
// section numbers within the curriculum, each value of its key's type and within its range.
std::string checkRecord(std::string_view key, const store::Value& value);

// When the backup was made, as the confirmation shows it: "2027年1月2日 13:33".
std::string madeOn(const Backup& backup);

// What the import or undo did to the store.
struct Applied {
    bool ok = false;
    std::size_t records = 0;  // records now in the store
    std::string error;        // not ok: why, in one line
};

// The export of the shared store now: its file name and its document.
struct Export {
    std::string name;
    std::string bytes;
    std::size_t records = 0;
};
Export exportStore(const host::LocalTime& t);

// Replaces every record of the shared store with the backup's, keeping the replaced ones for undo.
Applied importIntoStore(const Backup& backup);
// Whether the shared store keeps records an import replaced; undoImport puts them back, once.
bool canUndoImport();
Applied undoImport();

}  // namespace backup
