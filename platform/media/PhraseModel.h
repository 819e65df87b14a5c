// The Japanese phrase-boundary model the text layout prefers its line breaks at: a linear model whose
// features are the characters around a gap (single characters, pairs and triples at fixed offsets), read
// from the model's JSON weights (the build ships them as kAsset) and scored here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace media {

class PhraseModel {
public:
    // Where the build puts the Japanese model among the assets.
    static constexpr std::string_view kAsset = "fonts/budoux-ja.json";
    // The largest model file read (the Japanese one is about 20 KB).
    static constexpr std::size_t kMaxBytes = 4u << 20;

    // The model in `json`: one object whose members are feature groups ("UW1" .. "UW6" single characters,
    // "BW1" .. "BW3" pairs, "TW1" .. "TW4" triples), each an object of character strings to numbers. Null
    // with `error` set for anything else (bad JSON, an unknown group, a value that is not a number, a file
    // over kMaxBytes).
    static std::shared_ptr<const PhraseModel> parse(std::string_view json, std::string& error);

    // For each index i of `text`, whether a phrase begins at text[i] (index 0 is always false): the gap
    // before it scores above zero, the score being the weights of the features present at that gap less
    // half the sum of every weight of the model.
    std::vector<bool> boundaries(std::u32string_view text) const;

    // Number of weights read.
    std::size_t size() const;

private:
    enum Group { UW1, UW2, UW3, UW4, UW5, UW6, BW1, BW2, BW3, TW1, TW2, TW3, TW4, kGroups };
    // Up to three code points (21 bits each) packed into one key.
    static std::uint64_t key(char32_t a, char32_t b = 0, char32_t c = 0);
    double weight(Group group, std::uint64_t k) const;

    std::array<std::unordered_map<std::uint64_t, double>, kGroups> weights_;
    double base_ = 0.0;  // minus half the sum of every weight
};

}  // namespace media
