// Building and printing the driver's JSON values.
#include "platform/engine/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/media/Utf8.h"

namespace engine {

// Builds a tree of tagged values and prints it by recursion. Objects and arrays grow through set
// and push, keeping insertion order, and dump passes one output string down the tree, to which
// each value appends its own text. Strings and numbers go through helpers that keep the result
// valid JSON.
Json Json::object() {
    Json j;
    j.kind_ = Kind::Object;
    return j;
}

Json Json::array() {
    Json j;
    j.kind_ = Kind::Array;
    return j;
}

Json Json::numbers(std::initializer_list<double> values) {
    Json j = array();
    for (double v : values)
        j.push(Json(v));
    return j;
}

Json& Json::set(std::string_view key, Json value) {
    if (kind_ == Kind::Null)
        kind_ = Kind::Object;
    // A linear search keeps keys unique; a replaced value stays at its old position in the printed
    // order.
    for (auto& [k, v] : members_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(std::string(key), std::move(value));
    return *this;
}

Json& Json::push(Json value) {
    if (kind_ == Kind::Null)
        kind_ = Kind::Array;
    items_.push_back(std::move(value));
    return *this;
}

// The pointer refers into the member vector, so a later set that appends may invalidate it.
const Json* Json::find(std::string_view key) const {
    for (const auto& [k, v] : members_) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

std::string Json::dump() const {
    std::string out;
    write(out);
    return out;
}

static void writeString(std::string& out, const std::string& s) {
    out += '"';
    // The header has no increment because a step may cover one byte or a whole UTF-8 sequence.
    for (std::size_t i = 0; i < s.size();) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and be
        // taken for control characters.
        const auto c = static_cast<unsigned char>(s[i]);
        char buf[8];
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else if (c >= 0x80) {
                    // Well-formed UTF-8 as it is; each byte of anything else as the lone surrogate
                    // U+DC80 + (byte - 0x80), which no well-formed text contains.
                    const std::size_t n = media::Utf8::wellFormedLength(std::string_view(s).substr(i));
                    // Zero means no well-formed sequence starts here, so just this byte is escaped
                    // and the next one is tried afresh.
                    if (n > 0) {
                        out.append(s, i, n);
                        i += n;
                        // Skips the increment at the bottom, as i already stands past the
                        // sequence.
                        continue;
                    }
                    std::snprintf(buf, sizeof buf, "\\u%04x", 0xDC00u + c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

static void writeNumber(std::string& out, double v) {
    // JSON has no notation for NaN or infinity, so both print as 0.
    if (!std::isfinite(v)) {
        out += "0";
        return;
    }
    char buf[40];
    // Below 1e15 a double holds integers exactly and the digits fit the buffer; larger values take
    // the %.7g path, so 1e15 prints as 1e+15.
    if (v == std::trunc(v) && std::abs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        // Negative zero passes the integer test and would print with its sign.
        if (std::string(buf) == "-0")
            buf[0] = '0', buf[1] = 0;
    } else {
        // Seven significant digits, so 1234567.89 prints as 1234568 and does not read back
        // exactly.
        std::snprintf(buf, sizeof buf, "%.7g", v);
    }
    out += buf;
}

// The fewest significant digits that read back as exactly `v` (a float needs at most 9).
static void writeSingle(std::string& out, float v) {
    if (!std::isfinite(v)) {
        out += "0";
        return;
    }
    char buf[40];
    // Tries ever longer texts: 0.1f stops at one digit with "0.1", though widened to double it is
    // about 0.10000000149. Nine digits suffice for any float, so the buffer ends with an exact
    // text.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v)
            break;
    }
    out += buf;
}

void Json::write(std::string& out) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Kind::Number:
            // Widening a float to double is exact, so the cast back recovers the original value.
            if (single_)
                writeSingle(out, static_cast<float>(number_));
            else
                writeNumber(out, number_);
            break;
        case Kind::String:
            writeString(out, string_);
            break;
        case Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i)
                    out += ", ";
                items_[i].write(out);
            }
            out += ']';
            break;
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (i)
                    out += ", ";
                writeString(out, members_[i].first);
                out += ": ";
                members_[i].second.write(out);
            }
            out += '}';
            break;
    }
}

}  // namespace engine
