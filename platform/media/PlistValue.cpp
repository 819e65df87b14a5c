// Typed reads of property-list values with fallbacks.
#include "platform/media/PlistValue.h"

#include <cstdlib>

namespace media {

// Builds property-list values and reads them back as text, number or boolean. The factories fill
// the text and number forms up front, so the as...() readers choose by kind and convert only when
// a string is asked for as a number. The ...At() readers look a key up with find() and pass the
// same fallback on, so a missing key and an unsuitable kind give the same answer.
PlistValue PlistValue::string(std::string s) {
    PlistValue v(Kind::String);
    v.text_ = std::move(s);
    return v;
}

PlistValue PlistValue::integer(std::int64_t n) {
    PlistValue v(Kind::Integer);
    v.number_ = static_cast<double>(n);
    // The text is made from the integer itself, so it keeps all digits even beyond 2^53, where
    // number_ may be rounded.
    v.text_ = std::to_string(n);
    return v;
}

PlistValue PlistValue::real(double n) {
    PlistValue v(Kind::Real);
    v.number_ = n;
    // std::to_string writes six decimals, so 0.5 reads back as "0.500000".
    v.text_ = std::to_string(n);
    return v;
}

PlistValue PlistValue::boolean(bool b) {
    PlistValue v(Kind::Bool);
    v.bool_ = b;
    v.number_ = b ? 1.0 : 0.0;
    v.text_ = b ? "true" : "false";
    return v;
}

const PlistValue* PlistValue::find(std::string_view key) const {
    // set() appends without looking for the key, so searching from the back finds the latest
    // duplicate.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->first == key)
            return &it->second;
    return nullptr;
}

void PlistValue::set(std::string key, PlistValue value) {
    if (kind_ == Kind::Dict)
        members_.emplace_back(std::move(key), std::move(value));
}

void PlistValue::push(PlistValue value) {
    if (kind_ == Kind::Array)
        items_.push_back(std::move(value));
}

std::string PlistValue::asString(std::string_view fallback) const {
    switch (kind_) {
        case Kind::String:
        case Kind::Integer:
        case Kind::Real:
            return text_;
        // Booleans land here as well, even though their text_ is filled.
        default:
            return std::string(fallback);
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (kind_) {
        case Kind::Integer:
        case Kind::Real:
        case Kind::Bool:
            return number_;
        case Kind::String: {
            if (text_.empty())
                return fallback;
            char* end = nullptr;
            double v = std::strtod(text_.c_str(), &end);
            // The whole text must be used up: "12" gives 12, while "12px" gives the fallback.
            return end == text_.c_str() + text_.size() ? v : fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    if (kind_ == Kind::Bool)
        return bool_;
    if (kind_ == Kind::Integer || kind_ == Kind::Real)
        return number_ != 0.0;
    // Strings are not interpreted, so the text "true" gives the fallback.
    return fallback;
}

std::string PlistValue::stringAt(std::string_view key, std::string_view fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString(fallback) : std::string(fallback);
}

double PlistValue::numberAt(std::string_view key, double fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

bool PlistValue::boolAt(std::string_view key, bool fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asBool(fallback) : fallback;
}

}  // namespace media
