// The web host's start-up, frame loop, input and lifecycle.
#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>
#include <sstream>

#include "app/File.h"
#include "hosts/common/PortraitColumn.h"
#include "hosts/headless/Driver.h"
#include "hosts/web/AdPlaceholder.h"
#include "hosts/web/IndexedDbBackend.h"
#include "hosts/web/WebAudioEngine.h"
#include "hosts/web/WebFiles.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Key.h"
#include "platform/engine/Scene.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/UrlOpener.h"
#include "platform/store/Store.h"

namespace web {

namespace {

// Where the build packs the assets in the module's file system.
constexpr const char* kAssetRoot = "/assets";

// clang-format off
EM_JS(void, lumora_open_url, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
});
EM_JS(void, lumora_mirror_update, (const char* json), {
    Module.lumoraMirror.update(UTF8ToString(json));
});
EM_JS(void, lumora_waiting, (int waiting), {
    Module.lumoraWaiting(waiting != 0);
});
// clang-format on

engine::Size sizeOf(int width, int height) {
    // A collapsed window still gets a usable size: 0 by 600 becomes 1 by 600.
    return {static_cast<float>(width > 0 ? width : 1), static_cast<float>(height > 0 ? height : 1)};
}

}  // namespace

WebHost& WebHost::shared() {
    // Built at the first call and kept until the program ends, so the callbacks that capture
    // `this` stay valid.
    static WebHost host;
    return host;
}

bool WebHost::start(int width, int height) {
    // The store, audio, URL opener, advertising methods, file exchange and asset root are all put
    // in place before startApplication() at the end, so the app finds them from its first moment.
    store::Store::shared().open(std::make_unique<IndexedDbBackend>());
    audio::AudioEngine::install(std::make_unique<WebAudioEngine>());
    host::UrlOpener::shared().setOpener([](const std::string& url) { lumora_open_url(url.c_str()); });
    AdPlaceholder::install();
    installFileExchange();
    files::FileUtils::shared().setAssetRoot(kAssetRoot);

    auto& director = engine::Director::shared();
    // Set before the presenter starts, which hands the colour on to the GPU renderer once that
    // exists.
    presenter_.setBackground({hosts::kBarColour.red, hosts::kBarColour.green, hosts::kBarColour.blue, 255});
    presenter_.start();
    director.setFrameDrawer([this] { presenter_.draw(engine::Director::shared()); });
    auto view = std::make_shared<engine::RenderView>("web", sizeOf(width, height), false);
    return engine::startApplication(std::move(view), "web") != engine::StartResult::Failed;
}

bool WebHost::animationFrame(double millis) {
    if (hidden_)
        return false;
    auto& director = engine::Director::shared();
    if (held_) {
        // Time spent held is dropped, so releasing the hold does not bring a burst of catch-up
        // frames.
        clock_.reset();
        return false;
    }
    // The browser gives milliseconds and the clock takes seconds: 500 becomes 0.5. The result is
    // how many app frames are owed, which may be none or several.
    const int due = clock_.advance(millis / 1000.0);
    int run = 0;
    // The launch check is repeated before each step, because a step can bring the launch scene to
    // its last frame. With 3 frames due and the end reached after 1, the loop stops at 1.
    for (; run < due && !(packages_ < kTopPackage && launchWouldEnd()); ++run)
        director.stepFrame();
    if (run < due) {
        clock_.reset();  // held: the frames not run are not owed once the package is there
        setWaiting(true);
    }
    if (run > 0) {
        store::Store::shared().flush();  // saves the backend could not take are retried once a frame
        mirror_.update(director);
    }
    const double started = emscripten_get_now();
    // Tried even when no frame was stepped, since the canvas can be out of date for other reasons,
    // such as a change of renderer.
    const bool shown = presenter_.present(director);
    lastPresentMs_ = emscripten_get_now() - started;
    return shown;
}

bool WebHost::launchWouldEnd() const {
    auto& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    // The launch scene is recognised by its first child's type name; for any other scene the frame
    // loop is not held.
    if (scene == nullptr || scene->children().empty() || scene->children().front()->typeName() != "File")
        return false;
    // Adding a half rounds to the nearest frame: a quotient of 119.99 gives 120, where plain
    // truncation would give 119.
    const auto lastFrame =
        static_cast<std::int64_t>(File::kShowSeconds / engine::Director::kFrameSeconds + 0.5);
    // Asks about the step about to run: with a last frame of 120 this turns true at frame 119.
    return director.frame() + 1 >= lastFrame;
}

void WebHost::setPackages(int stage) {
    // The stage only rises; a repeated or late lower report changes nothing.
    if (stage <= packages_)
        return;
    packages_ = stage;
    if (packages_ < kAllPackages) {
        // Input waits for the last stage, so the notice stays up if some is held. If the launch
        // alone was waiting, the notice goes, and animationFrame() raises it again if the loop is
        // still held.
        setWaiting(!heldInput_.empty());
        return;
    }
    std::vector<std::function<void()>> held;
    // The list is emptied before the inputs run in arrival order. The stage is already complete,
    // so an input delivered meanwhile runs at once instead of joining the list.
    held.swap(heldInput_);
    for (auto& input : held)
        input();
    setWaiting(false);
}

void WebHost::deliver(std::function<void()> input) {
    if (packages_ >= kAllPackages) {
        input();
        return;
    }
    heldInput_.push_back(std::move(input));
    setWaiting(true);
}

void WebHost::setWaiting(bool waiting) {
    // The page is told only when the state changes, as animationFrame() may ask for the same state
    // at every frame.
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    lumora_waiting(waiting ? 1 : 0);
}

void WebHost::sendMirror(const std::string& json) {
    lumora_mirror_update(json.c_str());
}

bool WebHost::key(const std::string& name) {
    // The name is parsed at once even while input is held, so the caller learns straight away
    // whether it is a key.
    auto press = engine::parseKey(name);
    if (press)
        deliver([press = *press] { engine::Director::shared().queueKey(press); });
    return press.has_value();
}

bool WebHost::press(int generation, int index) {
    if (packages_ >= kAllPackages)
        return mirror_.press(engine::Director::shared(), generation, index);
    // The outcome is not known until the press is replayed, so a held press is reported as taken.
    deliver([this, generation, index] { mirror_.press(engine::Director::shared(), generation, index); });
    return true;
}

double WebHost::mirrorCost(int times, bool changed) {
    auto& director = engine::Director::shared();
    double total = 0;
    for (int i = 0; i < times; ++i) {
        // Invalidating before each pass measures the cost of an update after a change; otherwise
        // the passes repeat an update with nothing new. The result is the mean in milliseconds, or
        // 0 when `times` is not positive.
        if (changed)
            mirror_.invalidate();
        const double start = emscripten_get_now();
        mirror_.update(director);
        total += emscripten_get_now() - start;
    }
    return times > 0 ? total / times : 0;
}

void WebHost::resize(int width, int height) {
    auto& director = engine::Director::shared();
    engine::Size size = sizeOf(width, height);
    if (director.renderView())
        director.renderView()->setFrameSize(size);
    director.metrics().setFrameSize(size);
    // The sizes are set first, then both caches are dropped, then a frame is drawn immediately:
    // resizing a canvas clears it, and waiting for the next animation frame could show it blank.
    presenter_.invalidate();
    mirror_.invalidate();
    presenter_.draw(director);
    presenter_.present(director);
}

void WebHost::touch(int phase, double x, double y) {
    // Keeps the cast to TouchPhase below within 0 to 3.
    if (phase < 0 || phase > 3)
        return;
    auto& director = engine::Director::shared();
    // Converted now and not at delivery, so a held touch keeps the point that was under the finger
    // even if the window is resized before it is replayed.
    engine::Vec2 point = director.shownMetrics().pixelToPoint({static_cast<float>(x), static_cast<float>(y)});
    deliver([phase, point] {
        engine::Director::shared().queueTouch(static_cast<engine::TouchPhase>(phase), point);
    });
}

void WebHost::setHidden(bool hidden) {
    if (hidden == hidden_)
        return;
    hidden_ = hidden;
    // Reset on both changes, so time spent hidden is never owed as frames.
    clock_.reset();
    auto& director = engine::Director::shared();
    engine::Application* app = engine::Application::current();
    if (hidden) {
        // Before an application exists only the director's loop is stopped, and likewise started
        // again below.
        app ? app->enteredBackground() : director.stopLoop();
    } else {
        app ? app->enteringForeground() : director.startLoop();
    }
}

std::string WebHost::probe(const std::string& command) {
    std::ostringstream out;
    std::ostringstream err;
    // Each command gets its own driver and streams, so no driver state carries over to the next
    // one. Quitting counts as success; on any other failure the output is dropped and only the
    // error text is returned.
    headless::Driver driver(out, err);
    int status = driver.execute(command, 1);
    if (status != headless::Driver::kOk && status != headless::Driver::kQuit)
        return "error: " + err.str();
    return out.str();
}

}  // namespace web
