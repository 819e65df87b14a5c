// A strict reader of JSON documents from outside (a records backup): every value with its member names in
// file order, the first problem reported with its byte offset, a name repeated within an object refused,
// nesting bounded, numbers kept as written. Internal to content/.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content_json {

struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    std::string text;                // a string's value, or a number's text as written
    std::vector<JsonNode> items;     // an array's items, or an object's member values
    std::vector<std::string> names;  // an object's member names (unique), beside their values in items

    // The value of member `name` of an object, or nullptr.
    const JsonNode* find(std::string_view name) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name)
                return &items[i];
        }
        return nullptr;
    }
};

// The whole of `bytes` as one JSON value, or nothing with the first problem in `error` ("... at byte N";
// a document that stops short says "the file ends early").
std::optional<JsonNode> parseJson(std::string_view bytes, std::string& error);

// The offset of the first byte of `s` that is not part of well-formed UTF-8, or npos.
std::size_t firstBadUtf8(std::string_view s);

}  // namespace content_json
