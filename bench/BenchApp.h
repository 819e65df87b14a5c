// What every benchmark of a screen starts from: the app on fresh records in a folder of its own, with the
// built assets, started as a host starts it. Each benchmark then chooses what to show.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/NativeEntry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/Store.h"

class BenchApp {
public:
    // Fresh records in a folder named after `name`, the built assets, no log on standard error and (unless
    // `recordEvents`) no event recording; the app is not started yet, so records can be seeded first.
    explicit BenchApp(std::string_view name, bool recordEvents = true) {
        host::setLogToStderr(false);
        host::Recorder::shared().setEnabled(recordEvents);
        records_ = std::filesystem::temp_directory_path() /
                   ("lumora-" + std::string(name) + "-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(records_);
        store::Store::shared().open(store::makeJournalBackend(records_.string()));
        engine::Director::shared().reset();
        files::FileUtils::shared().setAssetRoot(LUMORA_ASSETS_DIR);
    }
    // The director reset, the records closed and their folder removed.
    ~BenchApp() {
        engine::Director::shared().reset();
        store::Store::shared().close();
        std::error_code ec;
        std::filesystem::remove_all(records_, ec);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Starts the app in a `width` x `height` view through its entry, as a host does; whether it started.
    bool start(int width = 1080, int height = 1920) {
        engine::setAppEntry(&lumoraNativeInit);
        return engine::startApplication(
                   std::make_shared<engine::RenderView>(
                       "bench", engine::Size(static_cast<float>(width), static_cast<float>(height)), false),
                   "bench") == engine::StartResult::Started;
    }

private:
    std::filesystem::path records_;
};
