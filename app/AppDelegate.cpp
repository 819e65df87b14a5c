// Start-up in its fixed order; the lifecycle handlers only stop and restart the frame loop.
#include "app/AppDelegate.h"

#include "app/File.h"
#include "app/ScreenTable.h"
#include "content/AssetFolders.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace {
// Sets up the shared director and file lookup, then builds the launch screen from them. The order
// matters: the cover is placed from the visible area and loaded by a bare file name, so the
// metrics and search folders must be ready before the scene is created.
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
constexpr float kContentScale = 2.0f;
}  // namespace

void AppDelegate::configureSurface(engine::SurfaceAttributes& attributes) {
    attributes = engine::SurfaceAttributes{8, 8, 8, 8, 24, 8};
}

bool AppDelegate::launchFinished() {
    auto& director = engine::Director::shared();
    // A view installed before start-up is kept, as when a benchmark passes its own.
    if (director.renderView() == nullptr)
        director.setRenderView(engine::RenderView::createWindowed(kViewName));
    director.setShowStats(false);
    director.setFrameInterval(1.0 / 60.0);
    auto& metrics = director.metrics();
    metrics.setDesignResolution({kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::NoBorder);
    host::logf("AppDelegate", "framezsize %f", static_cast<double>(metrics.frameSize().height));
    metrics.setContentScaleFactor(kContentScale);
    auto& fileUtils = files::FileUtils::shared();
    for (auto folder : kAssetFolders)
        fileUtils.addSearchPath(folder);
    fillScreenTable(Navigation::shared());
    // When no scene can be built nothing is run, yet the launch still reports success.
    if (auto scene = File::createScene())
        director.runWithScene(std::move(scene));
    return true;
}

void AppDelegate::enteredBackground() {
    engine::Director::shared().stopLoop();
}

void AppDelegate::enteringForeground() {
    engine::Director::shared().startLoop();
}
