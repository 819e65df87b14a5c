// Encoding and validating journal records; every length is checked before it is trusted.
#include "platform/store/JournalFormat.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace store::journal {

namespace {

// Entry i is the remainder of the single byte i after eight shift steps, so crc32 can take a byte
// per lookup rather than a bit. For example, i = 128 shifts down to 1 in seven steps, and the
// eighth turns it into 0xEDB88320, which is entry 128.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kCrcBytes = 4;
// Together the fixed parts make 4 + 3 + 4 = 11 bytes, the smallest possible record: an empty text
// under an empty key.
constexpr std::size_t kBodyFixed = 3;  // type and key length

// The type byte is the variant's index plus one.
static_assert(std::is_same_v<std::variant_alternative_t<0, Value>, std::int32_t> && int(Type::Int) == 1);
// appendRecord writes index() + 1 while decodeBody switches on Type, so reordering the variant
// would make stored records read back as another type. These checks turn that into a build error.
static_assert(std::is_same_v<std::variant_alternative_t<1, Value>, float> && int(Type::Float) == 2);
static_assert(std::is_same_v<std::variant_alternative_t<2, Value>, bool> && int(Type::Bool) == 3);
static_assert(std::is_same_v<std::variant_alternative_t<3, Value>, std::string> && int(Type::Text) == 4);

// Goes through unsigned char because a plain char may be signed, and a byte of 0x80 or more would
// then smear ones over the higher bits. Reading by bytes also works at odd offsets, which records
// often have. The bytes 2C 01 give 0x2C + 0x100 = 300.
std::uint32_t getU16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8);
}

std::uint32_t getU32(const char* p) {
    return getU16(p) | (getU16(p + 2) << 16);
}

// appendRecord reserves exactly this many bytes for the value, so each size here must match what
// it writes.
std::size_t valueSize(const Value& value) {
    switch (value.index()) {
        case 0:
        case 1:
            return 4;
        case 2:
            return 1;
        default:
            return std::get<std::string>(value).size();
    }
}

// Decodes one body; false when its type or sizes do not fit together.
bool decodeBody(std::string_view body, std::pair<std::string, Value>& out) {
    if (body.size() < kBodyFixed) {
        return false;
    }
    auto type = static_cast<std::uint8_t>(body[0]);
    std::size_t keyLength = getU16(body.data() + 1);
    // Must come before the substr below, which throws when its start lies past the end. Equality
    // passes and means an empty value.
    if (kBodyFixed + keyLength > body.size()) {
        return false;
    }
    std::string_view value = body.substr(kBodyFixed + keyLength);
    // The key is set before the value is checked, so after a false return `out` may be half filled
    // and must not be used.
    out.first.assign(body.substr(kBodyFixed, keyLength));
    switch (static_cast<Type>(type)) {
        case Type::Int:
            if (value.size() != 4) {
                return false;
            }
            out.second = static_cast<std::int32_t>(getU32(value.data()));
            return true;
        case Type::Float: {
            if (value.size() != 4) {
                return false;
            }
            std::uint32_t bits = getU32(value.data());
            float f = 0;
            // Copies the bit pattern rather than converting the number, so the float comes back
            // exactly as it was stored.
            std::memcpy(&f, &bits, sizeof f);
            out.second = f;
            return true;
        }
        case Type::Bool:
            // recordAt checks only the size of a bool, so a byte above 1 is refused here even when
            // its checksum matches.
            if (value.size() != 1 || static_cast<unsigned char>(value[0]) > 1) {
                return false;
            }
            out.second = value[0] == 1;
            return true;
        case Type::Text:
            out.second = std::string(value);
            return true;
    }
    return false;
}

// The size of the whole, valid record at `pos` (decoded into `out`), or 0 when there is none. Sizes and type
// are checked before the checksum, so most offsets inside damage cost a few reads; checksummed bytes are
// taken from `budget`, and a record it cannot pay for counts as absent (with `budget` then 0).
std::size_t recordAt(std::string_view bytes, std::size_t pos, std::size_t& budget,
                     std::pair<std::string, Value>& out) {
    std::size_t left = bytes.size() - pos;
    // Also covers the reads of the type and key length below, which end 7 bytes past `pos`. The
    // caller keeps `pos` within the image, or the subtraction above would wrap.
    if (left < kLengthBytes + kBodyFixed + kCrcBytes) {
        return 0;
    }
    const char* p = bytes.data() + pos;
    std::uint32_t bodyLength = getU32(p);
    if (bodyLength < kBodyFixed || bodyLength > kMaxBody ||
        left < kLengthBytes + std::size_t{bodyLength} + kCrcBytes) {
        return 0;
    }
    // The key length sits after the four length bytes and the type byte, at offset 5.
    std::size_t keyLength = getU16(p + kLengthBytes + 1);
    if (kBodyFixed + keyLength > bodyLength) {
        return 0;
    }
    std::size_t valueLength = bodyLength - kBodyFixed - keyLength;
    switch (static_cast<Type>(static_cast<std::uint8_t>(p[kLengthBytes]))) {
        case Type::Int:
        case Type::Float:
            if (valueLength != 4) {
                return 0;
            }
            break;
        case Type::Bool:
            if (valueLength != 1) {
                return 0;
            }
            break;
        case Type::Text:
            break;
        default:
            return 0;
    }
    std::size_t covered = kLengthBytes + bodyLength;
    // A budget of 0 is what tells scan to stop searching, so it is cleared even when some of it
    // was left.
    if (budget < covered) {
        budget = 0;
        return 0;
    }
    // Paid before the checksum is known, so false candidates cost as much as real records. That is
    // what bounds the search through damage.
    budget -= covered;
    // The length field is under the checksum too, so a damaged length that still looks plausible
    // is caught.
    std::string_view record = bytes.substr(pos, covered);
    if (crc32(record) != getU32(p + covered) || !decodeBody(record.substr(kLengthBytes), out)) {
        return 0;
    }
    return covered + kCrcBytes;
}

}  // namespace

// Inverting on entry and on exit lets calls be chained: passing the result for one piece as `crc`
// for the next gives the checksum of both joined. Empty data returns `crc` unchanged.
std::uint32_t crc32(std::string_view data, std::uint32_t crc) {
    crc = ~crc;
    for (char ch : data) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xffu] ^ (crc >> 8);
    }
    return ~crc;
}

std::size_t encodedSize(std::string_view key, const Value& value) {
    if (key.size() > kMaxKey) {
        return 0;
    }
    std::size_t body = kBodyFixed + key.size() + valueSize(value);
    // 0 can stand for "too large" because a real record never takes fewer than 11 bytes.
    if (body > kMaxBody) {
        return 0;
    }
    return kLengthBytes + body + kCrcBytes;
}

bool appendRecord(std::string& out, std::string_view key, const Value& value) {
    std::size_t total = encodedSize(key, value);
    if (total == 0) {
        return false;
    }
    std::size_t start = out.size();
    out.resize(start + total);
    // Taken after the resize, which may move the buffer. From here on `p` walks through the
    // reserved bytes and ends exactly at `start + total`.
    char* p = out.data() + start;
    auto put32 = [&p](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            *p++ = static_cast<char>((v >> (8 * i)) & 0xffu);
        }
    };
    // For the key "hp" with an int the body is 3 + 2 + 4 = 9 bytes and the total 17, so 9 is
    // stored here.
    put32(static_cast<std::uint32_t>(total - kLengthBytes - kCrcBytes));
    *p++ = static_cast<char>(value.index() + 1);  // Type follows the order of the variant's alternatives
    *p++ = static_cast<char>(key.size() & 0xffu);
    *p++ = static_cast<char>(key.size() >> 8);
    std::memcpy(p, key.data(), key.size());
    p += key.size();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        put32(static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, f, sizeof bits);
        put32(bits);
    } else if (const auto* b = std::get_if<bool>(&value)) {
        *p++ = *b ? 1 : 0;
    } else {
        const std::string& text = std::get<std::string>(value);
        std::memcpy(p, text.data(), text.size());
        p += text.size();
    }
    // Has to come last, since it covers everything from the length field to the end of the value.
    put32(crc32(std::string_view(out.data() + start, total - kCrcBytes)));
    return true;
}

ScanResult scan(std::string_view bytes) {
    ScanResult result;
    // An empty file ends here too, with no records and all counts at 0.
    if (bytes.size() < kHeader.size()) {
        result.status = ScanStatus::NotJournal;
        return result;
    }
    const bool headerOk = bytes.substr(0, kHeader.size()) == kHeader;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t damageStart = headerOk ? kNone : 0;  // start of the damaged run being crossed, if any
    bool damaged = !headerOk;
    bool validAfterDamage = false;
    result.firstDamage = headerOk ? bytes.size() : 0;
    // A repaired journal gets a header in any case, so it is counted even when the present one is
    // wrong. With a good header, goodBytes and damagedBytes add up to the image's size at the end;
    // with a wrong one they exceed it by the 8 header bytes.
    result.goodBytes = kHeader.size();
    // An undamaged image checksums each record once and so spends less than its own size; only
    // searching through damage can use this up.
    std::size_t budget = 64 * bytes.size() + (1u << 20);
    std::size_t pos = kHeader.size();
    while (pos < bytes.size()) {
        // Fresh for each offset, as a failed decode may leave a key behind and a good record is
        // moved out.
        std::pair<std::string, Value> record;
        std::size_t total = recordAt(bytes, pos, budget, record);
        if (total > 0) {
            // A valid record ends the damaged run. If the run began at 40 and this record starts
            // at 57, 17 bytes are added.
            if (damageStart != kNone) {
                result.damagedBytes += pos - damageStart;
                damageStart = kNone;
                validAfterDamage = true;
            }
            if (!damaged) {
                ++result.recordsBefore;
            }
            result.records.push_back(std::move(record));
            result.goodBytes += total;
            pos += total;
            continue;
        }
        if (damageStart == kNone) {
            damageStart = pos;
            // Only the first run sets firstDamage; `damaged` stays set afterwards, which also
            // stops recordsBefore from counting.
            if (!damaged) {
                result.firstDamage = pos;
                damaged = true;
            }
        }
        // Resynchronise one byte further on, or give up once the search has cost too much.
        pos = budget > 0 ? pos + 1 : bytes.size();
    }
    if (damageStart != kNone) {
        result.damagedBytes += bytes.size() - damageStart;
    }
    // The order of these tests matters: a wrong header with even one valid record after it falls
    // through to Corrupt, so its records can still be rescued.
    if (!headerOk && result.records.empty()) {
        result.status = ScanStatus::NotJournal;
    } else if (!damaged) {
        result.status = ScanStatus::Clean;
    } else if (headerOk && !validAfterDamage) {
        result.status = ScanStatus::Torn;
    } else {
        result.status = ScanStatus::Corrupt;
    }
    return result;
}

}  // namespace store::journal
