// What the screens announce to screen readers: a check card's question as it is laid out, a test answer's
// judgement with the correct answer named, and the result of a run.
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/AccessTree.h"
#include "platform/host/Random.h"
#include "tests/app/KeyPlay.h"

namespace {

// Opens a check or test section from the top screen and reads what was announced to screen readers
// on the way. Taking the announcements also empties them, so openSection discards earlier ones
// just before its last press, and a test takes again after each step it judges. Draws are seeded
// once the top screen is up and unseeded in TearDown, as the generator is shared.
class Announcements : public KeyPlay {
protected:
    void TearDown() override {
        host::Random::shared().unseed();
        KeyPlay::TearDown();
    }
    void openSection(const std::string& button) {
        startToTop();
        host::Random::shared().seed(3);
        press(true, "生物");
        run("wait 1");
        // The parameter hides the inherited button(), hence this->. Pressing an absent button
        // fails the test, so the advice is closed only when shown.
        if (this->button("アドバイスをとじる") != nullptr)
            press(true, "アドバイスをとじる");
        run("wait 0.5");
        director().takeAnnouncements();
        press(true, button);
        run("wait 1.5");
    }
    // Every text the mirror would show now.
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& item : engine::AccessTree::build(director()))
            if (item.kind == engine::AccessItem::Kind::Text)
                out.push_back(item.name);
        return out;
    }
};

TEST_F(Announcements, ACheckCardAnnouncesItsQuestionAsShown) {
    openSection("生物の1-1をチェック");
    const auto said = director().takeAnnouncements();
    ASSERT_EQ(said.size(), 1u);
    const auto shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), said[0]), shown.end()) << said[0];
    run("wait 1\nkey Space\nwait 1.5");
    const auto next = director().takeAnnouncements();
    ASSERT_EQ(next.size(), 1u);
    EXPECT_NE(next[0], said[0]) << "the next card's question";
}

TEST_F(Announcements, ATestAnswerIsJudgedAloudWithTheCorrectAnswerAndTheRunEndsWithItsResult) {
    openSection("生物の1-1をテスト");
    run("wait 3.5");
    director().takeAnnouncements();
    std::vector<std::string> answers;
    for (int slot = 1; slot <= 4; ++slot)
        answers.push_back(engine::AccessTree::nameOf(*slotButton(slot)));
    run("key 4\nwait 0.2");
    const auto judged = director().takeAnnouncements();
    ASSERT_EQ(judged.size(), 1u);
    std::smatch m;
    // The regex runs only when the text is not 正解, so m[1], the answer named after 正解は, is read
    // only in that case below.
    ASSERT_TRUE(judged[0] == "正解" || std::regex_match(judged[0], m, std::regex("不正解。正解は (.+)")))
        << judged[0];
    if (judged[0] != "正解") {
        EXPECT_NE(std::find(answers.begin(), answers.end(), m[1].str()), answers.end()) << judged[0];
    }
    // The cap of 60 rounds keeps a run that does not end from looping forever. Judgements pile up
    // meanwhile, so only the last announcement is compared; 10問中3問正解 would match.
    for (int q = 0; q < 60 && button("もう一度チャレンジ") == nullptr; ++q)
        run("wait 1.2\nkey 1");
    run("wait 1");
    const auto end = director().takeAnnouncements();
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(std::regex_match(end.back(), std::regex("\\d+問中\\d+問正解"))) << end.back();
}

}  // namespace
