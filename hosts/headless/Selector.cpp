// Parsing selectors and finding their match in the running scene.
#include "hosts/headless/Selector.h"

#include <charconv>

namespace headless {

// The whole string has to be a number: "12a" and an empty string are refused, as is a leading plus
// sign, which std::from_chars does not accept.
static bool parseInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::optional<Selector> Selector::parse(const std::string& text) {
    Selector sel;
    std::string body = text;
    // Only a last '#' followed by a number that is not negative is an index; otherwise it stays in
    // the value, as in "text=C#". "text=Level #3" therefore looks for "Level " with index 3, and
    // "text=Level #3#0" finds the text "Level #3".
    auto hash = body.rfind('#');
    if (hash != std::string::npos) {
        int k = 0;
        if (parseInt(body.substr(hash + 1), k) && k >= 0) {
            sel.index = k;
            body.resize(hash);
        }
    }
    // Splits at the first '=', so the value may hold others: "text=a=b" looks for "a=b".
    auto eq = body.find('=');
    if (eq == std::string::npos)
        return std::nullopt;
    std::string key = body.substr(0, eq);
    sel.value = body.substr(eq + 1);
    if (key == "tag") {
        sel.kind = Kind::Tag;
        if (!parseInt(sel.value, sel.tag))
            return std::nullopt;
    } else if (key == "image") {
        sel.kind = Kind::Image;
    } else if (key == "text") {
        sel.kind = Kind::Text;
    } else {
        return std::nullopt;
    }
    return sel;
}

engine::Node* Selector::find(engine::Node& root) const {
    engine::Node* found = nullptr;
    int seen = 0;
    root.walkVisible([&](engine::Node& node) {
        // The callback cannot stop the walk, so the nodes after the match are passed over here.
        if (found)
            return;
        bool match = false;
        if (kind == Kind::Tag) {
            match = node.tag() == tag;
        } else {
            engine::Json fields = engine::Json::object();
            node.describe(fields);
            const engine::Json* f = fields.find(kind == Kind::Image ? "image" : "text");
            match = f && f->kind() == engine::Json::Kind::String && f->asString() == value;
        }
        // `seen` goes up only on a match, and the index counts from 0: with index 1 the first
        // match compares 0 and the second compares 1 and is taken. With too few matches the result
        // stays null.
        if (match && seen++ == index)
            found = &node;
    });
    return found;
}

}  // namespace headless
