// The strict JSON reader: recursive descent over the bytes, with the depth bounded so that no input can
// exhaust the stack.
#include "content/StrictJson.h"

namespace content_json {

namespace {

// The outermost value has depth 0 and each object or array adds one, so depth 16 is read and 17
// refused. A records backup needs only depth 3: document, records, record, value.
constexpr int kMaxDepth = 16;

// One pass over the bytes, with pos_ as the shared cursor. Each parsing method starts at the first
// byte of its item, leaves pos_ just past it and returns true, or records a problem and returns
// false, which every caller passes straight up. A Reader serves one document, as its position and
// error are never reset.
class Reader {
public:
    // Keeps only a view, so the bytes must outlive the Reader. The nodes own copies of their text
    // and do not depend on it.
    explicit Reader(std::string_view bytes) : in_(bytes) {}

    // The whole document as one value, or the first problem (with its byte offset) in `error`.
    std::optional<JsonNode> document(std::string& error) {
        JsonNode out;
        skipSpace();
        bool ok = value(out, 0);
        skipSpace();
        // One value is the whole document. Anything but white space after it is refused, which
        // also catches leftovers such as the "x" in "truex".
        if (ok && pos_ != in_.size())
            ok = fail("text after the document's end");
        if (!ok) {
            error = error_;
            return std::nullopt;
        }
        return out;
    }

private:
    // Keeps the first problem and ignores later ones. It returns false so that a caller can report
    // and leave in one statement.
    bool fail(const std::string& what) {
        if (error_.empty())
            error_ = what + " at byte " + std::to_string(pos_);
        return false;
    }
    // Kept apart from fail so that a truncated file is told from a malformed one. The offset given
    // is the file's length.
    bool ended() {
        if (error_.empty())
            error_ = "the file ends early at byte " + std::to_string(in_.size()) + " (cut short?)";
        return false;
    }
    void skipSpace() {
        while (pos_ < in_.size() &&
               (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\n' || in_[pos_] == '\r'))
            ++pos_;
    }
    bool literal(std::string_view word) {
        for (char c : word) {
            if (pos_ >= in_.size())
                return ended();
            if (in_[pos_] != c)
                return fail("not JSON");
            ++pos_;
        }
        return true;
    }

    // Picks the method by the first byte; the caller has skipped the white space before it.
    bool value(JsonNode& out, int depth) {
        if (depth > kMaxDepth)
            return fail("nested too deeply");
        if (pos_ >= in_.size())
            return ended();
        switch (in_[pos_]) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"':
                out.kind = JsonNode::Kind::String;
                return string(out.text);
            case 't':
                out.kind = JsonNode::Kind::Bool;
                out.boolean = true;
                return literal("true");
            case 'f':
                out.kind = JsonNode::Kind::Bool;
                return literal("false");
            case 'n':
                return literal("null");
            // Every other byte is tried as a number, so stray text such as "x" ends in that
            // method's "not JSON".
            default:
                out.kind = JsonNode::Kind::Number;
                return number(out.text);
        }
    }

    bool object(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Object;
        ++pos_;
        skipSpace();
        // The empty object is settled before the loop. After a comma the loop insists on a name,
        // so {"a":1,} is refused.
        if (pos_ < in_.size() && in_[pos_] == '}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (pos_ >= in_.size())
                return ended();
            if (in_[pos_] != '"')
                return fail("expected a member name");
            std::string name;
            if (!string(name))
                return false;
            if (out.find(name) != nullptr)
                return fail("\"" + name + "\" appears twice");
            skipSpace();
            if (pos_ >= in_.size())
                return ended();
            if (in_[pos_] != ':')
                return fail("expected ':'");
            ++pos_;
            skipSpace();
            JsonNode member;
            if (!value(member, depth + 1))
                return false;
            // Both lists grow together, and only once the value has been read whole, so an index
            // always fits both.
            out.names.push_back(std::move(name));
            out.items.push_back(std::move(member));
            skipSpace();
            if (pos_ >= in_.size())
                return ended();
            if (in_[pos_] == '}') {
                ++pos_;
                return true;
            }
            if (in_[pos_] != ',')
                return fail("expected ',' or '}'");
            ++pos_;
        }
    }

    bool array(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Array;
        ++pos_;
        skipSpace();
        if (pos_ < in_.size() && in_[pos_] == ']') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            JsonNode item;
            // After a comma a value must follow: in [1,] the closing bracket is tried as a number
            // and refused.
            if (!value(item, depth + 1))
                return false;
            out.items.push_back(std::move(item));
            skipSpace();
            if (pos_ >= in_.size())
                return ended();
            if (in_[pos_] == ']') {
                ++pos_;
                return true;
            }
            if (in_[pos_] != ',')
                return fail("expected ',' or ']'");
            ++pos_;
        }
    }

    bool hex4(unsigned& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= in_.size())
                return ended();
            char c = in_[pos_++];
            // 16 marks a byte that is no hex digit, since real digits give 0 to 15. Four digits
            // reach at most 0xFFFF: "00e9" gives 0xE9.
            unsigned d = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                         : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                : 16u;
            if (d == 16)
                return fail("bad \\u escape");
            out = out * 16 + d;
        }
        return true;
    }

    // Writes one to four bytes by the size of `cp`, with six bits in each byte after the first.
    // 0xE9 becomes 0xC3 0xA9. Surrogates do not arrive here, because string() joins or refuses
    // them.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Appends to `out`, so callers pass an empty string. It reads member names and string values
    // alike.
    bool string(std::string& out) {
        ++pos_;  // the opening quote
        for (;;) {
            if (pos_ >= in_.size())
                return ended();
            // Unsigned, because where char is signed a byte of 0x80 or more would be negative and
            // be taken for a control character below.
            unsigned char c = static_cast<unsigned char>(in_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20)
                return fail("a control character inside a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            ++pos_;
            if (pos_ >= in_.size())
                return ended();
            char e = in_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned cp = 0;
                    if (!hex4(cp))
                        return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        unsigned low = 0;
                        if (!literal("\\u") || !hex4(low))
                            return false;
                        if (low < 0xDC00 || low >= 0xE000)
                            return fail("a lone surrogate escape");
                        // Each half carries ten bits. D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp < 0xE000) {
                        return fail("a lone surrogate escape");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    return fail("bad escape");
            }
        }
    }

    // Checks the grammar and hands back the text unconverted, so the caller decides the type and
    // no precision is lost here.
    bool number(std::string& out) {
        const std::size_t start = pos_;
        auto digit = [this] { return pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9'; };
        auto digits = [&] {
            if (!digit())
                return pos_ >= in_.size() ? ended() : fail("not JSON");
            while (digit())
                ++pos_;
            return true;
        };
        if (pos_ < in_.size() && in_[pos_] == '-')
            ++pos_;
        // A leading zero stands alone. In "012" only the 0 is taken, and the caller refuses the
        // "1" that follows.
        if (pos_ < in_.size() && in_[pos_] == '0') {
            ++pos_;
        } else if (!digits()) {
            return false;
        }
        if (pos_ < in_.size() && in_[pos_] == '.') {
            ++pos_;
            if (!digits())
                return false;
        }
        if (pos_ < in_.size() && (in_[pos_] == 'e' || in_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < in_.size() && (in_[pos_] == '+' || in_[pos_] == '-'))
                ++pos_;
            if (!digits())
                return false;
        }
        // The length covers sign, point and exponent; 64 bytes still pass.
        if (pos_ - start > 64)
            return fail("a number too long");
        out.assign(in_.substr(start, pos_ - start));
        return true;
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

std::optional<JsonNode> parseJson(std::string_view bytes, std::string& error) {
    // `error` is written only when the parse fails.
    return Reader(bytes).document(error);
}

// Returns the offset of the first byte of the bad sequence, not of the byte inside it that broke
// the rule, or npos when the text is well formed.
std::size_t firstBadUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 could only start overlong forms, so they fall to the last branch along
        // with stray continuation bytes and anything above 0xF4.
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return i;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            // The text ends in the middle of a sequence.
            if (i + k >= s.size())
                return i;
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past 0x10FFFF. E0 80 AF decodes to 0x2F,
        // which is below 0x800 and so should have been one byte.
        if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
            (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return i;
        i += n + 1;
    }
    return std::string_view::npos;
}

}  // namespace content_json
