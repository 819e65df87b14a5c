// A small JSON value for the driver's output (`dump`, `store`, `events`): built in order, printed on one
// line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    // null.
    Json() = default;
    Json(bool value) : kind_(Kind::Bool), bool_(value) {}
    Json(int value) : kind_(Kind::Number), number_(value) {}
    Json(std::int64_t value) : kind_(Kind::Number), number_(static_cast<double>(value)) {}
    Json(float value) : kind_(Kind::Number), number_(value), single_(true) {}
    Json(double value) : kind_(Kind::Number), number_(value) {}
    Json(const char* value) : kind_(Kind::String), string_(value) {}
    Json(std::string value) : kind_(Kind::String), string_(std::move(value)) {}
    Json(std::string_view value) : kind_(Kind::String), string_(value) {}

    // An empty object or array.
    static Json object();
    static Json array();
    // An array of the given numbers.
    static Json numbers(std::initializer_list<double> values);

    // Sets `key` on an object: replaces an existing key in place, otherwise appends (a null becomes an
    // object).
    Json& set(std::string_view key, Json value);
    // Appends to an array (a null becomes an array).
    Json& push(Json value);
    // The member `key` of an object, or nullptr.
    const Json* find(std::string_view key) const;

    Kind kind() const { return kind_; }
    bool asBool() const { return bool_; }
    double asNumber() const { return number_; }
    const std::string& asString() const { return string_; }
    const std::vector<Json>& items() const { return items_; }
    const std::vector<std::pair<std::string, Json>>& members() const { return members_; }

    // Compact one-line text: `{"a": 1, "b": [1, 2]}`; integral numbers print without a fraction, a float as
    // the shortest text that reads back as the same float, and each byte of a string that is not well-formed
    // UTF-8 as the escape of the lone surrogate U+DC80 + (byte - 0x80), so the line is always JSON.
    std::string dump() const;

private:
    void write(std::string& out) const;
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    bool single_ = false;  // a float: printed with the fewest digits that read back as the same float
    std::string string_;
    std::vector<Json> items_;
    std::vector<std::pair<std::string, Json>> members_;
};

}  // namespace engine
