// The audio engine the app calls: one background music track with a loop flag, and one-shot effects. A host
// installs its own backend; until then a recording backend stands in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace audio {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide engine (the recording backend until a host installs another).
    static AudioEngine& shared();
    // Replaces the process-wide engine; null restores the recording backend.
    static void install(std::unique_ptr<AudioEngine> engine);

    // Starts `file` as the background music, replacing any music playing; loops it when `loop`.
    virtual void playBackgroundMusic(std::string_view file, bool loop) = 0;
    // Stops the background music; nothing happens when none plays.
    virtual void stopBackgroundMusic() = 0;
    // Whether background music was started and not stopped since.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Plays `file` once; pitch 1 is the recorded pitch, pan -1 (left) to 1 (right), gain 0 to 1. Returns an
    // id for stopEffect (0 when it could not be played).
    virtual unsigned playEffect(std::string_view file, float pitch = 1.0f, float pan = 0.0f,
                                float gain = 1.0f) = 0;
    // Stops an effect still playing; unknown ids are ignored.
    virtual void stopEffect(unsigned id) = 0;

    // Optional: decode ahead of the first play.
    virtual void preloadBackgroundMusic(std::string_view /*file*/) {}
    virtual void preloadEffect(std::string_view /*file*/) {}
};

}  // namespace audio
