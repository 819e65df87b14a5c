// The Japanese phrase model's reader: a small fixture whose one boundary needs every feature offset, and
// malformed models refused with a reason (and the fallback to the punctuation rules, logged once). The
// breaks it gives lines are in text_layout_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/media/FontCache.h"
#include "platform/media/PhraseModel.h"
#include "platform/media/Utf8.h"
#include "tests/platform/media/AssetDir.h"

using media::PhraseModel;

namespace {

// Every group holds the one key found at the gap before "d" in "abcdef", weight 1; UW1 also holds あ with
// weight 12, so that the base is -(13 + 12) / 2 and the gap scores above zero only with all 13 present.
constexpr const char* kFixture = R"({
  "UW1": {"a": 1, "\u3042": 12}, "UW2": {"b": 1}, "UW3": {"c": 1}, "UW4": {"d": 1}, "UW5": {"e": 1},
  "UW6": {"f": 1}, "BW1": {"bc": 1}, "BW2": {"cd": 1}, "BW3": {"de": 1},
  "TW1": {"abc": 1}, "TW2": {"bcd": 1}, "TW3": {"cde": 1}, "TW4": {"def": 1}
})";

std::vector<bool> boundariesOf(const PhraseModel& model, const char* text) {
    return model.boundaries(media::Utf8::decode(text));
}

TEST(PhraseModel, ReadsEveryFeatureGroupAtItsOffset) {
    std::string error;
    auto model = PhraseModel::parse(kFixture, error);
    ASSERT_TRUE(model) << error;
    EXPECT_EQ(model->size(), 14u);
    EXPECT_EQ(boundariesOf(*model, "abcdef"), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(boundariesOf(*model, "abcdeX"), std::vector<bool>(6, false)) << "UW6 and TW4 count";
    EXPECT_EQ(boundariesOf(*model, "Xbcdef"), std::vector<bool>(6, false)) << "UW1 and TW1 count";
    EXPECT_EQ(boundariesOf(*model, "bcdef"), std::vector<bool>(5, false)) << "no feature before the text";
    EXPECT_TRUE(boundariesOf(*model, "").empty());
}

struct Malformed {
    const char* name;
    std::string json;
    const char* reason;
};

class MalformedModel : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedModel, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(PhraseModel::parse(GetParam().json, error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedModel,
    ::testing::Values(Malformed{"empty", "", "expected '{'"},
                      Malformed{"truncated", R"({"UW1": {"a": 1)", "expected"},
                      Malformed{"notAnObject", "[1, 2]", "expected '{'"},
                      Malformed{"textValue", R"({"UW1": {"a": "1"}})", "expected a number"},
                      Malformed{"unknownGroup", R"({"UB1": {"a": 1}})", "unknown feature group 'UB1'"},
                      Malformed{"repeatedGroup", R"({"UW1": {}, "UW1": {}})", "repeated feature group"},
                      Malformed{"textAfter", R"({"UW1": {}} x)", "text after the model"},
                      Malformed{"loneSurrogate", R"({"UW1": {"\ud800": 1}})", "unpaired surrogate"},
                      Malformed{"oversized", std::string(PhraseModel::kMaxBytes + 1, ' '), "over"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhraseModel, AMalformedAssetIsLoggedOnceAndLinesBreakByTheRules) {
    testing_support::AssetDir assets;
    assets.write(std::string(PhraseModel::kAsset), R"({"UW1": {"a": )");
    host::setLogToStderr(false);
    host::Recorder::shared().take();
    EXPECT_FALSE(media::FontCache::shared().phraseModel());
    EXPECT_FALSE(media::FontCache::shared().phraseModel());
    int logged = 0;
    for (const host::Event& e : host::Recorder::shared().take())
        logged += e.kind == "log" &&
                  std::get<std::string>(e.fields.back().second).find("malformed") != std::string::npos;
    host::setLogToStderr(true);
    EXPECT_EQ(logged, 1);
}

}  // namespace
