// A driver selector: `tag=N`, `image=NAME` or `text=TEXT`, optionally ending in `#K` for the K-th match.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Node.h"

namespace headless {

class Selector {
public:
    enum class Kind { Tag, Image, Text };

    // Parses `text`; nothing when it is not a selector.
    static std::optional<Selector> parse(const std::string& text);
    // The K-th visible match under `root` in drawing order, or null.
    engine::Node* find(engine::Node& root) const;

    Kind kind = Kind::Tag;
    int tag = 0;
    std::string value;  // image name or text
    int index = 0;
};

}  // namespace headless
