// The byte layout of the record journal: a header, then records of (length, type, key, value, checksum).
// Encoding and scanning live here so that the backend, its tests and the benchmark share one definition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Store.h"

namespace store::journal {

// File header: seven identifying bytes and a format version.
inline constexpr std::string_view kHeader{"LMRSTOR\x01", 8};
// Largest body a record may have; a length field beyond it marks the file as damaged.
inline constexpr std::uint32_t kMaxBody = 16u << 20;
// Largest key, so that its length fits the two-byte field.
inline constexpr std::size_t kMaxKey = 0xffff;

// Record layout, all integers little-endian:
//   u32 body length | body: u8 type, u16 key length, key bytes, value bytes | u32 CRC-32 of length and body.
// Values: int32 and float as 4 bytes (the float's bit pattern), bool as 1 byte, text as its bytes.
enum class Type : std::uint8_t { Int = 1, Float = 2, Bool = 3, Text = 4 };

// CRC-32 (the common reflected polynomial 0xEDB88320) of `data`, continuing from `crc`.
std::uint32_t crc32(std::string_view data, std::uint32_t crc = 0);

// The encoded size of one record; 0 when the key or value is too large to be stored.
std::size_t encodedSize(std::string_view key, const Value& value);
// Appends one encoded record to `out`; false (and nothing appended) when it is too large.
bool appendRecord(std::string& out, std::string_view key, const Value& value);

enum class ScanStatus {
    Clean,       // every byte belongs to a whole, valid record
    Torn,        // the bytes after the last valid record hold no record: an interrupted last write
    Corrupt,     // damaged bytes (a bad record or header) with valid records after them
    NotJournal,  // a wrong header and no valid record anywhere: not a record file at all
};

struct ScanResult {
    ScanStatus status = ScanStatus::Clean;
    std::vector<std::pair<std::string, Value>> records;  // every valid record, in file order
    std::size_t goodBytes = 0;      // header plus every valid record: the size of the repaired journal
    std::size_t firstDamage = 0;    // offset of the first byte outside a valid record; the size when none
    std::size_t damagedBytes = 0;   // bytes outside the header and the valid records (a wrong header counts)
    std::size_t recordsBefore = 0;  // valid records before the first damaged byte
};

// Reads a whole journal image; never fails, only reports what of it is good. Past a damaged record (or
// header) it resynchronises on the next offset where a whole record checks out, so one damaged byte costs
// only the record it is in. The search is bounded: once it has checksummed about 64 times the image's size
// in all, the rest counts as damaged.
ScanResult scan(std::string_view bytes);

}  // namespace store::journal
