// The web host's audio: music and effects through the page's Web Audio context, which browsers let start
// only after the first touch. Every request is also recorded, as in the other hosts.
#pragma once

#include "platform/audio/RecordingAudioEngine.h"

namespace web {

class WebAudioEngine : public audio::RecordingAudioEngine {
public:
    // Records the request and hands the asset's path to the page; music asked for before the first touch
    // starts at that touch.
    void playBackgroundMusic(std::string_view file, bool loop) override;
    void stopBackgroundMusic() override;
    // Plays once through the page; an effect asked for before the first touch is dropped.
    unsigned playEffect(std::string_view file, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    // Decodes ahead so that the first play is not late.
    void preloadBackgroundMusic(std::string_view file) override;
    void preloadEffect(std::string_view file) override;
};

}  // namespace web
