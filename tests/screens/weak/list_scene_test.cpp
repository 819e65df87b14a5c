// The weak-point list through the whole app: which questions it lists by their stored flags, what a row's
// check button hands over, its height, its row texts, a missing question file, and the way back.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Keys.h"
#include "content/QuestionFile.h"
#include "content/SaveData.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/files/FileUtils.h"
#include "platform/media/Image.h"
#include "platform/render/FrameRenderer.h"
#include "screens/check_mode/DetailScene.h"
#include "screens/common/MyButton.h"
#include "screens/common/ScreenKit.h"
#include "screens/top/StartScene.h"
#include "screens/weak/ListScene.h"
#include "screens/weak/ListScrollLayer.h"
#include "tests/app/AppHarness.h"

namespace {

namespace fs = std::filesystem;

// A question record of `subject`'s layout: chapter, section, no picture, `text`, four answers, no
// commentary, 20 s, and `id`.
std::string record(int chapter, int section, const std::string& text, int id) {
    // The text goes in unescaped, so a comma in it would shift the fields behind it. record(1, 1,
    // "five", 9) gives 1,1,0,five,a,b,c,d,,0,20,9.
    return std::to_string(chapter) + "," + std::to_string(section) + ",0," + text + ",a,b,c,d,,0,20," +
           std::to_string(id);
}

// Runs the whole app and looks at the list through its node tree. A test stores its flags, and
// swaps the question files if it needs other ones, before it opens the list; rowTags() and
// rowTexts() then read the list's children as they stand.
class ListSceneTest : public AppHarness {
protected:
    void TearDown() override {
        // The harness ends first, while the files it was pointed at still exist; the directory
        // goes afterwards.
        AppHarness::TearDown();
        // remove_all deletes symbolic links without following them, so the built assets behind the
        // links stay. A second call on a directory already gone does nothing, which matters
        // because a test may call TearDown() itself.
        if (!assets_.empty())
            fs::remove_all(assets_);
    }

    // Serves the built assets with the question files replaced: `files` maps a file number to its entries
    // (key to record); a number not in it has no file at all.
    void useQuestionFiles(const std::map<int, std::map<std::string, std::string>>& files) {
        // The process id keeps test processes running side by side out of each other's directory.
        // Tests within one process share the path, so it is emptied before it is filled again.
        assets_ = fs::temp_directory_path() / ("lumora-list-assets-" + std::to_string(::getpid()));
        fs::remove_all(assets_);
        fs::create_directories(assets_ / "data");
        for (const auto& entry : fs::directory_iterator(LUMORA_ASSETS_DIR)) {
            // Everything but "data" is linked instead of copied. A relative link target would be
            // resolved from the link's own directory, so LUMORA_ASSETS_DIR has to be an absolute
            // path.
            if (entry.path().filename() != "data")
                fs::create_directory_symlink(entry.path(), assets_ / entry.path().filename());
        }
        for (const auto& [number, entries] : files) {
            // An entry becomes one line, for example q5="1,1,0,five,a,b,c,d,,0,20,9"; in
            // question1.txt. The stream closes at the end of each pass, so the files are complete
            // before the asset root is switched.
            std::ofstream out(assets_ / "data" / ("question" + std::to_string(number) + ".txt"));
            for (const auto& [key, value] : entries)
                out << key << "=\"" << value << "\";\n";
        }
        // From here on assets are looked up under the temporary root, so this has to run before
        // the list is opened.
        files::FileUtils::shared().setAssetRoot(assets_.string());
    }

    // The app started, the top screen's list button tapped, and the list's fade run through.
    void openList(float width = 1080, float height = 1920) {
        startToTop(width, height);
        tapListButton();
    }
    // Kept apart from openList() for tests that are already on the top screen: they can come back
    // to the list without starting the app again, or clear the event log just before the tap.
    void tapListButton() {
        auto found = findAll([](engine::Node& n) {
            auto* sprite = dynamic_cast<engine::Sprite*>(&n);
            // rfind with position 0 tests for a prefix. The list's own pictures, such as
            // nigateList_back2.png, begin the same way, so the top screen has to be showing when
            // this is called.
            return sprite && sprite->imageName().rfind("nigate", 0) == 0;
        });
        ASSERT_FALSE(found.empty());
        const engine::Rect box = found.front()->worldBoundingBox();
        // The tap goes to the centre of the button's box in scene coordinates, so it follows the
        // button to wherever the frame size puts it.
        run("tap " + std::to_string(box.center().x) + " " + std::to_string(box.center().y) + "\nwait 1");
        ASSERT_NE(screen<ListScene>(), nullptr);
    }
    // "kind:field" of the events' lines without their frames.
    static std::vector<std::string> withoutFrames(const std::vector<std::string>& all) {
        std::vector<std::string> out;
        // Cuts at the first space: "120 host:showAd(true)" becomes "host:showAd(true)", and later
        // spaces stay, as in "music:... once". A line without a space is kept whole, since npos +
        // 1 wraps to 0.
        for (const auto& line : all)
            out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    // Needs the list to be the current screen: screen<ListScene>() is null on another one.
    ListScrollLayer* list() { return screen<ListScene>()->list(); }
    // The check buttons' tags, top to bottom.
    std::vector<int> rowTags() {
        std::vector<int> tags;
        // Nothing is sorted here: the order is that of the children, so comparisons of several
        // tags also check the order in which the rows stand in the list.
        for (const auto& child : list()->children()) {
            if (dynamic_cast<MyButton*>(child.get()))
                tags.push_back(child->tag());
        }
        return tags;
    }
    // The texts of the list's labels in a font, top to bottom.
    std::vector<std::string> rowTexts(engine::Label::Kind kind) {
        std::vector<std::string> texts;
        for (const auto& child : list()->children()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            // A label counts as a row text when its box has a set height; labels of the same font
            // without one are left out.
            if (label && label->kind() == kind && label->dimensions().height > 0)
                texts.push_back(label->text());
        }
        return texts;
    }

private:
    // Stays empty while a test runs on the built assets, and TearDown() then has nothing to
    // delete.
    fs::path assets_;
};

// One question's stored flags and whether the list shows it.
struct FlagCase {
    const char* name;
    // Above 0, `check` alone decides and both test fields are ignored: a question remembered in
    // check mode stays off the list even when its last test was wrong.
    int checkCount;
    bool check;
    // Counts when checkCount is 0: above 0 the question is listed if `test` is false, and with
    // both counts at 0 it is not listed at all.
    int testCount;
    bool test;
    bool listed;
};

class WeakByFlags : public ListSceneTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(WeakByFlags, TheCheckCountDecidesWhichFlagCounts) {
    const FlagCase& c = GetParam();
    SaveData::saveInt(keys::checkCount(3, 42), c.checkCount);
    SaveData::saveBool(keys::check(3, 42), c.check);
    SaveData::saveInt(keys::testCount(3, 42), c.testCount);
    SaveData::saveBool(keys::test(3, 42), c.test);
    openList();
    // The tag is (subject - 1) * 1000 + question number: (3 - 1) * 1000 + 42 = 2042. The flags go
    // by record id, so this also relies on question 42 of the third file having the id 42.
    EXPECT_EQ(rowTags(), c.listed ? std::vector<int>{2042} : std::vector<int>{});
    EXPECT_EQ(list()->getQuestionCount(), c.listed ? 1 : 0);
}

// A flag alone cannot tell a wrong answer from a question never shown: testedOnlyWrong and
// neverShown both store false twice and differ just in the test count.
INSTANTIATE_TEST_SUITE_P(Table, WeakByFlags,
                         ::testing::Values(FlagCase{"checkedNotRemembered", 1, false, 0, false, true},
                                           FlagCase{"checkedRememberedTestWrong", 2, true, 3, false, false},
                                           FlagCase{"checkedNotRememberedTestRight", 1, false, 1, true, true},
                                           FlagCase{"testedOnlyWrong", 0, false, 1, false, true},
                                           FlagCase{"testedOnlyRight", 0, false, 4, true, false},
                                           FlagCase{"rememberedFlagWithoutCheckCountTestWrong", 0, true, 1,
                                                    false, true},
                                           FlagCase{"neverShown", 0, false, 0, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListSceneTest, ATestedQuestionGoesOnceAnsweredRight) {
    SaveData::saveInt(keys::testCount(2, 7), 1);
    SaveData::saveBool(keys::test(2, 7), false);
    openList();
    EXPECT_EQ(rowTags(), std::vector<int>{1007});
    // The flags change while the old list is still on screen; the new state is expected once the
    // list has been left and opened again.
    SaveData::saveInt(keys::testCount(2, 7), 2);
    SaveData::saveBool(keys::test(2, 7), true);
    run("tap image=btn_back2.png\nwait 1");
    ASSERT_NE(screen<StartScene>(), nullptr);
    tapListButton();
    EXPECT_EQ(rowTags(), std::vector<int>{});
}

TEST_F(ListSceneTest, FlagsAreReadByTheRecordIdAndTagsCarryTheQuestionNumber) {
    // q5 has the id 9, q6 the id 10: what the flags under 5 and 6 say must not count.
    useQuestionFiles({{1, {{"q5", record(1, 1, "five", 9)}, {"q6", record(1, 1, "six", 10)}}}});
    // Makes q5 weak through its id 9: the test count is 1 and no test flag is stored, which counts
    // as wrong.
    SaveData::saveInt(keys::testCount(1, 9), 1);
    // A remembered check under 5 would take q5 off the list if flags were looked up by question
    // number.
    SaveData::saveInt(keys::checkCount(1, 5), 1);
    SaveData::saveBool(keys::check(1, 5), true);
    // q6 is remembered under its id 10 and must stay off the list. The test count stored under 6
    // below would put it there if the number were used.
    SaveData::saveInt(keys::checkCount(1, 10), 1);
    SaveData::saveBool(keys::check(1, 10), true);
    SaveData::saveInt(keys::testCount(1, 6), 1);
    openList();
    EXPECT_EQ(rowTags(), std::vector<int>{5});
    EXPECT_EQ(rowTexts(engine::Label::Kind::SystemFont), std::vector<std::string>{"five"});
}

// A weak question tapped in the list and what its check button stores for check mode.
struct SelectionCase {
    const char* name;
    int subject;
    // The question's number within its subject, not within its section.
    int question;
    // Counted from 0: biology's question 16 still belongs to section index 0, and question 17
    // opens index 1.
    int sectionIndex;
};

class RowSelection : public ListSceneTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RowSelection, StoresTheSectionIndexOfTheQuestionsOwnSection) {
    const SelectionCase& c = GetParam();
    SaveData::saveInt(keys::testCount(c.subject, c.question), 1);
    openList();
    const int tag = (c.subject - 1) * 1000 + c.question;
    ASSERT_EQ(rowTags(), std::vector<int>{tag});
    // The row brought to the middle of the screen first.
    auto* inner = screen<ListScene>()->scrollView()->innerContainer();
    // Shifts the container by the distance from the row's centre to y = 160. A row centred at -400
    // moves up by 560 and ends at 160, where the tap can reach it; this holds as long as the list
    // moves one to one with its container.
    inner->setPositionY(inner->position().y + 160 -
                        list()->getChildByTag(tag)->worldBoundingBox().center().y);
    run("step 1");
    // Empties the event log, so that the comparison below sees just what the tap caused.
    events();
    run("tap tag=" + std::to_string(tag));
    EXPECT_EQ(SaveData::loadInt(keys::kSelectSubject), c.subject);
    // Despite its name, this key holds the section index; the question number is stored under
    // kSelectNum.
    EXPECT_EQ(SaveData::loadInt(keys::kSelectQuestion), c.sectionIndex);
    EXPECT_EQ(SaveData::loadInt(keys::kSelectNum), c.question);
    // Check mode is built by the handler and shows its banner at once; it takes over after the fade.
    EXPECT_EQ(withoutFrames(lines(events(), {"host", "effect"})),
              (std::vector<std::string>{"host:showAd(false)", "host:showAd(true)"}));
    run("wait 1");
    EXPECT_NE(screen<DetailScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, RowSelection,
                         ::testing::Values(SelectionCase{"lastOfTheFirstSection", 1, 16, 0},
                                           SelectionCase{"firstOfTheSecondSection", 1, 17, 1},
                                           SelectionCase{"lastOfBiology", 1, 176, 14},
                                           SelectionCase{"physicsSecondSection", 2, 13, 1},
                                           SelectionCase{"lastOfEarthScience", 4, 167, 11}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListSceneTest, ADragStartingOnARowScrollsWithoutOpeningIt) {
    // Twenty rows make the list long enough to scroll by the distance dragged.
    for (int n = 1; n <= 20; ++n)
        SaveData::saveInt(keys::testCount(1, n), 1);
    openList();
    const engine::Rect box = list()->getChildByTag(1)->worldBoundingBox();
    const float y0 = screen<ListScene>()->scrollView()->innerContainer()->position().y;
    run("drag " + std::to_string(box.center().x) + " " + std::to_string(box.center().y) + " " +
        std::to_string(box.center().x) + " " + std::to_string(box.center().y + 60) + " 6\nwait 1");
    // The drag is 60 points long; one point of slack is left for rounding.
    EXPECT_GT(screen<ListScene>()->scrollView()->innerContainer()->position().y, y0 + 59);
    // The check button under the finger would have stored 1 here; 0 is what an unset key reads as.
    EXPECT_EQ(SaveData::loadInt(keys::kSelectNum), 0);
}

TEST_F(ListSceneTest, FewerThanFourRowsKeepTheHeightOfFour) {
    // Ends the running app and starts a fresh one for each count, so no flags carry over. The
    // framework's own SetUp() comes before the first call and its TearDown() after the last, which
    // keeps the calls in pairs.
    auto heightWith = [this](int rows) {
        TearDown();
        SetUp();
        // One weak question per subject in turn: a subject without any shows a row saying so.
        for (int n = 0; n < rows; ++n)
            SaveData::saveInt(keys::testCount(n % 4 + 1, n / 4 + 1), 1);
        openList();
        return screen<ListScene>()->scrollView()->innerContainerSize().height;
    };
    const float four = heightWith(4);
    // Without weak questions the four subjects each show their row saying so, which makes four
    // rows. One weak question leaves three such rows beside it, and three leave one, so the sum
    // stays four.
    EXPECT_EQ(heightWith(0), four);
    EXPECT_EQ(heightWith(1), four);
    EXPECT_EQ(heightWith(3), four);
    // The fifth weak question (n = 4) is question 2 of subject 1, whose first is already listed,
    // so it adds a row instead of replacing one.
    EXPECT_GT(heightWith(5), four + 37);
}

// A frame size and a number of weak rows spread over the four subjects.
struct EndCase {
    const char* name;
    float width, height;
    int rows;
};

class ListEnd : public ListSceneTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ListEnd, TheLastSubjectScrollsClearOfTheBanner) {
    const EndCase& c = GetParam();
    for (int n = 0; n < c.rows; ++n)
        SaveData::saveInt(keys::testCount(n % 4 + 1, n / 4 + 1), 1);
    openList(c.width, c.height);
    ASSERT_EQ(list()->getQuestionCount(), c.rows);
    // As far down as the list goes: its lower edge on the view's.
    screen<ListScene>()->scrollView()->innerContainer()->setPositionY(0);
    run("step 1");
    // The two minima start far above the frame, so the first matching sprite replaces them.
    // bannerTop starts at 0, and the expectation after the loop fails if no backdrop was found.
    float bannerTop = 0, lowestRow = 1e9f, lowestFooter = 1e9f;
    for (auto* node : findAll([](engine::Node& n) { return dynamic_cast<engine::Sprite*>(&n) != nullptr; })) {
        // The filter lets just sprites through, so the static_cast holds.
        const auto& image = static_cast<engine::Sprite*>(node)->imageName();
        const engine::Rect box = node->worldBoundingBox();
        if (image == "images/blackBg.png")
            bannerTop = std::max(bannerTop, box.maxY());
        if (image == "nigateList_back2.png")
            lowestRow = std::min(lowestRow, box.minY());
        if (image == "nigateList_back3.png")
            lowestFooter = std::min(lowestFooter, box.minY());
    }
    EXPECT_GT(bannerTop, 0);
    // The footer may touch the banner's top edge; a weak question's card has to end above it.
    EXPECT_GE(lowestFooter, bannerTop);
    if (c.rows > 0) {
        EXPECT_GT(lowestRow, bannerTop);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListEnd,
    ::testing::Values(EndCase{"phoneEmpty", 1080, 1920, 0}, EndCase{"phoneThree", 1080, 1920, 3},
                      EndCase{"phoneTwelve", 1080, 1920, 12}, EndCase{"tallPhoneTwelve", 1170, 2532, 12},
                      EndCase{"tabletThree", 1536, 2048, 3}, EndCase{"tabletFive", 1536, 2048, 5},
                      EndCase{"tabletSixty", 1536, 2048, 60}),
    [](const auto& p) { return std::string(p.param.name); });

// A frame size for the row fit.
struct FrameCase {
    const char* name;
    float width, height;
};

class RowFit : public ListSceneTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    static constexpr float kCardEdge = 2;
    // The x range, in scene coordinates, that `row`'s picture paints at height `y` of the scene.
    static std::pair<float, float> paintedSpan(const engine::Sprite& row, float y) {
        // Measures the card by its pixels, because the sprite's box also covers the picture's
        // transparent margin. The picture has to be loaded, and is taken to be neither turned nor
        // mirrored.
        const media::Image& image = *row.image();
        const media::Image::Pixels& px = image.pixels();
        const engine::Rect box = row.worldBoundingBox();
        // Scene y grows upwards and pixel rows count downwards, so the distance is taken from the
        // top. With a box from 100 to 150 and a picture 200 pixels high, y = 140 gives 10 / 50 *
        // 200 = row 40. The bottom edge would give 200, which the clamp brings back to 199.
        const int py =
            std::clamp(static_cast<int>((box.maxY() - y) / box.size.height * px.height), 0, px.height - 1);
        // If no pixel passes, these values give a span whose left end lies right of its right end,
        // and the checks on the card's edges fail.
        int first = px.width, last = -1;
        for (int x = 0; x < px.width; ++x) {
            // Byte 3 of a pixel is its alpha. Pixels up to about half opaque, such as a soft edge,
            // do not count as card. Gaps between the first and last painted pixel are not noticed.
            if (px.rgba[(static_cast<std::size_t>(py) * px.width + x) * 4 + 3] > 128) {
                first = std::min(first, x);
                last = x;
            }
        }
        const float perPixel = box.size.width / static_cast<float>(px.width);
        // last + 1 is the right edge of the last painted pixel. With 400 pixels over 200 points,
        // pixels 10 to 389 span 5 to 195 points from the box's left edge.
        return {box.minX() + first * perPixel, box.minX() + (last + 1) * perPixel};
    }
};

TEST_P(RowFit, EveryCheckButtonLiesInsideItsCardOnScreenAndClearOfItsText) {
    const FrameCase& c = GetParam();
    // Six weak questions for each of the four subjects, so no subject falls back to the row saying
    // it has none.
    for (int n = 0; n < 24; ++n)
        SaveData::saveInt(keys::testCount(n % 4 + 1, n / 4 + 1), 1);
    openList(c.width, c.height);
    const auto [origin, visible] = kit::visibleArea();
    // The three lists are filled in child order and matched by index: entry k of each has to
    // belong to the same row. The size checks and the test that the card contains the button's
    // centre guard this pairing.
    std::vector<const engine::Sprite*> rows;
    std::vector<const engine::Label*> texts;
    std::vector<const MyButton*> buttons;
    for (const auto& child : list()->children()) {
        if (auto* row = dynamic_cast<engine::Sprite*>(child.get());
            row && row->imageName() == "nigateList_back2.png")
            rows.push_back(row);
        if (auto* label = dynamic_cast<engine::Label*>(child.get());
            label && label->kind() == engine::Label::Kind::SystemFont)
            texts.push_back(label);
        if (auto* button = dynamic_cast<MyButton*>(child.get()))
            buttons.push_back(button);
    }
    ASSERT_EQ(rows.size(), 24u);
    ASSERT_EQ(texts.size(), 24u);
    ASSERT_EQ(buttons.size(), 24u);
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const engine::Rect button = buttons[k]->worldBoundingBox();
        const engine::Rect row = rows[k]->worldBoundingBox();
        ASSERT_TRUE(row.contains(button.center()));
        // The span is taken at the height of the button's centre, as a card with rounded corners
        // is narrower near its top and bottom.
        const auto [cardLeft, cardRight] = paintedSpan(*rows[k], button.center().y);
        // Clear of the card's edge, which is about 2 points wide.
        EXPECT_LT(button.maxX() + kCardEdge, cardRight);
        EXPECT_GT(button.minX() - kCardEdge, cardLeft);
        EXPECT_GE(button.minX(), origin.x);
        EXPECT_LE(button.maxX(), origin.x + visible.width);
        const engine::Rect text = texts[k]->worldBoundingBox();
        EXPECT_GT(text.minX(), cardLeft);
        EXPECT_LT(text.maxX(), button.minX());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RowFit,
                         ::testing::Values(FrameCase{"phone", 1080, 1920}, FrameCase{"tallPhone", 1170, 2532},
                                           FrameCase{"tablet", 1536, 2048}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ListSceneTest, AFrameDrawsTheRowsOnScreenAndNotTheRestOfTheList) {
    for (int n = 1; n <= 60; ++n)
        SaveData::saveInt(keys::testCount(1, n), 1);
    openList();
    // The question texts of the frame's draw list, by their layouts.
    auto drawnTexts = [this] {
        engine::DrawList items;
        render::FrameRenderer::collect(director(), items);
        std::vector<std::string> texts;
        for (const auto& child : list()->children()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (!label || label->kind() != engine::Label::Kind::SystemFont)
                continue;
            for (const auto& item : items.items()) {
                // A run is matched to its label by the address of the layout, so rows with equal
                // texts are still told apart. A label drawn in several runs would be counted once
                // for each.
                const auto* run = std::get_if<engine::GlyphRun>(&item);
                if (run && run->layout == &label->layout())
                    texts.push_back(label->text());
            }
        }
        return texts;
    };
    const auto all = rowTexts(engine::Label::Kind::SystemFont);
    ASSERT_EQ(all.size(), 60u);
    const auto atTop = drawnTexts();
    EXPECT_LT(atTop.size(), 15u);
    ASSERT_FALSE(atTop.empty());
    EXPECT_EQ(atTop.front(), all.front());
    // Brings the list to its lower end; the step after it lets a frame pass before the draw list
    // is collected again.
    screen<ListScene>()->scrollView()->innerContainer()->setPositionY(0);
    run("step 1");
    const auto atEnd = drawnTexts();
    EXPECT_LT(atEnd.size(), 15u);
    ASSERT_FALSE(atEnd.empty());
    EXPECT_EQ(atEnd.back(), all.back());
}

TEST_F(ListSceneTest, QuestionTextsAreCutAtTheLastWholeCharacterWithin117Bytes) {
    const std::string exact(117, 'a');
    // One byte over the limit: 117 letters stay and the ellipsis is added on top of them, not
    // counted within the 117.
    const std::string over(118, 'b');
    // あ takes three bytes in UTF-8, bytes 116 to 118 here. Cutting after byte 117 would split it,
    // so the text ends after the 115 letters.
    const std::string straddling = std::string(115, 'c') + "あ";  // its 117th byte is inside あ
    useQuestionFiles({{1,
                       {{"q1", record(1, 1, exact, 1)},
                        {"q2", record(1, 1, over, 2)},
                        {"q3", record(1, 1, straddling, 3)}}}});
    for (int n = 1; n <= 3; ++n)
        SaveData::saveInt(keys::testCount(1, n), 1);
    openList();
    EXPECT_EQ(rowTexts(engine::Label::Kind::SystemFont),
              (std::vector<std::string>{exact, std::string(117, 'b') + "…", std::string(115, 'c') + "…"}));
}

TEST_F(ListSceneTest, ASubjectWithoutItsQuestionFileShowsNoRows) {
    // The shipped files of biology, chemistry and earth science, and none for physics.
    auto entries = [](int number) {
        // Reads a shipped file through the app's own reader and keeps its entries as key and
        // record, the form useQuestionFiles() writes out again.
        const auto table = DataList(number);
        return std::map<std::string, std::string>(table.begin(), table.end());
    };
    // The arguments are evaluated before the function body runs, so the three files are read from
    // the current asset root before it is switched to the new one.
    useQuestionFiles({{1, entries(1)}, {3, entries(3)}, {4, entries(4)}});
    SaveData::saveInt(keys::testCount(1, 1), 1);
    SaveData::saveInt(keys::testCount(2, 1), 1);
    SaveData::saveInt(keys::testCount(2, 50), 1);
    SaveData::saveInt(keys::testCount(4, 9), 1);
    openList();
    // Question 9 of subject 4 has the tag (4 - 1) * 1000 + 9 = 3009. The two physics questions
    // have weak flags but no file to take their records from.
    EXPECT_EQ(rowTags(), (std::vector<int>{1, 3009}));
    EXPECT_EQ(list()->weakCount(2), 0);
    const auto headers = findAll([](engine::Node& n) {
        auto* sprite = dynamic_cast<engine::Sprite*>(&n);
        return sprite && sprite->imageName() == "nigateList_back1.png";
    });
    // The header of the subject without a file is still shown.
    EXPECT_EQ(headers.size(), 4u);
}

TEST_F(ListSceneTest, EnteringShowsTheBannerAndBackLeavesForTheTop) {
    startToTop();
    // Drops what starting the app logged, so the next comparison begins with the tap on the list
    // button.
    events();
    tapListButton();
    EXPECT_EQ(withoutFrames(lines(events(), {"host", "effect"})),
              (std::vector<std::string>{"effect:bubble.mp3", "host:showAd(true)"}));
    run("tap image=btn_back2.png");
    // The top screen is built at once and, told by "fromMenu" that this is a return, plays its music.
    EXPECT_EQ(withoutFrames(lines(events(), {"host", "effect", "music"})),
              (std::vector<std::string>{"host:showAd(false)", "effect:bubble.mp3",
                                        "music:Science_app_opening_1.mp3 once"}));
    run("wait 1");
    EXPECT_NE(screen<StartScene>(), nullptr);
}

}  // namespace

// A subject without weak points says so in a row of its own under its header; one with some does not.
TEST_F(ListSceneTest, ASubjectWithoutWeakPointsSaysSo) {
    // Gives physics its one weak question, so the other three subjects have none.
    SaveData::saveInt(keys::testCount(2, 1), 1);
    openList();
    std::vector<float> said;
    for (auto* n : findAll([](engine::Node& n) {
             auto* label = dynamic_cast<engine::Label*>(&n);
             return label != nullptr && label->text() == ListScrollLayer::kNoWeakPoints;
         }))
        said.push_back(n->worldBoundingBox().center().y);
    ASSERT_EQ(said.size(), 3u);  // biology, chemistry and earth science, from the top
    // Scene y grows upwards, so falling values mean that the rows were found from top to bottom.
    EXPECT_GT(said[0], said[1]);
    EXPECT_GT(said[1], said[2]);
    // Three rows saying so and the one physics question: rows without a question count as shown
    // too.
    EXPECT_EQ(list()->shownRows(), 4);
}
