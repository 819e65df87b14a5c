// The process-wide audio engine slot: the recording backend by default, a host's backend once installed.
#include "platform/audio/AudioEngine.h"

#include "platform/audio/RecordingAudioEngine.h"

namespace audio {

namespace {
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<RecordingAudioEngine>();
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::shared() {
    return *slot();
}

void AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    slot() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

}  // namespace audio
