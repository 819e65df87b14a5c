// Crossing into the page's sound player (lumora-shell.js, `Module.lumoraAudio`).
#include "hosts/web/WebAudioEngine.h"

#include <emscripten.h>

#include <string>

#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, lumora_audio_music, (const char* path, int loop), {
    Module.lumoraAudio.music(UTF8ToString(path), loop != 0);
});
EM_JS(void, lumora_audio_stop_music, (), { Module.lumoraAudio.stopMusic(); });
// The id is chosen on this side and handed over, so that a later stop call can name the same
// effect.
EM_JS(void, lumora_audio_effect, (unsigned id, const char* path, double pitch, double pan, double gain), {
    Module.lumoraAudio.effect(id, UTF8ToString(path), pitch, pan, gain);
});
EM_JS(void, lumora_audio_stop_effect, (unsigned id), { Module.lumoraAudio.stopEffect(id); });
EM_JS(void, lumora_audio_preload, (const char* path), { Module.lumoraAudio.preload(UTF8ToString(path)); });
// clang-format on

// The asset's path in the module's file system, or empty (logged) when there is no such sound.
std::string soundPath(std::string_view file) {
    std::string path = files::FileUtils::shared().fullPathFor(file);
    if (path.empty())
        host::log(host::LogLevel::Warn, "audio", "no sound named '" + std::string(file) + "'");
    return path;
}

}  // namespace

void WebAudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    // Recorded before the file is looked up, so the event and isBackgroundMusicPlaying() reflect
    // the request even when no such sound exists.
    RecordingAudioEngine::playBackgroundMusic(file, loop);
    std::string path = soundPath(file);
    if (!path.empty())
        lumora_audio_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioEngine::stopBackgroundMusic() {
    RecordingAudioEngine::stopBackgroundMusic();
    lumora_audio_stop_music();
}

unsigned WebAudioEngine::playEffect(std::string_view file, float pitch, float pan, float gain) {
    // The base class counts up from 1, which leaves 0 free to mean not played. A missing sound
    // still uses up a number: if the first request fails, the next one that is found gets 2.
    unsigned id = RecordingAudioEngine::playEffect(file, pitch, pan, gain);
    std::string path = soundPath(file);
    if (path.empty())
        return 0;
    lumora_audio_effect(id, path.c_str(), pitch, pan, gain);
    return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
    // The base version does nothing and records nothing, so it is not called here.
    lumora_audio_stop_effect(id);
}

void WebAudioEngine::preloadBackgroundMusic(std::string_view file) {
    // The page has one preload call for both, so music takes the same path as effects.
    preloadEffect(file);
}

void WebAudioEngine::preloadEffect(std::string_view file) {
    std::string path = soundPath(file);
    if (!path.empty())
        lumora_audio_preload(path.c_str());
}

}  // namespace web
