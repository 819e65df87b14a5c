// The log line format on standard error, its switch, and the "log" events the recorder keeps.
#include "platform/host/Log.h"

#include <gtest/gtest.h>

#include "platform/host/Recorder.h"

namespace {

// Each call is checked twice, as a line on standard error and as an event. logf takes no level
// here, and its line comes out as "debug".
TEST(Log, WritesLevelTagAndTextToStderrAndToTheRecorder) {
    // The recorder is shared by the whole process. Draining it first keeps earlier tests' events
    // out of the count below.
    host::Recorder::shared().take();
    ::testing::internal::CaptureStderr();
    host::log(host::LogLevel::Warn, "store", "damaged record");
    host::logf("main", "framezsize %f", 1920.0);
    std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "[warn] store: damaged record\n[debug] main: framezsize 1920.000000\n");
    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, "log");
    ASSERT_EQ(events[1].fields.size(), 2u);
    EXPECT_EQ(events[1].fields[0].first, "tag");
    EXPECT_EQ(std::get<std::string>(events[1].fields[0].second), "main");
    EXPECT_EQ(events[1].fields[1].first, "text");
    EXPECT_EQ(std::get<std::string>(events[1].fields[1].second), "framezsize 1920.000000");
}

TEST(Log, SilencedStderrStillRecordsLongFormattedLines) {
    host::Recorder::shared().take();
    host::setLogToStderr(false);
    ::testing::internal::CaptureStderr();
    // A fixed formatting buffer shorter than 5003 characters would cut the text and fail the
    // comparison below.
    std::string longText(5000, 'x');
    host::logf("t", "%s|%d", longText.c_str(), 42);
    std::string printed = ::testing::internal::GetCapturedStderr();
    // Switched back before the ASSERT, which returns early when it fails and would leave later
    // tests silenced.
    host::setLogToStderr(true);
    EXPECT_EQ(printed, "");
    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(events[0].fields[1].second), longText + "|42");
}

TEST(Recorder, StampsTheFrameAndHandsEventsOutOnce) {
    host::Recorder& recorder = host::Recorder::shared();
    recorder.take();
    std::int64_t frame = 0;
    // The source holds a reference to the local frame and is asked at record time, so "a" gets 0
    // and "b" gets 300.
    recorder.setFrameSource([&] { return frame; });
    recorder.record("a", {});
    frame = 300;
    recorder.record("b", {{"n", std::int64_t{1}}});
    // Events recorded while disabled are dropped, not held back, so two remain.
    recorder.setEnabled(false);
    recorder.record("ignored", {});
    recorder.setEnabled(true);
    std::vector<host::Event> events = recorder.take();
    // Removed before the local frame goes out of scope, because the shared recorder outlives this
    // test.
    recorder.setFrameSource(nullptr);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 0);
    EXPECT_EQ(events[1].frame, 300);
    EXPECT_EQ(events[1].kind, "b");
    EXPECT_TRUE(recorder.take().empty());
}

}  // namespace
