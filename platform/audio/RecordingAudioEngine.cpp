// Audio requests as events, for the headless driver's "events" command and for tests.
#include "platform/audio/RecordingAudioEngine.h"

#include "platform/host/Recorder.h"

namespace audio {

void RecordingAudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    music_ = std::string(file);
    loop_ = loop;
    playing_ = true;
    host::Recorder::shared().record("music", {{"file", music_}, {"loop", loop}});
}

void RecordingAudioEngine::stopBackgroundMusic() {
    music_.clear();
    loop_ = false;
    playing_ = false;
    host::Recorder::shared().record("music-stop", {});
}

unsigned RecordingAudioEngine::playEffect(std::string_view file, float /*pitch*/, float /*pan*/,
                                          float /*gain*/) {
    host::Recorder::shared().record("effect", {{"file", std::string(file)}});
    return ++lastEffect_;
}

}  // namespace audio
