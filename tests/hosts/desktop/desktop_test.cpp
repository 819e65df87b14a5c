// The desktop host's command line and records folder, and its advertisement placeholders on the bridge.
#include <gtest/gtest.h>

#include <cstdlib>

#include "hosts/desktop/AdPlaceholder.h"
#include "hosts/desktop/DesktopOptions.h"
#include "platform/host/Bridge.h"
#include "screens/common/NativeLauncher.h"

using desktop::DesktopOptions;

namespace {

// Checks which command lines the desktop host takes, where it puts its records, and how bridge
// calls change the advertisement placeholders. The parsing tests go through this helper, which
// gives an empty optional on refusal and hands the message out only when asked. The other tests
// touch state shared by the process, the environment and the bridge, and put it in order around
// themselves.
std::optional<DesktopOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = DesktopOptions::parse(args, e);
    if (error != nullptr)
        *error = e;
    return o;
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable is changed, since setenv and unsetenv may
        // invalidate the pointer getenv gave.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Kept as a pointer and used again in the destructor, so the name must outlive the object, as
    // a literal does.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to nothing; old_ is empty in both cases.
    bool had_ = false;
};

}  // namespace

TEST(DesktopOptions, DefaultsToAPhoneSizedFrame) {
    auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 540);
    EXPECT_EQ(o->frameHeight, 960);
    EXPECT_TRUE(o->screenshot.empty());
    EXPECT_FALSE(o->firstFrame);
}

TEST(DesktopOptions, ReadsEveryOption) {
    // The frame size and the first-frame flag differ from the defaults, so an ignored option would
    // show.
    auto o = parse({"--frame", "720x1280", "--data-dir", "d", "--assets", "a", "--screenshot", "s.png",
                    "--frames", "30", "--first-frame"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 720);
    EXPECT_EQ(o->frameHeight, 1280);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_TRUE(o->firstFrame);
}

class DesktopBadOption : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(DesktopBadOption, IsRefusedWithAMessage) {
    std::string error;
    EXPECT_FALSE(parse(GetParam(), &error));
    EXPECT_FALSE(error.empty());
}

// Each case is a whole argument list: a value missing, a size with one or three parts, too small
// or too large, a count that is zero or no number, an empty folder, an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopBadOption,
    ::testing::Values(std::vector<std::string>{"--frame"}, std::vector<std::string>{"--frame", "540"},
                      std::vector<std::string>{"--frame", "x960"},
                      std::vector<std::string>{"--frame", "540x960x2"},
                      std::vector<std::string>{"--frame", "8x8"},
                      std::vector<std::string>{"--frame", "99999x960"},
                      std::vector<std::string>{"--frames", "0"}, std::vector<std::string>{"--frames", "ten"},
                      std::vector<std::string>{"--data-dir", ""}, std::vector<std::string>{"--window"}));

TEST(DesktopOptions, RecordsFolderFollowsTheDataHomeRules) {
    // Built before the environment is changed, so dataFolder must read the variables on each call.
    DesktopOptions o;
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/home");
        EnvVar home("HOME", "/home/learner");
        EXPECT_EQ(o.dataFolder(), "/data/home/lumora");
        // A folder given by option beats the environment and is used as it stands, with no
        // subfolder added.
        o.dataDir = "given";
        EXPECT_EQ(o.dataFolder(), "given");
        o.dataDir.clear();
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvVar home("HOME", "/home/learner");
        EXPECT_EQ(o.dataFolder(), "/home/learner/.local/share/lumora");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", nullptr);
        EXPECT_EQ(o.dataFolder(), "");
    }
}

TEST(DesktopAds, BridgeMethodsToggleThePlaceholders) {
    auto& bridge = host::Bridge::shared();
    // The bridge is shared by the process, so methods registered earlier are dropped first.
    bridge.clear();
    desktop::AdPlaceholder ads;
    ads.install();
    const char* cls = NativeLauncher::kActivityClass;
    for (const char* m : {"showAd", "showNewAd", "createInterAd", "showInterAd"})
        EXPECT_TRUE(bridge.has(cls, m, "(Z)V")) << m;
    unsigned g = ads.generation();
    bridge.call(cls, "showAd", "(Z)V", true);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_FALSE(ads.centreShown());
    bridge.call(cls, "showAd", "(Z)V", true);
    // Two identical calls raise the generation once, from g to g + 1.
    EXPECT_EQ(ads.generation(), g + 1) << "showing it again changes nothing";
    bridge.call(cls, "showNewAd", "(Z)V", true);
    bridge.call(cls, "showAd", "(Z)V", false);
    bridge.call(cls, "showInterAd", "(Z)V", true);
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_TRUE(ads.centreShown());
    // The bridge outlives this local object, so its methods are removed before the test ends.
    ads.uninstall();
    EXPECT_FALSE(bridge.has(cls, "showAd", "(Z)V"));
}
