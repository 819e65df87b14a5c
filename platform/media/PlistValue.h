// One value of an XML property list: a dictionary (keys in file order), an array, a string, an integer,
// a real or a boolean. Readers ask with a fallback, so a missing or mistyped entry never throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace media {

class PlistValue {
public:
    enum class Kind { None, Dict, Array, String, Integer, Real, Bool };

    // No value (what a failed parse gives).
    PlistValue() = default;
    static PlistValue dict() { return PlistValue(Kind::Dict); }
    static PlistValue array() { return PlistValue(Kind::Array); }
    static PlistValue string(std::string s);
    static PlistValue integer(std::int64_t v);
    static PlistValue real(double v);
    static PlistValue boolean(bool v);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    bool isDict() const { return kind_ == Kind::Dict; }
    bool isArray() const { return kind_ == Kind::Array; }

    // Dictionary members in file order (empty for other kinds).
    const std::vector<std::pair<std::string, PlistValue>>& members() const { return members_; }
    // Array items (empty for other kinds).
    const std::vector<PlistValue>& items() const { return items_; }
    // The member `key` of a dictionary, or null.
    const PlistValue* find(std::string_view key) const;
    // Appends a dictionary member (a later duplicate key wins on lookup) / an array item.
    void set(std::string key, PlistValue value);
    void push(PlistValue value);

    // The text of a string, or the written form of a number; `fallback` otherwise.
    std::string asString(std::string_view fallback = "") const;
    // An integer, real or boolean as a number, or a string that is wholly a number; `fallback` otherwise.
    double asNumber(double fallback = 0.0) const;
    // A boolean, or a non-zero number; `fallback` otherwise.
    bool asBool(bool fallback = false) const;

    // Shorthands for dictionary members.
    std::string stringAt(std::string_view key, std::string_view fallback = "") const;
    double numberAt(std::string_view key, double fallback = 0.0) const;
    bool boolAt(std::string_view key, bool fallback = false) const;

private:
    explicit PlistValue(Kind k) : kind_(k) {}
    Kind kind_ = Kind::None;
    std::string text_;  // string value, or the literal of a number
    double number_ = 0.0;
    bool bool_ = false;
    std::vector<std::pair<std::string, PlistValue>> members_;
    std::vector<PlistValue> items_;
};

}  // namespace media
