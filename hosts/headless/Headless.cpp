// The headless host: options, records, assets and the app's start-up, then the driver's commands. The
// --frame size is the window's: the app's frame is its portrait column, and screenshots show the column on
// the window with its bars.
#include "hosts/headless/Headless.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "hosts/common/PortraitColumn.h"
#include "hosts/headless/Driver.h"
#include "hosts/headless/FrameTimes.h"
#include "hosts/headless/Options.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Random.h"
#include "platform/render/FrameRenderer.h"
#include "platform/store/Store.h"

#ifndef LUMORA_DEFAULT_ASSETS
#define LUMORA_DEFAULT_ASSETS "assets"
#endif

namespace headless {

namespace {

FrameWriter& writerSlot() {
    static FrameWriter writer;
    return writer;
}

// A new empty folder for the records of a run without --data-dir; empty on failure.
std::string makeTemporaryFolder() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = ".";
    std::string pattern = (base / "lumora-headless-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// The app's start-up as the host activity would drive it: the surface (the window's column), the entry, the
// start-up handler.
void startApp(const hosts::PixelBox& column) {
    auto view = std::make_shared<engine::RenderView>(
        "headless", engine::Size(static_cast<float>(column.width), static_cast<float>(column.height)), false);
    engine::startApplication(std::move(view), "headless");
}

engine::Color4B barColour() {
    return {hosts::kBarColour.red, hosts::kBarColour.green, hosts::kBarColour.blue, 255};
}

// Draws the current frame and writes it as the window shows it: the column at its place, bars around it.
bool writeWindowShot(render::FrameRenderer& frames, const hosts::PixelBox& column, int width, int height,
                     const std::string& file) {
    if (column.width == width && column.height == height)
        return frames.writePng(engine::Director::shared(), file);
    frames.renderFrame(engine::Director::shared());
    const render::Framebuffer& drawn = frames.framebuffer();
    render::Framebuffer window(width, height);
    window.fill(barColour());
    const int rows = std::min(drawn.height(), height - column.y);
    const int cols = std::min(drawn.width(), width - column.x);
    for (int y = 0; y < rows; ++y)
        std::copy_n(drawn.row(y), cols, window.row(column.y + y) + column.x);
    return window.writePng(file);
}

}  // namespace

void setFrameWriter(FrameWriter writer) {
    writerSlot() = std::move(writer);
}

const FrameWriter& frameWriter() {
    return writerSlot();
}

int run(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    std::string error;
    auto options = Options::parse(args, error);
    if (!options) {
        std::cerr << "lumora --headless: " << error << std::endl;
        return Driver::kBadInput;
    }
    std::ifstream script;
    if (!options->scriptFile.empty()) {
        // A folder opens as a stream that reads as empty, so it is refused by its kind.
        std::error_code ec;
        script.open(options->scriptFile);
        if (!script || std::filesystem::is_directory(options->scriptFile, ec)) {
            std::cerr << "lumora --headless: cannot read script '" << options->scriptFile << "'" << std::endl;
            return Driver::kBadInput;
        }
    }

    std::string temporary;
    std::string dataDir = options->dataDir;
    if (dataDir.empty()) {
        temporary = makeTemporaryFolder();
        dataDir = temporary;
    }
    if (dataDir.empty()) {
        std::cerr << "lumora --headless: cannot make a folder for the records" << std::endl;
        return Driver::kCannotWrite;
    }
    store::Store::shared().open(store::makeJournalBackend(dataDir));
    files::FileUtils::shared().setAssetRoot(options->assetsDir.empty() ? LUMORA_DEFAULT_ASSETS
                                                                       : options->assetsDir);
    if (options->seed)
        host::Random::shared().seed(*options->seed);

    const hosts::PixelBox column = hosts::portraitColumn(options->frameWidth, options->frameHeight);
    startApp(column);
    // `screenshot` draws what the director shows at that moment, so no frame is drawn that is not asked for.
    auto frames = std::make_shared<render::FrameRenderer>();
    frames->setBackground(barColour());
    if (!frameWriter()) {
        setFrameWriter([frames, column, w = options->frameWidth, h = options->frameHeight](
                           const std::string& file) { return writeWindowShot(*frames, column, w, h, file); });
    }
    if (options->firstFrame) {
        // Frame 1 run and drawn as a window would show it; the time is counted from the host's start.
        engine::Director::shared().stepFrame();
        frames->renderFrame(engine::Director::shared());
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - started;
        std::cout << "first frame drawn after " << took.count() << " ms" << std::endl;
    }

    // With --time-frames every frame is drawn, as a window would, and timed from its start to its drawing's
    // end; the summary goes to standard error when the run ends.
    FrameTimes times;
    if (options->timeFrames) {
        auto& director = engine::Director::shared();
        director.setFrameBegin([&times] { times.begin(); });
        director.setFrameDrawer([&times, frames] {
            frames->renderFrame(engine::Director::shared());
            times.end(engine::Director::shared().frame());
        });
    }

    Driver driver(std::cout, std::cerr);
    int status =
        options->scriptFile.empty() ? driver.run(std::cin, "stdin") : driver.run(script, options->scriptFile);
    std::cout.flush();
    if (options->timeFrames) {
        engine::Director::shared().setFrameBegin(nullptr);
        engine::Director::shared().setFrameDrawer(nullptr);
        std::cerr << times.summary() << std::endl;
    }
    store::Store::shared().close();
    if (!temporary.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return status;
}

}  // namespace headless
