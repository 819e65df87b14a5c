// Runs the whole app in-process as the headless host does: fresh records, the built assets, the app's own
// entry and start-up handler, and the driver's commands; with helpers to find nodes and read events.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/NativeEntry.h"
#include "hosts/headless/Driver.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/RenderView.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Bridge.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/Store.h"
#include "screens/common/InterstitialCounters.h"

class AppHarness : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::shared().reset();
        host::setLogToStderr(false);
        host::Bridge::shared().clear();
        globalShared::goodCounter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("lumora-app-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        store::Store::shared().open(store::makeJournalBackend(dir_.string()));
        files::FileUtils::shared().setAssetRoot(LUMORA_ASSETS_DIR);
        host::Recorder::shared().take();
    }
    void TearDown() override {
        engine::Director::shared().reset();
        store::Store::shared().close();
        std::filesystem::remove_all(dir_);
    }

    // The host's part of start-up: a host view of `width` x `height` pixels (none when 0), the app's entry
    // (handed to the engine as the `lumora` program does), the surface request and the start-up handler.
    void startApp(float width = 1080, float height = 1920) {
        auto& director = engine::Director::shared();
        if (width > 0)
            director.setRenderView(
                std::make_shared<engine::RenderView>("host", engine::Size(width, height), false));
        engine::setAppEntry(&lumoraNativeInit);
        engine::appEntry()();
        app_ = engine::Application::current();
        ASSERT_NE(app_, nullptr);
        engine::SurfaceAttributes attributes{0, 0, 0, 0, 0, 0};
        app_->configureSurface(attributes);
        if (director.renderView())
            director.renderView()->setSurfaceAttributes(attributes);
        ASSERT_TRUE(app_->launchFinished());
    }
    // Starts the app and runs it to the first frame of the start screen.
    void startToTop(float width = 1080, float height = 1920) {
        startApp(width, height);
        run("step 301");
    }

    // Runs driver commands (one per line); fails the test on an error status. Returns what they printed.
    std::string run(const std::string& commands) {
        std::ostringstream out, err;
        headless::Driver driver(out, err);
        std::istringstream in(commands);
        EXPECT_EQ(driver.run(in, "test"), headless::Driver::kOk) << err.str();
        return out.str();
    }

    static engine::Director& director() { return engine::Director::shared(); }
    static std::int64_t frame() { return director().frame(); }
    // The screen layer of the running scene (its first child), as T; null when it is another kind.
    template <class T>
    static T* screen() {
        auto* scene = director().runningScene();
        if (!scene || scene->children().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->children().front().get());
    }
    // Every visible node of the running scene, back to front, that `match` accepts.
    static std::vector<engine::Node*> findAll(const std::function<bool(engine::Node&)>& match) {
        std::vector<engine::Node*> found;
        director().runningScene()->walkVisible([&](engine::Node& n) {
            if (match(n))
                found.push_back(&n);
        });
        return found;
    }

    // Events since the last call, as (kind, first text field) pairs, optionally of one kind only.
    static std::vector<host::Event> events() { return host::Recorder::shared().take(); }
    static std::string text(const host::Event& e, const std::string& field) {
        for (const auto& [name, value] : e.fields) {
            if (name == field) {
                if (auto* s = std::get_if<std::string>(&value))
                    return *s;
                if (auto* b = std::get_if<bool>(&value))
                    return *b ? "true" : "false";
            }
        }
        return {};
    }
    // "kind:field" of every event of the given kinds, with its frame: "301 effect:ScoreBarShow.mp3".
    static std::vector<std::string> lines(const std::vector<host::Event>& all,
                                          const std::vector<std::string>& kinds) {
        std::vector<std::string> out;
        for (const auto& e : all) {
            for (const auto& k : kinds) {
                if (e.kind != k)
                    continue;
                std::string field = k == "effect" || k == "music" ? "file"
                                    : k == "url"                  ? "url"
                                    : k == "host"                 ? "method"
                                                                  : "text";
                std::string line = std::to_string(e.frame) + " " + k + ":" + text(e, field);
                if (k == "host")
                    line += "(" + text(e, "arg") + ")";
                if (k == "music")
                    line += text(e, "loop") == "true" ? " loop" : " once";
                out.push_back(line);
            }
        }
        return out;
    }

    // A copy of every record.
    static std::map<std::string, store::Value, std::less<>> records() { return store::Store::shared().all(); }

    engine::Application* app_ = nullptr;

private:
    std::filesystem::path dir_;
    static inline int serial_ = 0;
};
