// A small recursive-descent XML reader for the property-list subset: prolog, doctype and comments are
// skipped, the five named entities and numeric character references are decoded, nesting is bounded.
#include "platform/media/PropertyList.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/media/Utf8.h"

namespace media {

namespace {

// Turns property-list text into a PlistValue tree in one forward pass, with no token list in
// between. One cursor is shared by the parsing methods: document() finds the root, valueOf() picks
// a reader by element name, and dict() and array() call back through value() for their children.
// Failure travels as a stored message rather than an exception, so callers test error_ after each
// nested value and unwind. PropertyList::parse() then turns that message and the cursor's line
// into a log entry, and load() feeds it the text of an asset.
constexpr int kMaxDepth = 128;

// Holds only a view of the text, so the caller's buffer must outlive the parser. The values it
// builds own their strings and do not depend on that buffer. An instance serves one document()
// call, as neither the cursor nor the error is ever reset.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // The one value inside <plist>, or None with `error()` set.
    PlistValue document() {
        skipMisc();
        std::string name;
        bool selfClosed = false;
        if (!openTag(name, selfClosed))
            return fail("expected an element");
        PlistValue root;
        // The <plist> wrapper is optional: a bare <dict> or other value element is accepted as the
        // root, also at depth 0. Its opening tag is already consumed here, which is why that
        // branch calls valueOf() and not value().
        if (name == "plist") {
            if (selfClosed)
                return fail("empty plist");
            skipMisc();
            root = value(0);
            if (!error_.empty())
                return {};
            skipMisc();
            if (!closeTag("plist"))
                return fail("expected </plist>");
        } else {
            root = valueOf(name, selfClosed, 0);
            if (!error_.empty())
                return {};
        }
        skipMisc();
        // Only blanks, comments and the like may follow the root; a second element is an error.
        if (pos_ != s_.size())
            return fail("text after the root element");
        return root;
    }
    const std::string& error() const { return error_; }
    int line() const {
        return 1 + static_cast<int>(std::count(s_.begin(), s_.begin() + std::min(pos_, s_.size()), '\n'));
    }

private:
    // The first message wins. A bad entity inside <string> is reported as such, although valueOf()
    // then calls fail() with "unterminated <string>" while unwinding.
    PlistValue fail(std::string why) {
        if (error_.empty())
            error_ = std::move(why);
        return {};
    }

    // Needs pos_ <= s_.size(), since substr throws beyond that; every cursor move keeps to it.
    // Near the end the slice is merely shorter and compares unequal.
    bool startsWith(std::string_view p) const { return s_.substr(pos_, p.size()) == p; }
    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    // Skips blanks, comments, processing instructions and the doctype.
    void skipMisc() {
        while (true) {
            skipSpace();
            std::string_view close;
            if (startsWith("<!--"))
                close = "-->";
            else if (startsWith("<?"))
                close = "?>";
            else if (startsWith("<!"))
                close = ">";
            else
                return;
            std::size_t end = s_.find(close, pos_ + 2);
            // An unterminated construct swallows the rest of the text, so the loop ends and the
            // caller fails on the missing element.
            pos_ = end == std::string_view::npos ? s_.size() : end + close.size();
        }
    }

    // Reads "<name attr...>" or "<name/>".
    bool openTag(std::string& name, bool& selfClosed) {
        // A closing tag is refused without moving the cursor, leaving it for closeTag().
        if (pos_ >= s_.size() || s_[pos_] != '<' || startsWith("</"))
            return false;
        std::size_t end = s_.find('>', pos_);
        if (end == std::string_view::npos)
            return false;
        std::string_view inner = s_.substr(pos_ + 1, end - pos_ - 1);
        // For "<true/>" inner is "true/": the slash sets selfClosed and is dropped, leaving
        // "true".
        selfClosed = !inner.empty() && inner.back() == '/';
        if (selfClosed)
            inner.remove_suffix(1);
        // Attributes are discarded: "plist version=..." gives "plist". Without a blank, stop is
        // npos and substr keeps the whole of inner.
        std::size_t stop = inner.find_first_of(" \t\r\n");
        name = std::string(inner.substr(0, stop));
        pos_ = end + 1;
        return !name.empty();
    }

    bool closeTag(std::string_view name) {
        skipSpace();
        std::string want = "</" + std::string(name);
        if (!startsWith(want))
            return false;
        pos_ += want.size();
        skipSpace();
        // Requiring '>' here also rejects longer names: "</dictionary>" matches the "</dict"
        // prefix but stops at 'i'.
        if (pos_ >= s_.size() || s_[pos_] != '>')
            return false;
        ++pos_;
        return true;
    }

    bool badReference() {
        fail("bad entity or character reference");
        return false;
    }

    // Character data up to the next '<', entities decoded.
    bool text(std::string& out) {
        // Text must be followed by a tag, so running out of input is a failure. An empty body
        // succeeds with nothing appended.
        std::size_t end = s_.find('<', pos_);
        if (end == std::string_view::npos)
            return false;
        std::string_view raw = s_.substr(pos_, end - pos_);
        pos_ = end;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out.push_back(raw[i]);
                continue;
            }
            std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos)
                return badReference();
            std::string_view ent = raw.substr(i + 1, semi - i - 1);
            if (ent == "lt")
                out.push_back('<');
            else if (ent == "gt")
                out.push_back('>');
            else if (ent == "amp")
                out.push_back('&');
            else if (ent == "quot")
                out.push_back('"');
            else if (ent == "apos")
                out.push_back('\'');
            else if (ent.size() > 1 && ent[0] == '#') {
                // Both "&#65;" and "&#x41;" give 'A': the first parses "65" in base 10, the second
                // "41" in base 16.
                bool hex = ent[1] == 'x' || ent[1] == 'X';
                std::string_view digits = ent.substr(hex ? 2 : 1);
                unsigned long cp = 0;
                auto [p, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
                // The whole of digits must be consumed, so "&#12z;" fails, as do an empty number
                // and a value too large for the type.
                if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty() ||
                    cp > 0x10FFFF)
                    return badReference();
                // A surrogate such as &#xD800; passes the range check above, and Utf8::encode
                // turns it into U+FFFD.
                out += Utf8::encode(std::u32string(1, static_cast<char32_t>(cp)));
            } else {
                return badReference();
            }
            // Continue from the semicolon; the loop's own increment then steps past it.
            i = semi;
        }
        return true;
    }

    PlistValue value(int depth) {
        std::string name;
        bool selfClosed = false;
        if (!openTag(name, selfClosed))
            return fail("expected a value element");
        return valueOf(name, selfClosed, depth);
    }

    // The element `name` whose opening tag has just been read.
    PlistValue valueOf(const std::string& name, bool selfClosed, int depth) {
        // The root is at depth 0 and each dict or array adds one, so depth 128 is still accepted
        // and 129 fails. This bounds the recursion, and with it the stack, on hostile or damaged
        // input.
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        // Both <true/> and <true></true> are accepted, but nothing except blanks may stand between
        // the tags.
        if (name == "true" || name == "false") {
            if (!selfClosed && !closeTag(name))
                return fail("expected </" + name + ">");
            return PlistValue::boolean(name == "true");
        }
        if (name == "dict")
            return selfClosed ? PlistValue::dict() : dict(depth);
        if (name == "array")
            return selfClosed ? PlistValue::array() : array(depth);
        bool scalar =
            name == "string" || name == "integer" || name == "real" || name == "date" || name == "data";
        if (!scalar)
            return fail("unknown element <" + name + ">");
        std::string body;
        // A self-closed scalar keeps an empty body: valid for <string/>, but rejected below for
        // integer and real.
        if (!selfClosed && (!text(body) || !closeTag(name)))
            return fail("unterminated <" + name + ">");
        if (name == "integer") {
            std::string_view t = trimmed(body);
            long long n = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
            // Trailing characters and overflow are errors, so "12px" fails while " 12 " passes
            // thanks to the trimming.
            if (t.empty() || ec != std::errc() || p != t.data() + t.size())
                return fail("bad integer '" + body + "'");
            return PlistValue::integer(n);
        }
        if (name == "real") {
            // strtod needs a terminated string, hence the copy instead of a view.
            std::string t(trimmed(body));
            char* end = nullptr;
            double v = std::strtod(t.c_str(), &end);
            if (t.empty() || end != t.c_str() + t.size())
                return fail("bad real '" + body + "'");
            return PlistValue::real(v);
        }
        // string, date and data arrive here with their blanks untouched, unlike the numbers.
        return PlistValue::string(std::move(body));
    }

    PlistValue dict(int depth) {
        PlistValue d = PlistValue::dict();
        // Ends on truncated input too, because openTag() fails once no '<' is left.
        while (true) {
            skipMisc();
            if (startsWith("</")) {
                if (!closeTag("dict"))
                    return fail("expected </dict>");
                return d;
            }
            std::string name;
            bool selfClosed = false;
            if (!openTag(name, selfClosed) || name != "key")
                return fail("expected <key> in a dict");
            std::string key;
            if (!selfClosed && (!text(key) || !closeTag("key")))
                return fail("unterminated <key>");
            skipMisc();
            PlistValue v = value(depth + 1);
            // A failed value comes back as None, so the error must be tested before it is stored;
            // the partly built dict is dropped.
            if (!error_.empty())
                return {};
            d.set(std::move(key), std::move(v));
        }
    }

    PlistValue array(int depth) {
        PlistValue a = PlistValue::array();
        while (true) {
            skipMisc();
            if (startsWith("</")) {
                if (!closeTag("array"))
                    return fail("expected </array>");
                return a;
            }
            PlistValue v = value(depth + 1);
            if (!error_.empty())
                return {};
            a.push(std::move(v));
        }
    }

    static std::string_view trimmed(std::string_view t) {
        std::size_t b = t.find_first_not_of(" \t\r\n");
        if (b == std::string_view::npos)
            return {};
        std::size_t e = t.find_last_not_of(" \t\r\n");
        return t.substr(b, e - b + 1);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

PlistValue PropertyList::parse(std::string_view xml, std::string_view origin) {
    Parser parser(xml);
    PlistValue root = parser.document();
    if (!parser.error().empty()) {
        host::log(host::LogLevel::Error, "media",
                  "bad property list " + std::string(origin) + " line " + std::to_string(parser.line()) +
                      ": " + parser.error());
        // A failure never yields a partial tree.
        return {};
    }
    return root;
}

PlistValue PropertyList::load(std::string_view name) {
    std::string text = files::FileUtils::shared().readText(name);
    // An empty file is handled like a missing one and does not reach the parser.
    if (text.empty()) {
        host::log(host::LogLevel::Warn, "media", "property list not found: " + std::string(name));
        return {};
    }
    return parse(text, name);
}

}  // namespace media
