// Open-URL: every request recorded, only addresses with a scheme and no control characters handed on, and
// the program opener passing the address as one argument with no shell.
#include "platform/host/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/host/Log.h"
#include "platform/host/ProgramOpener.h"
#include "platform/host/Recorder.h"
#include "tests/platform/store/TempDir.h"

namespace {

struct Address {
    const char* url;
    bool safe;
};

class UrlSafetyTest : public ::testing::TestWithParam<Address> {};

TEST_P(UrlSafetyTest, OnlySafeAddressesReachTheOpener) {
    host::setLogToStderr(false);
    host::Recorder::shared().take();
    std::vector<std::string> opened;
    host::UrlOpener opener;
    opener.setOpener([&](const std::string& url) { opened.push_back(url); });
    EXPECT_EQ(opener.open(GetParam().url), GetParam().safe);
    EXPECT_EQ(opened.size(), GetParam().safe ? 1u : 0u);
    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, "url");
    EXPECT_EQ(std::get<std::string>(events[0].fields.at(0).second), GetParam().url);
    host::setLogToStderr(true);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlSafetyTest,
                         ::testing::Values(Address{"https://example.com/errorReport.html?app=a.b&ver=", true},
                                           Address{"market://details?id=org.lumora", true},
                                           Address{"mailto:info@example.com", true}, Address{"", false},
                                           Address{"-x https://a", false}, Address{"example.com/page", false},
                                           Address{"https://a.com/\nrm -rf", false},
                                           Address{"https://a.com/ b", false}, Address{"1http://a", false}));

TEST(ProgramOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    testing_support::TempDir dir;
    // "touch" creates a file named exactly by its argument; a shell would have split it into "a", "b" and a
    // second command.
    std::string odd = dir / "a b;touch x";
    host::ProgramOpener opener("touch");
    ASSERT_TRUE(opener.open(odd));
    for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

TEST(ProgramOpener, AMissingProgramIsReported) {
    host::setLogToStderr(false);
    host::ProgramOpener opener("no-such-opener-program");
    EXPECT_FALSE(opener.open("https://example.com"));
    host::setLogToStderr(true);
}

}  // namespace
