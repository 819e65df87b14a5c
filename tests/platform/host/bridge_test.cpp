// The host bridge: methods found by class, name and signature together; every call recorded in the
// contract's field order; a missing method does nothing.
#include "platform/host/Bridge.h"

#include <gtest/gtest.h>

#include "platform/host/Recorder.h"

namespace {

// Registers a function under a class, name and signature, calls it through the bridge and reads
// back the events it left in the shared recorder. The signatures use the JNI notation, where (Z)V
// takes a boolean and returns nothing. Two traces are compared: calls_ shows what really ran, the
// recorder shows what was asked for, found or not. The recorder is shared by the whole process, so
// SetUp empties it first.
constexpr const char* kActivity = "org/lumora/app/Lumora";

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Recorder::shared().take();
        bridge_.registerMethod(kActivity, "showAd", "(Z)V", [this](bool arg) { calls_.push_back(arg); });
    }
    host::Bridge bridge_;
    std::vector<bool> calls_;
};

TEST_F(BridgeTest, CallsTheRegisteredMethodAndRecordsIt) {
    EXPECT_TRUE(bridge_.call(kActivity, "showAd", "(Z)V", true));
    EXPECT_TRUE(bridge_.call(kActivity, "showAd", "(Z)V", false));
    EXPECT_EQ(calls_, (std::vector<bool>{true, false}));
    // Taking the events also removes them, so a later take sees only newer calls.
    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "host");
    ASSERT_EQ(events[0].fields.size(), 4u);
    // The order matters as much as the names, because the checks below read the fields by
    // position.
    const char* names[] = {"method", "signature", "arg", "found"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events[0].fields[i].first, names[i]);
    }
    EXPECT_EQ(std::get<std::string>(events[0].fields[0].second), "showAd");
    EXPECT_EQ(std::get<std::string>(events[0].fields[1].second), "(Z)V");
    EXPECT_TRUE(std::get<bool>(events[0].fields[2].second));
    EXPECT_TRUE(std::get<bool>(events[0].fields[3].second));
    EXPECT_FALSE(std::get<bool>(events[1].fields[2].second));
}

TEST_F(BridgeTest, AMethodTheHostLacksDoesNothingButIsRecorded) {
    struct Miss {
        const char* className;
        const char* name;
        const char* signature;
    };
    // Each case differs from the registered method in just one part: the name, the signature or
    // the class.
    for (Miss miss : {Miss{kActivity, "showInterAd", "(Z)V"}, Miss{kActivity, "showAd", "(I)V"},
                      Miss{"org/other/Activity", "showAd", "(Z)V"}}) {
        SCOPED_TRACE(std::string(miss.className) + " " + miss.name + miss.signature);
        EXPECT_FALSE(bridge_.has(miss.className, miss.name, miss.signature));
        EXPECT_FALSE(bridge_.call(miss.className, miss.name, miss.signature, true));
        std::vector<host::Event> events = host::Recorder::shared().take();
        // One event for the two calls above: has leaves no trace, while call records the attempt
        // even when it finds nothing.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(std::get<std::string>(events[0].fields[0].second), miss.name);
        EXPECT_FALSE(std::get<bool>(events[0].fields[3].second));
    }
    EXPECT_TRUE(calls_.empty());
}

TEST_F(BridgeTest, AMethodMayChangeTheRegistryWhileItRuns) {
    bridge_.registerMethod(kActivity, "createInterAd", "(Z)V", [this](bool) {
        // Clearing removes the registration of the function that is running. The next line still
        // uses its captured this, so the bridge must keep the function alive until it returns.
        bridge_.clear();
        calls_.push_back(true);
    });
    EXPECT_TRUE(bridge_.call(kActivity, "createInterAd", "(Z)V", true));
    // The method registered in SetUp is gone as well, and the count below shows that the running
    // one still finished exactly once.
    EXPECT_FALSE(bridge_.has(kActivity, "showAd", "(Z)V"));
    EXPECT_EQ(calls_.size(), 1u);
}

}  // namespace
