// The recording audio backend's events and the process-wide engine slot a host replaces.
#include "platform/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include "platform/audio/RecordingAudioEngine.h"
#include "platform/host/Recorder.h"

namespace {

// Checks the recording audio engine by the events it leaves in the process-wide recorder, and
// checks that a host engine can take its place in the shared slot. Calls go through an engine, and
// taking from the recorder returns what was logged since the previous take. Both the recorder and
// the slot outlive a single test, so each test empties or restores them itself.
TEST(RecordingAudio, RecordsMusicStopAndEffects) {
    host::Recorder::shared().take();
    audio::RecordingAudioEngine engine;
    engine.playBackgroundMusic("bgm.mp3", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    EXPECT_EQ(engine.currentMusic(), "bgm.mp3");
    unsigned a = engine.playEffect("bubble.mp3", 1.0f, 0.0f, 1.0f);
    unsigned b = engine.playEffect("bubble.mp3", 1.5f, -1.0f, 0.5f);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    engine.stopBackgroundMusic();
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());

    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, "music");
    ASSERT_EQ(events[0].fields.size(), 2u);
    EXPECT_EQ(events[0].fields[0].first, "file");
    EXPECT_EQ(std::get<std::string>(events[0].fields[0].second), "bgm.mp3");
    EXPECT_EQ(events[0].fields[1].first, "loop");
    EXPECT_TRUE(std::get<bool>(events[0].fields[1].second));
    EXPECT_EQ(events[1].kind, "effect");
    EXPECT_EQ(std::get<std::string>(events[1].fields.at(0).second), "bubble.mp3");
    EXPECT_EQ(events[3].kind, "music-stop");
    EXPECT_TRUE(events[3].fields.empty());
}

// A host backend that counts what reaches it.
class CountingEngine : public audio::AudioEngine {
public:
    // The counter is borrowed, so it must outlive the installed engine.
    explicit CountingEngine(int* plays) : plays_(plays) {}
    void playBackgroundMusic(std::string_view, bool) override { ++*plays_; }
    void stopBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    unsigned playEffect(std::string_view, float, float, float) override { return 1; }
    void stopEffect(unsigned) override {}

private:
    int* plays_;
};

TEST(AudioEngineSlot, AHostBackendReplacesTheRecorderUntilRemoved) {
    int plays = 0;
    audio::AudioEngine::install(std::make_unique<CountingEngine>(&plays));
    // Drains older events, so the empty result below proves the call bypassed the recorder.
    host::Recorder::shared().take();
    audio::AudioEngine::shared().playBackgroundMusic("bgm.mp3", false);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(host::Recorder::shared().take().empty());

    // Installing null brings the recording engine back. It also has to happen before the test
    // returns, because the installed engine points at the local counter.
    audio::AudioEngine::install(nullptr);
    audio::AudioEngine::shared().playBackgroundMusic("bgm.mp3", false);
    EXPECT_EQ(plays, 1);
    std::vector<host::Event> events = host::Recorder::shared().take();
    ASSERT_EQ(events.size(), 1u);
    // Field 1 is the loop flag, here false as passed.
    EXPECT_FALSE(std::get<bool>(events[0].fields[1].second));
}

}  // namespace
