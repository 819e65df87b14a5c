// Opens the check screen as the chapter list does: the choice written to the store, then the scene made
// through the navigation table, with a seeded random source; with helpers to read the card and tap its
// buttons.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Label.h"
#include "platform/host/Random.h"
#include "screens/check_mode/DetailScene.h"
#include "screens/check_mode/DetailScrollLayer.h"
#include "screens/common/Navigation.h"
#include "tests/app/AppHarness.h"

class CheckHarness : public AppHarness {
protected:
    void TearDown() override {
        host::Random::shared().unseed();
        AppHarness::TearDown();
        if (!overlay_.empty())
            std::filesystem::remove_all(overlay_);
    }

    // Serves the build's assets with "question<subject>.txt" replaced by `text`: a folder of links to the
    // build's asset folders and a data folder of its own. Call before open().
    void useQuestionFile(int subject, const std::string& text) {
        namespace fs = std::filesystem;
        overlay_ = fs::temp_directory_path() / ("lumora-check-assets-" + std::to_string(::getpid()));
        fs::remove_all(overlay_);
        fs::create_directories(overlay_ / "data");
        for (const auto& entry : fs::directory_iterator(LUMORA_ASSETS_DIR)) {
            if (entry.path().filename() != "data")
                fs::create_directory_symlink(entry.path(), overlay_ / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(fs::path(LUMORA_ASSETS_DIR) / "data"))
            fs::create_symlink(entry.path(), overlay_ / "data" / entry.path().filename());
        const fs::path file = overlay_ / "data" / ("question" + std::to_string(subject) + ".txt");
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << text;
        assetRoot_ = overlay_.string();
    }

    // Starts the app on a frame of `width` x `height` pixels and opens section `section` (0-based within
    // the subject) of `subject` at question `selectNum` (0: the section's first), past the fade.
    DetailScene* open(int subject, int section, int selectNum = 0, float width = 1080, float height = 1920) {
        if (!assetRoot_.empty())
            files::FileUtils::shared().setAssetRoot(assetRoot_);
        startToTop(width, height);
        host::Random::shared().seed(7);
        SaveData::saveInt(keys::kSelectSubject, subject);
        SaveData::saveInt(keys::kSelectQuestion, section);
        SaveData::saveInt(keys::kSelectNum, selectNum);
        director().replaceScene(Navigation::shared().make(Destination::Check), true);
        run("step 1");
        events();
        run("step 30");
        return check();
    }

    static DetailScene* check() { return screen<DetailScene>(); }
    static DetailScrollLayer* card() { return check() ? check()->cardLayer() : nullptr; }
    // The text of the check screen's label with `tag`.
    static std::string header(int tag) {
        auto* label = check()->childByTag<engine::Label>(tag);
        return label ? label->text() : "<none>";
    }
    static engine::Label* answer(int slot) {
        return card()->childByTag<engine::Label>(DetailScrollLayer::kAnswerTag + slot);
    }
    // The card's position "k/n".
    static std::string position() { return header(DetailScene::kPositionTag); }

    void remember() { run("tap image=btn_remember.png"); }
    void forget() { run("tap image=btn_forget.png"); }
    void next() { run("tap image=btn_next.png"); }
    // Runs until the card's entry animation has ended.
    void settle() { run("wait 1.1"); }

    // Effects played since the last events(), by file name.
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& e : events())
            if (e.kind == "effect")
                out.push_back(text(e, "file"));
        return out;
    }
    static int storedInt(const std::string& key) { return SaveData::loadInt(key); }

private:
    std::filesystem::path overlay_;
    std::string assetRoot_;
};
