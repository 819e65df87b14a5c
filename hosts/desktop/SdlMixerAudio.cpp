// SDL2_mixer playback: one music stream, effects on the mixer's channels.
#include "hosts/desktop/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace desktop {

// Plays one music track and a set of effects through SDL2_mixer. open brings up the audio
// subsystem and the device, and closes the subsystem again if the device fails, so an object made
// by it has both to shut down in its destructor. Play and preload calls go through loadOnce, which
// finds a file, decodes it and keeps the result, failures included, until the object is destroyed.
// Each effect played gets an id, kept by channel, by which stopEffect finds it again.
std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        host::log(host::LogLevel::Warn, "audio", std::string("no audio device: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        host::log(host::LogLevel::Warn, "audio", std::string("cannot open audio: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // With all 16 channels busy, a further effect finds none free and playEffect returns 0.
    Mix_AllocateChannels(16);
    return std::make_unique<SdlMixerAudio>();
}

SdlMixerAudio::~SdlMixerAudio() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Sounds are freed while the mixer is still open; left to the members' own destruction they
    // would go after Mix_CloseAudio and Mix_Quit.
    music_.clear();
    effects_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudio::resolve(std::string_view file) {
    std::string path = files::FileUtils::shared().fullPathFor(file);
    // insert reports true just for a new name, so a file missing both as music and as effect is
    // logged once.
    if (path.empty() && missing_.insert(std::string(file)).second)
        host::log(host::LogLevel::Warn, "audio", "no sound '" + std::string(file) + "'");
    return path;
}

template <class Cache, class Load>
auto* SdlMixerAudio::loadOnce(Cache& cache, std::string_view file, Load load) {
    auto it = cache.find(file);
    if (it == cache.end()) {
        std::string path = resolve(file);
        auto* loaded = path.empty() ? nullptr : load(path.c_str());
        if (loaded == nullptr && !path.empty())
            host::log(host::LogLevel::Warn, "audio",
                      "cannot decode '" + std::string(file) + "': " + Mix_GetError());
        it = cache.emplace(std::string(file), typename Cache::mapped_type(loaded)).first;
    }
    return it->second.get();
}

Mix_Music* SdlMixerAudio::music(std::string_view file) {
    return loadOnce(music_, file, [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* SdlMixerAudio::effect(std::string_view file) {
    return loadOnce(effects_, file, [](const char* path) { return Mix_LoadWAV(path); });
}

// The old track stops even when the new one cannot be loaded.
void SdlMixerAudio::playBackgroundMusic(std::string_view file, bool loop) {
    Mix_HaltMusic();
    if (Mix_Music* m = music(file))
        Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlMixerAudio::stopBackgroundMusic() {
    Mix_HaltMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

unsigned SdlMixerAudio::playEffect(std::string_view file, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = effect(file);
    if (c == nullptr)
        return 0;
    int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0)
        return 0;
    float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning lowers the far side and leaves the near one full: pan 0 gives 255 and 255, pan 0.5
    // gives 128 and 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    unsigned id = nextId_++;
    // A reused channel takes over the entry, so a late stopEffect with the old id does not cut off
    // the new effect.
    channelIds_[channel] = id;
    return id;
}

void SdlMixerAudio::stopEffect(unsigned id) {
    for (auto& [channel, playing] : channelIds_)
        if (playing == id) {
            if (Mix_Playing(channel))
                Mix_HaltChannel(channel);
            playing = 0;
        }
}

void SdlMixerAudio::preloadBackgroundMusic(std::string_view file) {
    music(file);
}

void SdlMixerAudio::preloadEffect(std::string_view file) {
    effect(file);
}

}  // namespace desktop
