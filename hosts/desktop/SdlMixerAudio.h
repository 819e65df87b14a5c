// The audio engine of the desktop host: background music and effects through SDL2_mixer, files found
// through the asset resolver. Sounds that cannot be found or decoded are logged once and stay silent.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/AudioEngine.h"

namespace desktop {

class SdlMixerAudio : public audio::AudioEngine {
public:
    // Opens the audio device; null (and a log line) when there is none to open.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void playBackgroundMusic(std::string_view file, bool loop) override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(std::string_view file, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void preloadBackgroundMusic(std::string_view file) override;
    void preloadEffect(std::string_view file) override;

    SdlMixerAudio() = default;

private:
    struct MusicFree {
        void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
    };
    struct ChunkFree {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    // The decoded sound `file` from `cache`, loaded with `load` on first use (null stays remembered).
    template <class Cache, class Load>
    auto* loadOnce(Cache& cache, std::string_view file, Load load);
    Mix_Music* music(std::string_view file);
    Mix_Chunk* effect(std::string_view file);
    // The full path of `file`, or empty (logged once) when it is not among the assets.
    std::string resolve(std::string_view file);

    std::map<std::string, std::unique_ptr<Mix_Music, MusicFree>, std::less<>> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> effects_;
    std::set<std::string, std::less<>> missing_;
    std::map<int, unsigned> channelIds_;  // the effect id now playing on each channel
    unsigned nextId_ = 1;
};

}  // namespace desktop
