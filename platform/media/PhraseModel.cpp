// Reading the model's JSON (a small parser for exactly its shape: an object of objects of numbers) and
// scoring each gap of a text.
#include "platform/media/PhraseModel.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/media/Utf8.h"

namespace media {

namespace {

// Turns a JSON table of weights into a decision for each gap of a text: may a line break there or
// not. parse() walks the JSON once from front to back with Reader, stores each weight under its
// feature group and a packed character key, and derives a base score from the total. boundaries()
// rebuilds such keys from the characters around each gap and adds the matching weights to the
// base. Both sides must pack characters and number groups alike, or lookups quietly find nothing.
// The first fault ends parsing with null and a message.
struct GroupName {
    std::string_view name;
    std::size_t length;  // characters in each of its keys
};
// A name's position here is the index parse() uses into weights_, while boundaries() reaches the
// same tables through the Group enumerators, so the order must match theirs.
constexpr std::array<GroupName, 13> kGroupNames{{{"UW1", 1},
                                                 {"UW2", 1},
                                                 {"UW3", 1},
                                                 {"UW4", 1},
                                                 {"UW5", 1},
                                                 {"UW6", 1},
                                                 {"BW1", 2},
                                                 {"BW2", 2},
                                                 {"BW3", 2},
                                                 {"TW1", 3},
                                                 {"TW2", 3},
                                                 {"TW3", 3},
                                                 {"TW4", 3}}};

// A reader over the JSON text that records the first fault and where it is.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Keeps the first message only, since an outer step may fail again because of an inner one: a
    // bad digit in hex4() is reported as such, not as the unpaired surrogate its caller then adds.
    // The result is always false, so callers can return it directly.
    bool fail(const std::string& what) {
        if (error_.empty())
            error_ = what + " at byte " + std::to_string(at_);
        return false;
    }
    void skipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    // Consumes `c` after any space; false (without failing) when the next character is another.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool expect(char c) { return take(c) || fail(std::string("expected '") + c + "'"); }
    bool atEnd() {
        skipSpace();
        return at_ == text_.size();
    }

    bool string(std::string& out) {
        out.clear();
        if (!expect('"'))
            return false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"')
                return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 text would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character in a string");
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (at_ >= text_.size())
                break;
            const char e = text_[at_++];
            // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the
            // second is a newline.
            static constexpr std::string_view kEscaped = "\"\\/bfnrt", kMeant = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = kEscaped.find(e); k != std::string_view::npos) {
                out.push_back(kMeant[k]);
                continue;
            }
            if (e != 'u')
                return fail("bad escape in a string");
            char32_t cp = 0;
            if (!hex4(cp))
                return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                char32_t low = 0;
                const bool escaped = text_.substr(at_, 2) == "\\u";
                if (escaped)
                    at_ += 2;
                if (!escaped || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    return fail("unpaired surrogate in a string");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                return fail("unpaired surrogate in a string");
            }
            out += Utf8::encode(std::u32string(1, cp));
        }
        return fail("unterminated string");
    }

    bool number(double& out) {
        skipSpace();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        const std::size_t digits = at_;
        // A sign inside the number is taken only right after an exponent letter, so "1e-5" is one
        // token while "1-5" stops after the 1. The scan is loose on purpose of speed of neither
        // kind: strtod below decides whether the token is valid.
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) != 0 ||
                                      text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E' ||
                                      ((text_[at_] == '+' || text_[at_] == '-') && at_ > digits &&
                                       (text_[at_ - 1] == 'e' || text_[at_ - 1] == 'E'))))
            ++at_;
        if (at_ == digits)
            return fail("expected a number");
        const std::string token(text_.substr(start, at_ - start));
        char* end = nullptr;
        out = std::strtod(token.c_str(), &end);
        // strtod must use the whole token: for "1.2.3" it stops after "1.2", which is refused. The
        // finite test refuses overflow such as "1e999", which would otherwise spoil the total and
        // every score.
        if (end != token.c_str() + token.size() || !std::isfinite(out))
            return fail("malformed number");
        return true;
    }

private:
    bool hex4(char32_t& out) {
        // Checked once up front, so the four reads below stay inside the text.
        if (at_ + 4 > text_.size())
            return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            out <<= 4;
            if (h >= '0' && h <= '9')
                out |= static_cast<char32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                out |= static_cast<char32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                out |= static_cast<char32_t>(h - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace

std::uint64_t PhraseModel::key(char32_t a, char32_t b, char32_t c) {
    // Code points reach 0x10FFFF, which fits in 21 bits, so three of them take 63 bits without
    // overlapping. Order matters: the same characters swapped give another key.
    return static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b) << 21 |
           static_cast<std::uint64_t>(c) << 42;
}

std::shared_ptr<const PhraseModel> PhraseModel::parse(std::string_view json, std::string& error) {
    if (json.size() > kMaxBytes) {
        error = "the model is over " + std::to_string(kMaxBytes) + " bytes";
        return nullptr;
    }
    auto model = std::make_shared<PhraseModel>();
    Reader in(json);
    double total = 0.0;
    std::array<bool, kGroups> seen{};
    std::string name, characters;
    bool ok = in.expect('{');
    bool first = true;
    // The comma is demanded before every entry but the first, so an empty object is accepted and a
    // trailing comma fails when the next name is expected.
    while (ok && !in.take('}')) {
        ok = (first || in.expect(',')) && in.string(name) && in.expect(':') && in.expect('{');
        first = false;
        if (!ok)
            break;
        std::size_t g = 0;
        while (g < kGroups && kGroupNames[g].name != name)
            ++g;
        // The unknown case is tested first because seen[g] would be out of range when g equals
        // kGroups.
        if (g == kGroups || seen[g]) {
            ok =
                in.fail((g == kGroups ? "unknown feature group '" : "repeated feature group '") + name + "'");
            break;
        }
        seen[g] = true;
        bool firstEntry = true;
        while (ok && !in.take('}')) {
            double value = 0.0;
            ok =
                (firstEntry || in.expect(',')) && in.string(characters) && in.expect(':') && in.number(value);
            firstEntry = false;
            if (!ok)
                break;
            total += value;
            const std::u32string cps = Utf8::decode(characters);
            // A key of another length than its group's never matches a gap; it still counts in the total.
            if (cps.size() != kGroupNames[g].length)
                continue;
            const std::uint64_t k = key(cps[0], cps.size() > 1 ? cps[1] : 0, cps.size() > 2 ? cps[2] : 0);
            // A key repeated within its group adds up, in step with the total, which has counted
            // both values.
            model->weights_[g][k] += value;
        }
    }
    if (ok && !in.atEnd())
        ok = in.fail("text after the model");
    if (!ok) {
        error = in.error();
        return nullptr;
    }
    // Starting at minus half the total means a gap breaks when its matching weights exceed half of
    // all weights. With weights 100 and 300 the base is -200: matching only the 300 scores 100 and
    // breaks, matching only the 100 scores -100 and doesn't.
    model->base_ = -0.5 * total;
    return model;
}

double PhraseModel::weight(Group group, std::uint64_t k) const {
    const auto& table = weights_[group];
    auto it = table.find(k);
    // A feature the model doesn't list counts as zero.
    return it != table.end() ? it->second : 0.0;
}

std::vector<bool> PhraseModel::boundaries(std::u32string_view c) const {
    const std::size_t n = c.size();
    std::vector<bool> out(n, false);
    // Entry i stands for the gap before c[i]. Entry 0 stays false, as nothing precedes it, and an
    // empty text gives an empty result.
    for (std::size_t i = 1; i < n; ++i) {
        double score = base_;
        // The guards keep the unsigned indexes from wrapping below zero and from passing the end.
        // In a two-character text the only gap, i = 1, uses just UW3, UW4 and BW2.
        if (i > 2) {
            score += weight(UW1, key(c[i - 3]));
            score += weight(TW1, key(c[i - 3], c[i - 2], c[i - 1]));
        }
        if (i > 1) {
            score += weight(UW2, key(c[i - 2]));
            score += weight(BW1, key(c[i - 2], c[i - 1]));
            score += weight(TW2, key(c[i - 2], c[i - 1], c[i]));
        }
        score += weight(UW3, key(c[i - 1]));
        score += weight(UW4, key(c[i]));
        score += weight(BW2, key(c[i - 1], c[i]));
        if (i + 1 < n) {
            score += weight(UW5, key(c[i + 1]));
            score += weight(BW3, key(c[i], c[i + 1]));
            score += weight(TW3, key(c[i - 1], c[i], c[i + 1]));
        }
        if (i + 2 < n) {
            score += weight(UW6, key(c[i + 2]));
            score += weight(TW4, key(c[i], c[i + 1], c[i + 2]));
        }
        // Strictly greater, so a score of exactly zero is no break; an empty model therefore never
        // breaks.
        out[i] = score > 0.0;
    }
    return out;
}

// Counts distinct stored keys: repeats count once, and keys of the wrong length, which parse()
// skips, not at all.
std::size_t PhraseModel::size() const {
    std::size_t n = 0;
    for (const auto& table : weights_)
        n += table.size();
    return n;
}

}  // namespace media
