// The settings screen: a subject reset answered yes or no, the dialog taking every other touch, the music
// row, the link rows and the way back.
#include <set>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "content/SubjectData.h"
#include "platform/engine/Sprite.h"
#include "screens/common/ModalLayer.h"
#include "screens/common/ScreenScale.h"
#include "screens/settings/Setting.h"
#include "screens/top/StartScene.h"
#include "tests/app/AppHarness.h"

namespace {

// Drives the settings screen with scripted taps and checks what they leave behind: stored records,
// recorded events and the nodes on screen. openSettings goes in from the top screen and empties
// the event list, so a later events() call returns just what the test caused. The reset tests fill
// the store with seedEverything, take a snapshot with records(), and pass it with a later one to
// changes(), whose result must equal clearedKeys or be empty. Expected events are written as
// "frame kind:value", so their frame numbers depend on the steps openSettings runs.
class SettingTest : public AppHarness {
protected:
    void openSettings(float width = 1080, float height = 1920) {
        startToTop(width, height);
        run("tap image=btn_setting.png\nwait 1");
        // A failed ASSERT returns from this helper alone, which is also why the helper has to
        // return void.
        ASSERT_NE(setting(), nullptr);
        // Reading the events empties the list. Without this, anything recorded on the way in would
        // turn up in the exact comparisons of the tests.
        events();
    }
    Setting* setting() { return screen<Setting>(); }
    ModalLayer* dialog() {
        // Looks at the direct children alone and tells the dialog by its type. Null means that no
        // dialog is open, which the tests use as a result of its own. The screen must be open,
        // since setting() is not checked.
        for (const auto& child : setting()->children()) {
            if (auto* d = dynamic_cast<ModalLayer*>(child.get()))
                return d;
        }
        return nullptr;
    }
    // Every progress key of every subject set away from its default, and the keys a reset must keep.
    static void seedEverything() {
        auto& s = store::Store::shared();
        SubjectData table;
        for (int k = 1; k <= 4; ++k) {
            for (int n = 1; n <= SubjectData::questionTotal(k); ++n) {
                // Each seeded value differs from the one a reset writes. A key seeded with false
                // or 0 would not show up in changes(), and the comparison with clearedKeys would
                // fail.
                s.setBool(keys::check(k, n), true);
                s.setInt(keys::checkCount(k, n), 3);
                s.setBool(keys::test(k, n), true);
                s.setInt(keys::testCount(k, n), 2);
            }
            for (int c = 1; c <= table.getTitleCount(k); ++c) {
                for (int sec = 1; sec <= table.getSubtitleCount(k, c); ++sec) {
                    s.setInt(keys::checkSection(k, c, sec), 4);
                    s.setInt(keys::testSection(k, c, sec), 5);
                }
            }
            // clearedKeys leaves out the keys from here on. They are seeded so that a reset
            // touching one of them adds an entry to changes() and fails the test.
            s.setFloat(keys::subjectScore(k), 50.0f);
            s.setBool(keys::enterDetail(k), true);
            s.setFloat(keys::scrollPosi(k), -120.0f);
            s.setInt(keys::hideAdvice(k), 1);
        }
        s.setBool(keys::kAppearRecomend1, true);
        s.setBool(keys::kAppearRecomend2, true);
        s.flush();
    }
    // The records a reset of `subject` must write, with the values it writes.
    static std::map<std::string, store::Value> clearedKeys(int subject) {
        std::map<std::string, store::Value> out;
        SubjectData table;
        // These loops have the same bounds as those in seedEverything, so every key listed here
        // has been seeded first.
        for (int n = 1; n <= SubjectData::questionTotal(subject); ++n) {
            out[keys::check(subject, n)] = false;
            out[keys::checkCount(subject, n)] = 0;
            out[keys::test(subject, n)] = false;
            out[keys::testCount(subject, n)] = 0;
        }
        for (int c = 1; c <= table.getTitleCount(subject); ++c) {
            for (int sec = 1; sec <= table.getSubtitleCount(subject, c); ++sec) {
                out[keys::checkSection(subject, c, sec)] = 0;
                out[keys::testSection(subject, c, sec)] = 0;
            }
        }
        return out;
    }
    // Keys whose records differ between two snapshots, with the new values.
    static std::map<std::string, store::Value> changes(
        const std::map<std::string, store::Value, std::less<>>& before,
        const std::map<std::string, store::Value, std::less<>>& after) {
        std::map<std::string, store::Value> out;
        // The first pass finds new and altered keys, the second finds lost ones. With before {a:
        // 3, b: 2} and after {a: 0} the result is {a: 0, b: "<gone>"}.
        for (const auto& [key, value] : after) {
            auto it = before.find(key);
            if (it == before.end() || it->second != value)
                out[key] = value;
        }
        for (const auto& [key, value] : before) {
            if (!after.count(key))
                out[key] = std::string("<gone>");
        }
        return out;
    }
};

// In subject order: the row of subject n is at index n - 1.
const char* const kResetRows[] = {"生物の記録の削除", "物理の記録の削除", "化学の記録の削除",
                                  "地学の記録の削除"};

class ResetTest : public SettingTest, public ::testing::WithParamInterface<int> {};

TEST_P(ResetTest, YesClearsExactlyTheSubjectsRecords) {
    const int subject = GetParam();
    openSettings();
    seedEverything();
    // Taken after the seeding, so that the seeded values are the base and not a change.
    const auto before = records();
    run(std::string("tap text=") + kResetRows[subject - 1]);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(setting()->resetSubject(), subject);
    EXPECT_EQ(changes(before, records()).size(), 0u);  // nothing before the answer
    run("tap image=btn_yes_ja.png\nstep 1");
    EXPECT_EQ(dialog(), nullptr);
    // Equality works both ways: a key the reset misses and a key it should have kept both fail.
    // For subject 2, the seeded records of subjects 1, 3 and 4 must not appear.
    EXPECT_EQ(changes(before, records()), clearedKeys(subject));
    // The list covers both taps. Frame 365 is where the first tap after openSettings takes effect,
    // as in the link and back tests, so the sound belongs to the row and the yes button adds none.
    EXPECT_EQ(lines(events(), {"effect"}), std::vector<std::string>({"365 effect:bubble.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(Subjects, ResetTest, ::testing::Values(1, 2, 3, 4));

class DeclineTest : public SettingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DeclineTest, NoAndCloseChangeNothing) {
    openSettings();
    seedEverything();
    const auto before = records();
    run(std::string("tap text=") + kResetRows[0] + "\ntap image=" + GetParam() + "\nstep 1");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(changes(before, records()).empty());
    EXPECT_NE(setting(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DeclineTest, ::testing::Values("btn_no_ja.png", "btn_modalclose.png"));

TEST_F(SettingTest, TheDialogTakesEveryTouchOutsideItsButtons) {
    openSettings();
    run(std::string("tap text=") + kResetRows[1]);
    ASSERT_NE(dialog(), nullptr);
    // Drops the events of the tap that opened the dialog, so the last check sees the blocked taps
    // alone.
    events();
    const auto before = records();
    // The back button, another reset row, the music row, a link row, the window itself, a corner.
    run("tap image=setting_backBtn_ja.png\ntap text=地学の記録の削除\ntap text=BGM\ntap "
        "text=カリオナ公式サイト\n"
        "tap image=modalwindow.png\ntap 151 1\nwait 1");
    EXPECT_NE(setting(), nullptr);
    EXPECT_NE(dialog(), nullptr);
    // Still 2, from kResetRows[1]. Had the tap on the earth-science row got through, this would be
    // 4.
    EXPECT_EQ(setting()->resetSubject(), 2);
    EXPECT_TRUE(changes(before, records()).empty());
    EXPECT_TRUE(lines(events(), {"effect", "url", "music"}).empty());
}

TEST_F(SettingTest, DialogIsDrawnSmallerBelowOneHundredSixtyPoints) {
    for (auto [width, height, factor] :
         {std::tuple{1080.0f, 1920.0f, 1.0f}, std::tuple{1170.0f, 2532.0f, 0.9f}}) {
        SCOPED_TRACE(width);
        // The app is restarted for each frame size. The framework's own SetUp comes before the
        // first pass and its TearDown after the last, so the calls stay paired.
        TearDown();
        SetUp();
        openSettings(width, height);
        run(std::string("tap text=") + kResetRows[0]);
        auto windows = findAll([](engine::Node& n) {
            auto* s = dynamic_cast<engine::Sprite*>(&n);
            return s && s->imageName() == "modalwindow.png";
        });
        ASSERT_EQ(windows.size(), 1u);
        // The window's scale is measured against the cover scale of the background picture, not of
        // the window picture itself.
        EXPECT_FLOAT_EQ(windows[0]->scale(), coverScale("menuBack.png") * factor);
    }
}

TEST_F(SettingTest, TappingAnywhereOnTheMusicRowFlipsTheFlagAndThePicture) {
    // Stored before the screen is built, so that it opens with the switch showing off.
    SaveData::saveBool(keys::kBgmOff, true);
    openSettings();
    // The cast is unchecked and relies on the first child with this tag being a sprite, which the
    // tag test further down checks with a dynamic_cast.
    auto* toggle = static_cast<engine::Sprite*>(setting()->getChildByTag(Setting::kSwitchTag));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->imageName(), "switch-off.png");
    const float y = toggle->position().y;
    const auto o = director().metrics().visibleOrigin();
    const auto v = director().metrics().visibleSize();
    // Two units inside the left edge, the middle, the switch itself and two units inside the right
    // edge, all at the height of the switch.
    const std::vector<float> xs = {o.x + 2, o.x + v.width / 2, toggle->position().x, o.x + v.width - 2};
    bool off = true;
    for (float x : xs) {
        run("tap " + std::to_string(x) + " " + std::to_string(y));
        // The four taps give false, true, false, true, so each position has to cause exactly one
        // flip.
        off = !off;
        EXPECT_EQ(SaveData::loadBool(keys::kBgmOff), off) << x;
        EXPECT_EQ(toggle->imageName(), off ? "switch-off.png" : "switch-on.png") << x;
    }
    EXPECT_TRUE(lines(events(), {"music", "music-stop"}).empty());  // playing music is left alone
}

struct LinkRow {
    const char* text;
    const char* url;
};

class LinkRowTest : public SettingTest, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(LinkRowTest, OpensThePublishersPage) {
    openSettings();
    run(std::string("tap text=") + GetParam().text);
    EXPECT_EQ(lines(events(), {"url"}), std::vector<std::string>({std::string("365 url:") + GetParam().url}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkRowTest,
    ::testing::Values(LinkRow{"カリオナ公式サイト", "https://lumora.example/"},
                      LinkRow{"エラーの報告",
                              "https://lumora.example/errorReport.html?app=com.brevant.android.Lumora&ver="},
                      LinkRow{"カリオナFacebook ページ", "https://social.lumora.example/lumora-science"}));

TEST_F(SettingTest, TheSwitchIsFoundByItsTagBeforeTheReportRow) {
    openSettings();
    // The cast gives null if a child of another type with tag 5 comes before the switch.
    EXPECT_NE(dynamic_cast<engine::Sprite*>(setting()->getChildByTag(5)), nullptr);
    EXPECT_EQ(setting()->getChildByTag(4)->typeName(), "Menu");  // the earth-science reset row comes first
}

TEST_F(SettingTest, BackStoresFromMenuAndFadesToTheTopScreen) {
    openSettings();
    // One step after the tap is short enough for the fade to be still running when isFading is
    // read below.
    run("tap image=setting_backBtn_ja.png\nstep 1");
    auto* top = screen<StartScene>();
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(director().isFading());
    // The start screen was built as a return: "fromMenu" was 1, is read back to 0, no animation runs.
    EXPECT_FALSE(top->isUpdateScheduled());
    EXPECT_EQ(SaveData::loadInt(keys::kFromMenu), 0);
    // Both events carry the frame of the tap: the start screen begins its music while the fade has
    // yet to run.
    EXPECT_EQ(
        lines(events(), {"effect", "music"}),
        std::vector<std::string>({"365 effect:bubble.mp3", "365 music:Science_app_opening_1.mp3 once"}));
}

}  // namespace
