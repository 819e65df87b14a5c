// The audio backend of the headless host and the tests: plays nothing and records each request as an event.
#pragma once

#include <string>

#include "platform/audio/AudioEngine.h"

namespace audio {

class RecordingAudioEngine : public AudioEngine {
public:
    // Records "music" with "file" and "loop".
    void playBackgroundMusic(std::string_view file, bool loop) override;
    // Records "music-stop" (also when no music plays: the app asked for it).
    void stopBackgroundMusic() override;
    // True from a play to the next stop.
    bool isBackgroundMusicPlaying() const override { return playing_; }
    // Records "effect" with "file"; returns a new id each time.
    unsigned playEffect(std::string_view file, float pitch, float pan, float gain) override;
    // Effects end at once here: nothing to stop, nothing recorded.
    void stopEffect(unsigned /*id*/) override {}

    // The music last started and whether it loops (empty when none plays).
    const std::string& currentMusic() const { return music_; }
    bool musicLoops() const { return loop_; }

private:
    std::string music_;
    bool loop_ = false;
    bool playing_ = false;
    unsigned lastEffect_ = 0;
};

}  // namespace audio
