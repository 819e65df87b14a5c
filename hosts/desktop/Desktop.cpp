// The desktop host: options, records, assets, audio, the address opener and the advertisement
// placeholders, the app's start-up, then the window's loop stepping the app at exactly 60 frames a second.
#include "hosts/desktop/Desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "hosts/common/FrameClock.h"
#include "hosts/common/PortraitColumn.h"
#include "hosts/desktop/AdPlaceholder.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/DesktopWindow.h"
#include "hosts/desktop/RecordsTransfer.h"
#include "hosts/desktop/SdlMixerAudio.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/RecordingAudioEngine.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/FileExchange.h"
#include "platform/host/Log.h"
#include "platform/host/ProgramOpener.h"
#include "platform/host/UrlOpener.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"

#ifndef LUMORA_DEFAULT_ASSETS
#define LUMORA_DEFAULT_ASSETS "assets"
#endif

namespace desktop {

namespace {

constexpr int kNoDisplay = 1;
constexpr int kBadOption = 2;
constexpr int kCannotWrite = 4;
// Taken while the program's statics are set up, before main runs: the start --first-frame counts from.
const auto kProcessStarted = std::chrono::steady_clock::now();

// The app's start-up as the host activity drives it: the surface is ready, the entry, the start-up handler.
engine::Application* startApp(engine::Size frame) {
    auto view = std::make_shared<engine::RenderView>("desktop", frame, true);
    if (engine::startApplication(std::move(view), "desktop") == engine::StartResult::NoApp)
        return nullptr;
    return engine::Application::current();
}

// Sets the records up in `folder` (made when missing); false with a message when it cannot be used.
bool openRecords(const std::string& folder) {
    if (folder.empty()) {
        std::cerr << "lumora: no folder for the records (set HOME or XDG_DATA_HOME, or pass --data-dir)\n";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        std::cerr << "lumora: cannot use '" << folder << "' for the records\n";
        return false;
    }
    store::Store::shared().open(store::makeJournalBackend(folder));
    return true;
}

// True when SDL found a real display: without one it falls back to drawing off screen, which is only
// wanted when asked for by name (SDL_VIDEODRIVER).
bool onDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    std::string name(driver);
    if (name != "offscreen" && name != "dummy")
        return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked == nullptr || name != asked) {
        SDL_SetError("only the %s video driver is available", driver);
        return false;
    }
    return true;
}

// Installs the mixer in place of the recording stand-in; music the app started before that is started on it.
void bringUpAudio() {
    auto* early = dynamic_cast<audio::RecordingAudioEngine*>(&audio::AudioEngine::shared());
    std::string music = early != nullptr && early->isBackgroundMusicPlaying() ? early->currentMusic() : "";
    bool loop = early != nullptr && early->musicLoops();
    auto mixer = SdlMixerAudio::open();
    if (!mixer)
        return;
    audio::AudioEngine::install(std::move(mixer));
    if (!music.empty())
        audio::AudioEngine::shared().playBackgroundMusic(music, loop);
}

bool writeCapture(const render::Framebuffer& capture, const std::string& file) {
    if (capture.empty()) {
        std::cerr << "lumora: the window's picture could not be read\n";
        return false;
    }
    return capture.writePng(file);
}

}  // namespace

int run(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::string error;
    auto options = DesktopOptions::parse(args, error);
    if (!options) {
        std::cerr << "lumora: " << error << "\n";
        return kBadOption;
    }

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The window surface is written by the processor and sent as it is: no GPU texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !onDisplay()) {
        std::cerr << "lumora: no display to open a window on (" << SDL_GetError()
                  << "); run the app in a browser instead: scripts/run --web\n";
        SDL_Quit();
        return kNoDisplay;
    }
    auto window = DesktopWindow::open(options->frameWidth, options->frameHeight, !options->software, error);
    if (!window) {
        std::cerr << "lumora: cannot open a window (" << error << "); run the app in a browser instead: "
                  << "scripts/run --web\n";
        SDL_Quit();
        return kNoDisplay;
    }
    if (!openRecords(options->dataFolder())) {
        window.reset();
        SDL_Quit();
        return kCannotWrite;
    }
    files::FileUtils::shared().setAssetRoot(options->assetsDir.empty() ? LUMORA_DEFAULT_ASSETS
                                                                       : options->assetsDir);
    host::ProgramOpener browser("xdg-open");
    host::UrlOpener::shared().setOpener([&browser](const std::string& url) { browser.open(url); });
    AdPlaceholder ads;
    ads.install();
    installFileExchange();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);  // a records backup dropped on the window is offered for import

    auto& director = engine::Director::shared();
    engine::Size frame(static_cast<float>(window->frameWidth()), static_cast<float>(window->frameHeight()));
    engine::Application* app = startApp(frame);

    render::FrameRenderer frames;
    frames.setBackground({hosts::kBarColour.red, hosts::kBarColour.green, hosts::kBarColour.blue, 255});
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 startTick = SDL_GetPerformanceCounter();
    // Frame 1 is due at the clock's first reading: the window shows the app without waiting a frame's time.
    hosts::FrameClock clock;
    bool background = false, running = true, audioUp = false;
    unsigned adsShown = ads.generation();
    int status = 0;
    while (running) {
        auto events = window->pumpEvents(director, background ? 100 : 0);
        running = !events.quit;
        for (const std::string& path : events.dropped)
            host::FileExchange::shared().deliver(host::readIncoming(path));
        if (events.minimised && !background) {
            background = true;
            if (app != nullptr)
                app->enteredBackground();
        }
        if (events.restored && background) {
            background = false;
            if (app != nullptr)
                app->enteringForeground();
        }
        engine::Size now(static_cast<float>(window->frameWidth()), static_cast<float>(window->frameHeight()));
        if (!(now == director.metrics().frameSize())) {
            director.renderView()->setFrameSize(now);
            director.metrics().setFrameSize(now);
        }

        const int stepped =
            clock.advance(static_cast<double>(SDL_GetPerformanceCounter() - startTick) / ticksPerSecond);
        for (int due = stepped; due > 0; --due)
            director.stepFrame();
        if (stepped > 0)
            store::Store::shared().flush();  // saves the backend could not take are retried once a frame
        if (stepped == 0 && !background) {
            SDL_Delay(1);
            continue;
        }
        const bool adsChanged = ads.generation() != adsShown;
        adsShown = ads.generation();
        bool capture = !options->screenshot.empty() && director.frame() >= options->frames;
        render::Framebuffer picture;
        if (window->gpu()) {
            window->presentGpu(director, adsChanged, ads, capture ? &picture : nullptr);
        } else {
            bool changed = frames.renderFrame(director) || adsChanged;
            window->present(frames.framebuffer(), changed, ads, capture ? &picture : nullptr);
        }
        if (capture) {
            status = writeCapture(picture, options->screenshot) ? 0 : kCannotWrite;
            running = false;
        }
        if (!audioUp) {
            // The sound device is opened once the first frame is on screen, so it does not delay it.
            bringUpAudio();
            audioUp = true;
        }
        if (options->firstFrame) {
            std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - kProcessStarted;
            std::cout << "first frame presented after " << took.count() << " ms" << std::endl;
            running = false;
        }
    }

    ads.uninstall();
    host::FileExchange::shared().setExporter(nullptr);
    host::FileExchange::shared().setPicker(nullptr);
    host::UrlOpener::shared().setOpener(nullptr);
    audio::AudioEngine::install(nullptr);
    store::Store::shared().close();
    director.setFrameDrawer(nullptr);
    window.reset();
    SDL_Quit();
    return status;
}

}  // namespace desktop
