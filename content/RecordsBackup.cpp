// Writing and checking records backups: the document over the strict JSON reader, the key table checked
// against the curriculum, and the checksum.
#include "content/RecordsBackup.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "content/Keys.h"
#include "content/StrictJson.h"
#include "content/SubjectData.h"
#include "platform/engine/Json.h"
#include "platform/host/Log.h"
#include "platform/store/JournalFormat.h"

namespace backup {

namespace {

using Node = content_json::JsonNode;

// ---- values ----

const char* typeName(const store::Value& v) {
    // The case numbers follow the order of the alternatives in store::Value. Reordering that
    // variant would still compile but swap the names, which go into the document, the checksum and
    // the error messages.
    switch (v.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        case 2:
            return "bool";
        default:
            return "string";
    }
}

// The fewest digits that read back as `f`, as the driver prints floats.
std::string floatText(float f) {
    return engine::Json(f).dump();
}

// The value's canonical text, as the checksum takes it.
std::string canonical(const store::Value& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v))
        return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v))
        return floatText(*f);
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    // The string goes in raw, without JSON quotes or escapes, so how the document spells it does
    // not matter to the checksum.
    return std::get<std::string>(v);
}

// Sums the typed values, not the document's bytes, so write and read reach the same result
// whatever the spacing, member order or number spelling: 0.50 and 0.5 count alike. No records at
// all give "crc32:00000000".
std::string checksum(const Records& records) {
    std::uint32_t crc = 0;
    std::string line;
    for (const auto& [key, value] : records) {
        line.assign(key);
        // The NUL separators keep neighbouring fields apart. Key "x" with int 3 is summed as x,
        // NUL, int, NUL, 3, newline.
        line += '\0';
        line += typeName(value);
        line += '\0';
        line += canonical(value);
        line += '\n';
        // Each line continues from the previous result, so the order of the records counts.
        // Records is a sorted map, which makes that order the same on both sides.
        crc = store::journal::crc32(line, crc);
    }
    char buf[16];
    // Padded to eight digits because read compares the whole text: 0x1a2b becomes
    // "crc32:00001a2b".
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(crc));
    return std::string("crc32:") + buf;
}

// A record's value read as its type name says, or why not.
std::optional<store::Value> typedValue(std::string_view type, const Node& v, std::string& why) {
    if (type == "int") {
        std::int32_t i = 0;
        const std::string& t = v.text;
        // from_chars stops at the first character that is no part of an integer, so the end
        // pointer must be tested too: "3.0" and "1e3" stop early and are refused, and 2147483648
        // sets r.ec.
        auto r = std::from_chars(t.data(), t.data() + t.size(), i);
        if (v.kind != Node::Kind::Number || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
            why = "an int value must be a whole number from -2147483648 to 2147483647";
            return std::nullopt;
        }
        return store::Value{i};
    }
    if (type == "float") {
        // The reader has checked the JSON number grammar, which strtof reads whole (no locale: "C").
        const float f = v.kind == Node::Kind::Number ? std::strtof(v.text.c_str(), nullptr) : 0.0f;
        // A number too large for a float, such as 1e39, comes back from strtof as infinity and is
        // refused here. One written without a point, such as 50, is accepted.
        if (v.kind != Node::Kind::Number || !std::isfinite(f)) {
            why = "a float value must be a number a float holds";
            return std::nullopt;
        }
        return store::Value{f};
    }
    if (type == "bool") {
        if (v.kind != Node::Kind::Bool) {
            why = "a bool value must be true or false";
            return std::nullopt;
        }
        return store::Value{v.boolean};
    }
    if (type == "string") {
        if (v.kind != Node::Kind::String) {
            why = "a string value must be a JSON string";
            return std::nullopt;
        }
        return store::Value{v.text};
    }
    // The type name comes from the file, so the message repeats it beside the four names that are
    // known.
    why = "unknown type \"" + std::string(type) + "\" (int, float, bool or string)";
    return std::nullopt;
}

// ---- the key table ----

// Reads `key` against `pattern`, where each '%' is a decimal number without sign or leading zero.
bool match(std::string_view key, std::string_view pattern, int (&numbers)[3]) {
    // k walks the key while the loop walks the pattern. "check2_15" against "check%_%" fills
    // numbers with 2 and 15.
    std::size_t k = 0;
    int n = 0;
    for (char p : pattern) {
        if (p != '%') {
            if (k >= key.size() || key[k] != p)
                return false;
            ++k;
            continue;
        }
        std::size_t start = k;
        // At most six digits are taken, so the conversion below cannot overflow an int. A seventh
        // digit stays unread and fails the next literal or the final length test.
        while (k < key.size() && key[k] >= '0' && key[k] <= '9' && k - start < 6)
            ++k;
        // Refuses an empty number, a leading zero such as "01" (a lone "0" passes) and a fourth
        // number, which would not fit the array.
        if (k == start || (key[start] == '0' && k - start > 1) || n >= 3)
            return false;
        std::from_chars(key.data() + start, key.data() + k, numbers[n++]);
    }
    // Text left over after the pattern means no match.
    return k == key.size();
}

// There is no string member, so no key's rule admits a string: typedValue reads one, but
// checkRecord then refuses it.
enum class Type { Int, Float, Bool };

const char* typeLabel(Type t) {
    return t == Type::Int ? "int" : t == Type::Float ? "float" : "bool";
}

// What a key may hold: its type and, for numbers, the range.
struct Rule {
    // A Bool rule leaves both limits at 0. They are not consulted, because checkRecord returns
    // before the range test for a bool.
    Type type = Type::Int;
    double low = 0;
    double high = 0;  // inclusive
};

// The largest int32, which a double holds exactly. As an upper limit it lets every non-negative
// count through, and checkRecord tests for equality with it to say "at least 0" instead of naming
// a range.
constexpr double kNoLimit = 2147483647.0;

// The rule of an interface or hand-over key, by name; nullptr when the name is none of them.
const Rule* namedRule(std::string_view key) {
    // Static because the function returns the address of an entry, and the loop binds by reference
    // for the same reason. The flag kFromMenu is an int held to 0 or 1, so a bool record is
    // refused for it, while kBgmOff takes only a bool.
    static const std::pair<std::string_view, Rule> kNamed[] = {
        {keys::kSelectSubject, {Type::Int, 0, 4}},
        {keys::kSelectQuestion, {Type::Int, 0, 15}},
        {keys::kSelectSection, {Type::Int, 0, 4}},
        {keys::kSelectTitleNum, {Type::Int, 0, 15}},
        {keys::kSelectNum, {Type::Int, 0, 208}},
        {keys::kFromMenu, {Type::Int, 0, 1}},
        {keys::kBgmOff, {Type::Bool}},
        {keys::kInterCount, {Type::Int, 0, kNoLimit}},
        {keys::kAppearRecomend1, {Type::Bool}},
        {keys::kAppearRecomend2, {Type::Bool}},
    };
    for (const auto& [name, rule] : kNamed) {
        if (name == key)
            return &rule;
    }
    return nullptr;
}

// Empty means the subject is fine. Callers test that before they use the number to look anything
// up in the curriculum.
std::string subjectProblem(int subject) {
    return subject >= 1 && subject <= 4 ? std::string()
                                        : "subject " + std::to_string(subject) + " is not 1 to 4";
}

// The rule of `key`, or in `why` what is wrong with it.
std::optional<Rule> ruleOf(std::string_view key, std::string& why) {
    // Fixed names are tried first, then the numbered families. The first family whose pattern fits
    // decides the answer, and later ones are not tried.
    if (const Rule* rule = namedRule(key))
        return *rule;
    int n[3] = {0, 0, 0};
    struct PerQuestion {
        const char* pattern;
        std::string (*build)(int, int);
        Rule rule;
    };
    static const PerQuestion kPerQuestion[] = {
        {"check%_%", keys::check, {Type::Bool}},
        {"checkCount%_%", keys::checkCount, {Type::Int, 0, kNoLimit}},
        {"test%_%", keys::test, {Type::Bool}},
        {"testCount%_%", keys::testCount, {Type::Int, 0, kNoLimit}},
    };
    for (const auto& family : kPerQuestion) {
        // Matching the pattern is not enough: the key is rebuilt from its numbers by the keys::
        // function and must come out identical, so this table cannot accept a spelling which that
        // function would not produce.
        if (!match(key, family.pattern, n) || family.build(n[0], n[1]) != key)
            continue;
        why = subjectProblem(n[0]);
        // The question total is asked only once the subject is known to be 1 to 4, which is why
        // `why` is tested first.
        if (why.empty() && (n[1] < 1 || n[1] > SubjectData::questionTotal(n[0])))
            why = "question " + std::to_string(n[1]) + " is not within the " +
                  std::to_string(SubjectData::questionTotal(n[0])) + " questions of " +
                  std::string(SubjectData::subjectName(n[0]));
        return why.empty() ? std::optional<Rule>(family.rule) : std::nullopt;
    }
    struct PerSection {
        const char* pattern;
        std::string (*build)(int, int, int);
    };
    static const PerSection kPerSection[] = {{"check_%-%-%", keys::checkSection},
                                             {"test_%-%-%", keys::testSection}};
    for (const auto& family : kPerSection) {
        if (!match(key, family.pattern, n) || family.build(n[0], n[1], n[2]) != key)
            continue;
        why = subjectProblem(n[0]);
        SubjectData table;
        // Checked from the outside in: the chapter count needs a valid subject, and the section
        // count needs a valid chapter. The first problem found is the one reported.
        if (why.empty() && (n[1] < 1 || n[1] > table.getTitleCount(n[0])))
            why = "chapter " + std::to_string(n[1]) + " is not one of the " +
                  std::to_string(table.getTitleCount(n[0])) + " chapters of " +
                  std::string(SubjectData::subjectName(n[0]));
        else if (why.empty() && (n[2] < 1 || n[2] > table.getSubtitleCount(n[0], n[1])))
            why = "section " + std::to_string(n[2]) + " is not one of the " +
                  std::to_string(table.getSubtitleCount(n[0], n[1])) + " sections of chapter " +
                  std::to_string(n[1]);
        if (!why.empty())
            return std::nullopt;
        // A section's size is the distance from its first question to the next section's first.
        // With starts of 11 and 19 it has 8 questions, so the score may be 0 to 8. For a chapter's
        // last section the second call asks for the number one past it, so getQuestionStartNum
        // must answer that too.
        const int first = table.getQuestionStartNum(n[0], n[1], n[2]);
        const int size = table.getQuestionStartNum(n[0], n[1], n[2] + 1) - first;
        return Rule{Type::Int, 0, static_cast<double>(size)};
    }
    struct PerSubject {
        const char* pattern;
        std::string (*build)(int);
        Rule rule;
    };
    // The hideAdvice_ keys hold an int of 0 or 1, while enterDetail_ holds a bool. A record with
    // the other type is refused even if its value means the same.
    static const PerSubject kPerSubject[] = {
        {"subjectScore%", keys::subjectScore, {Type::Float, 0, 100}},
        {"enterDetail_%", keys::enterDetail, {Type::Bool}},
        {"scrollPosi_%", keys::scrollPosi, {Type::Float, -1e9, 1e9}},
        {"hideAdvice_%", keys::hideAdvice, {Type::Int, 0, 1}},
    };
    for (const auto& family : kPerSubject) {
        if (!match(key, family.pattern, n) || family.build(n[0]) != key)
            continue;
        why = subjectProblem(n[0]);
        return why.empty() ? std::optional<Rule>(family.rule) : std::nullopt;
    }
    why = "not a key this app keeps";
    return std::nullopt;
}

// Used for messages only. Whole numbers print without a decimal part (208.0 as "208"), others
// through floatText. The 1e15 bound keeps the cast within long long and sends infinity to
// floatText.
std::string numberText(double d) {
    return d == std::floor(d) && std::fabs(d) < 1e15 ? std::to_string(static_cast<long long>(d))
                                                     : floatText(static_cast<float>(d));
}

// At most the first 80 bytes, so a huge key cannot flood a message, and as JSON text, so quotes
// and control characters in it show as escapes.
std::string quoted(std::string_view key) {
    return engine::Json(key.substr(0, 80)).dump();
}

// ---- dates ----

struct Civil {
    // Month and day count from 1. No offset is kept: the fields are the clock reading at the place
    // where the time was taken.
    int year, month, day, hour, minute, second;
};

// The civil date and time of `seconds` since the epoch (proleptic Gregorian).
Civil civilOf(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a step down. Second -1 gives day
    // 0, rest -1, which becomes day -1, rest 86399: 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves day 0 from 1 January 1970 to 1 March of year 0. Years counted from March have the leap
    // day at their end, which keeps the month arithmetic below regular.
    days += 719468;
    // An era is 400 years, or 146097 days, after which the Gregorian calendar repeats. Subtracting
    // 146096 first makes the division round down for negative days.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Year within the era, 0 to 399, with the leap days taken out before dividing by 365. For 1
    // January 1970, days is 719468, era 4, doe 135080, yoe 369 and doy 306.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. Day 306 gives mp 10, d 1 and m 1, which is 1 January.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February end a March-based year, so they belong to the next civil year: 369 +
    // 1600 + 1 = 1970.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return {static_cast<int>(y),
            static_cast<int>(m),
            static_cast<int>(d),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

// Shifts the UTC seconds by the offset and converts the sum as if it were UTC, so an offset of 540
// minutes adds 32400 seconds. The offset is widened first, so the product is computed in 64 bits.
Civil localOf(const host::LocalTime& t) {
    return civilOf(t.utcSeconds + static_cast<std::int64_t>(t.offsetMinutes) * 60);
}

std::string stamp(const host::LocalTime& t) {
    const Civil c = localOf(t);
    // The sign is printed on its own, so hours and minutes must come from the magnitude. An offset
    // of -210 gives "-03:30"; dividing the negative value would put a minus sign in both parts.
    const int off = t.offsetMinutes < 0 ? -t.offsetMinutes : t.offsetMinutes;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, t.offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    return buf;
}

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM"/"-HH:MM".
std::optional<Civil> readStamp(std::string_view s) {
    // Must come first: the fixed positions read below exist only in a text of 20 characters
    // (ending in Z) or 25 (ending in an offset).
    if (s.size() != 20 && s.size() != 25)
        return std::nullopt;
    auto num = [&s](std::size_t at, std::size_t len, int& out) {
        auto r = std::from_chars(s.data() + at, s.data() + at + len, out);
        // from_chars takes a leading minus for an int, so a field like "-1" has to be refused by
        // its first character. The end test makes sure that all `len` characters were digits.
        return r.ec == std::errc() && r.ptr == s.data() + at + len && s[at] != '-' && s[at] != '+';
    };
    Civil c{};
    int oh = 0, om = 0;
    bool ok = num(0, 4, c.year) && s[4] == '-' && num(5, 2, c.month) && s[7] == '-' && num(8, 2, c.day) &&
              s[10] == 'T' && num(11, 2, c.hour) && s[13] == ':' && num(14, 2, c.minute) && s[16] == ':' &&
              num(17, 2, c.second);
    if (ok && s.size() == 20)
        ok = s[19] == 'Z';
    else if (ok)
        ok = (s[19] == '+' || s[19] == '-') && num(20, 2, oh) && s[22] == ':' && num(23, 2, om) && oh <= 23 &&
             om <= 59;
    // Second 60 is allowed for a leap second.
    if (!ok || c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 ||
        c.second > 60)
        return std::nullopt;
    return c;
}

}  // namespace

// Built from the local time down to the minute, so two exports within the same minute get the same
// name.
std::string fileName(const host::LocalTime& t) {
    const Civil c = localOf(t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "lumora-records-%04d%02d%02d-%02d%02d.json", c.year, c.month, c.day,
                  c.hour, c.minute);
    return buf;
}

// The one rule for both directions: write leaves out a record this refuses, and read refuses the
// whole file for it.
std::string checkRecord(std::string_view key, const store::Value& value) {
    std::string why;
    std::optional<Rule> rule = ruleOf(key, why);
    if (!rule)
        return why;
    // The types must agree exactly. Nothing is converted, so an int 50 is refused for a key that
    // holds a float.
    const bool typeOk = (rule->type == Type::Int && std::holds_alternative<std::int32_t>(value)) ||
                        (rule->type == Type::Float && std::holds_alternative<float>(value)) ||
                        (rule->type == Type::Bool && std::holds_alternative<bool>(value));
    if (!typeOk)
        return std::string("type \"") + typeName(value) + "\", but this key holds a " + typeLabel(rule->type);
    // A double holds every int32 and every float exactly, so one comparison serves both without
    // rounding. A bool has no range and is done here.
    double number = 0;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        number = *i;
    else if (const auto* f = std::get_if<float>(&value))
        number = *f;
    else
        return {};
    if (number < rule->low || number > rule->high) {
        std::string range = rule->high == kNoLimit ? "at least " + numberText(rule->low)
                                                   : numberText(rule->low) + " to " + numberText(rule->high);
        // Only section keys have the underscore straight after the word: "check_1-2-3" fits,
        // "check1_5" does not.
        const bool section = key.rfind("check_", 0) == 0 || key.rfind("test_", 0) == 0;
        return numberText(number) + " is outside " + range +
               (section ? " (the number of questions of its section)" : "");
    }
    return {};
}

std::string write(const Records& records, const host::LocalTime& t, std::size_t* leftOut) {
    // Filtered before anything is written, because the record list and the checksum must cover the
    // same set.
    Records kept;
    for (const auto& [key, value] : records) {
        if (checkRecord(key, value).empty())
            kept.emplace(key, value);
    }
    if (leftOut != nullptr)
        *leftOut = records.size() - kept.size();
    // The outer layout is put together by hand to fix the member order and give each record its
    // own line. Strings and records still go through engine::Json for their escaping.
    std::string out = "{\n";
    out += "  \"format\": " + engine::Json(kFormat).dump() + ",\n";
    out += "  \"version\": " + std::to_string(kVersion) + ",\n";
    out += "  \"exportedAt\": " + engine::Json(stamp(t)).dump() + ",\n";
    out += "  \"appVersion\": " + engine::Json(kAppVersion).dump() + ",\n";
    out += "  \"records\": {";
    bool first = true;
    for (const auto& [key, value] : kept) {
        engine::Json record = engine::Json::object();
        record.set("type", typeName(value));
        std::visit([&record](const auto& v) { record.set("value", engine::Json(v)); }, value);
        out += first ? "\n    " : ",\n    ";
        out += engine::Json(key).dump() + ": " + record.dump();
        first = false;
    }
    // `first` is still true when nothing was kept, and the braces then close on the same line as
    // "{}".
    out += first ? "},\n" : "\n  },\n";
    // Taken over `kept`, not `records`: read sums only what the document holds, so counting a
    // dropped record would make the export fail its own check.
    out += "  \"checksum\": " + engine::Json(checksum(kept)).dump() + "\n}\n";
    return out;
}

std::variant<Backup, Refusal> read(std::string_view bytes, std::string_view file) {
    const std::string name(file);
    auto refuse = [&name](const std::string& why) { return Refusal{name + ": " + why}; };
    // Tested on the raw size before any other work, so an oversized file is neither scanned nor
    // parsed.
    if (bytes.size() > kMaxBytes)
        return refuse("over the " + std::to_string(kMaxBytes) + " bytes a records backup may have");
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);  // a byte-order mark some editors add
    // Has to run before parsing, since the JSON reader copies bytes of 0x80 and above into strings
    // without looking at them.
    if (std::size_t bad = content_json::firstBadUtf8(bytes); bad != std::string_view::npos)
        return refuse("not valid UTF-8 at byte " + std::to_string(bad));
    std::string error;
    std::optional<Node> doc = content_json::parseJson(bytes, error);
    if (!doc)
        return refuse(error);
    const Node* format = doc->find("format");
    if (doc->kind != Node::Kind::Object || format == nullptr || format->kind != Node::Kind::String ||
        format->text != kFormat)
        return refuse("not a records backup (no \"format\": \"" + std::string(kFormat) + "\")");
    // The version is judged before the other members, so a document of another version is refused
    // for that and not for a member this one does not know.
    const Node* version = doc->find("version");
    if (version == nullptr || version->kind != Node::Kind::Number)
        return refuse("no \"version\" number");
    // Compared as text, so only the plain digits pass: 1.0 is refused even though it is the same
    // number. The message shows at most 20 characters of what was found.
    if (version->text != std::to_string(kVersion))
        return refuse("version " + version->text.substr(0, 20) + "; this app reads version " +
                      std::to_string(kVersion) + " (a newer app made it?)");
    // Nothing is ignored quietly: an extra member refuses the file. Repeated members were already
    // refused by the JSON reader.
    for (const std::string& member : doc->names) {
        if (member != "format" && member != "version" && member != "exportedAt" && member != "appVersion" &&
            member != "records" && member != "checksum")
            return refuse("unknown member " + quoted(member));
    }
    Backup out;
    const Node* at = doc->find("exportedAt");
    // The time is only checked here and kept as text. madeOn parses it again for display.
    if (at == nullptr || at->kind != Node::Kind::String || !readStamp(at->text))
        return refuse("no \"exportedAt\" time like \"2027-01-02T13:33:00+09:00\"");
    out.exportedAt = at->text;
    const Node* app = doc->find("appVersion");
    // Held to 64 bytes but not compared with kAppVersion, so an export from another app version is
    // accepted as long as the document version fits.
    if (app == nullptr || app->kind != Node::Kind::String || app->text.size() > 64)
        return refuse("no \"appVersion\" text");
    out.appVersion = app->text;
    const Node* records = doc->find("records");
    if (records == nullptr || records->kind != Node::Kind::Object)
        return refuse("no \"records\" object");
    const Node* sum = doc->find("checksum");
    if (sum == nullptr || sum->kind != Node::Kind::String)
        return refuse("no \"checksum\"");
    // names and items run in parallel: the reader appends one of each per member, so index i is
    // the same member in both.
    for (std::size_t i = 0; i < records->names.size(); ++i) {
        const std::string& key = records->names[i];
        const Node& record = records->items[i];
        const std::string where = "record " + quoted(key) + ": ";
        const Node* type = record.find("type");
        const Node* value = record.find("value");
        // With "type" and "value" both found and no name repeated, a count of two proves that
        // there is nothing else in the record.
        if (record.kind != Node::Kind::Object || type == nullptr || type->kind != Node::Kind::String ||
            value == nullptr || record.names.size() != 2)
            return refuse(where + "not {\"type\": ..., \"value\": ...}");
        std::string why;
        std::optional<store::Value> typed = typedValue(type->text, *value, why);
        if (!typed)
            return refuse(where + why);
        // No key is lost here, because the reader refuses a repeated name. The map also sorts the
        // records, so their order in the file does not matter.
        out.records.emplace(key, std::move(*typed));
    }
    // Compared before the keys and ranges are judged, so a digit damaged into an out-of-range
    // value is reported as damage and not as a bad record.
    if (sum->text != checksum(out.records))
        return refuse("the checksum does not match the records (the file was changed or damaged)");
    for (const auto& [key, value] : out.records) {
        if (std::string why = checkRecord(key, value); !why.empty())
            return refuse("record " + quoted(key) + ": " + why);
    }
    return out;
}

std::string madeOn(const Backup& backup) {
    std::optional<Civil> c = readStamp(backup.exportedAt);
    // Not reached for a backup that came from read, which has already parsed the same text. One
    // built elsewhere may give an empty result.
    if (!c)
        return {};
    char buf[64];
    // Shows the clock time as written in the file. The offset is not applied, so the device's own
    // time zone makes no difference.
    std::snprintf(buf, sizeof buf, "%d年%d月%d日 %d:%02d", c->year, c->month, c->day, c->hour, c->minute);
    return buf;
}

Export exportStore(const host::LocalTime& t) {
    Records all;
    for (const auto& [key, value] : store::Store::shared().all())
        all.emplace(key, value);
    Export out;
    std::size_t leftOut = 0;
    out.name = fileName(t);
    out.bytes = write(all, t, &leftOut);
    // Counts what the document holds, not what the store holds.
    out.records = all.size() - leftOut;
    if (leftOut > 0)
        host::log(host::LogLevel::Warn, "backup",
                  std::to_string(leftOut) + " records this app does not keep were left out of " + out.name);
    return out;
}

// Checks nothing itself, so `backup` should be one that read returned.
Applied importIntoStore(const Backup& backup) {
    // Copied element by element because Records has a different comparator, which makes it a
    // different map type.
    std::map<std::string, store::Value> next(backup.records.begin(), backup.records.end());
    std::string error = store::Store::shared().replaceAll(next);
    // An empty text from replaceAll means success. On failure the count is asked from the store,
    // since the backup's size says nothing about what is there now.
    if (!error.empty())
        return {false, store::Store::shared().all().size(), error};
    return {true, next.size(), {}};
}

bool canUndoImport() {
    return store::Store::shared().canUndoReplace();
}

Applied undoImport() {
    std::string error = store::Store::shared().undoReplace();
    // The count is read after the attempt, so it is the store's current size whether or not the
    // undo worked.
    return {error.empty(), store::Store::shared().all().size(), error};
}

}  // namespace backup
