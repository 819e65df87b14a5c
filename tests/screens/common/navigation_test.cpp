// The navigation table: a present destination replaces the scene with the standard fade; an absent one
// leaves the running screen in place after every step of its button, with one log line.
#include "screens/common/Navigation.h"
#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Layer.h"
#include "screens/common/SceneFactory.h"
#include "screens/top/StartScene.h"
#include "tests/app/AppHarness.h"

namespace {

// Checks a destination table in two ways. A table built in the test is asked directly through has
// and make, first without an entry, then with one, then with an emptied one. The shared table is
// changed after the app has reached the top screen, and a tap on a subject button shows what that
// entry leads to. Marker is a bare layer with no content, put in the menu's place to show that the
// scene came from the table's entry.
class Marker : public engine::Layer {
public:
    bool init() { return engine::Layer::init(); }
    std::string typeName() const override { return "Marker"; }
};

class NavigationTest : public AppHarness {};

TEST_F(NavigationTest, TheTableMakesOnlyWhatItHas) {
    Navigation table;
    EXPECT_FALSE(table.has(Destination::Check));
    // Empties the recorder so that the single log line counted below can come only from make.
    host::Recorder::shared().take();
    EXPECT_EQ(table.make(Destination::Check), nullptr);
    auto logged = lines(events(), {"log"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "0 log:the check screen is not part of this build yet");

    table.set(Destination::Check, &sceneWith<Marker>);
    EXPECT_TRUE(table.has(Destination::Check));
    EXPECT_NE(table.make(Destination::Check), nullptr);
    // An empty function counts as no entry: has must turn false again although the destination was
    // set before.
    table.set(Destination::Check, {});
    EXPECT_FALSE(table.has(Destination::Check));
}

TEST_F(NavigationTest, AnAbsentDestinationKeepsTheScreenAfterEveryStepOfTheButton) {
    startToTop();
    Navigation::shared().set(Destination::Menu, {});
    events();
    // The second of waiting gives a wrongly started fade time to finish before the screen is
    // checked.
    run("tap tag=100\nwait 1");
    ASSERT_NE(screen<StartScene>(), nullptr);
    // Tag 100 is subject 1's button (99 + subject); its choice is stored even though no screen
    // follows.
    EXPECT_EQ(SaveData::loadInt(keys::kSelectSubject), 1);
    const auto all = events();
    const auto sounds = lines(all, {"effect", "music-stop"});
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NE(sounds[0].find("effect:bubble.mp3"), std::string::npos);
    EXPECT_NE(sounds[1].find("music-stop:"), std::string::npos);
    int absent = 0;
    for (const auto& line : lines(all, {"log"}))
        absent += line.find("the menu screen is not part of this build yet") != std::string::npos;
    EXPECT_EQ(absent, 1);
}

TEST_F(NavigationTest, APresentDestinationFadesToItsNewScene) {
    startToTop();
    Navigation::shared().set(Destination::Menu, &sceneWith<Marker>);
    run("tap tag=101");
    run("step 30");
    EXPECT_NE(screen<Marker>(), nullptr);
}

}  // namespace
