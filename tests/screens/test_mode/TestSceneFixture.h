// The test screen opened through the navigation table on a question file of the test's own: the built
// assets are reached through links, and the "data" folder holds the file the test writes.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/Keys.h"
#include "content/SaveData.h"
#include "platform/engine/Director.h"
#include "platform/files/FileUtils.h"
#include "platform/render/FrameRenderer.h"
#include "screens/common/Navigation.h"
#include "screens/test_mode/TestScene.h"
#include "tests/app/AppHarness.h"

// `n` copies of the text `c` (UTF-8).
inline std::string repeat(const std::string& c, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += c;
    return out;
}

// One record of a question file.
struct Question {
    int chapter = 1;
    int section = 1;
    int limit = 10;
    int picture = 0;
    std::string text = "問題";
    std::vector<std::string> answers = {"正しい答え", "誤り一", "誤り二", "誤り三"};
};

class TestSceneFixture : public AppHarness {
protected:
    void SetUp() override {
        AppHarness::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("lumora-test-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++serial_));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        for (const auto& entry : std::filesystem::directory_iterator(LUMORA_ASSETS_DIR)) {
            if (entry.path().filename() != "data")
                std::filesystem::create_directory_symlink(entry.path(), root_ / entry.path().filename());
        }
    }
    void TearDown() override {
        AppHarness::TearDown();
        std::filesystem::remove_all(root_);
    }

    // Writes "question<subject>.txt": the records q1, q2, ... in the order given, with ids equal to their
    // numbers, then one record of the next chapter, so that the last section given ends where a run of it
    // ends in the shipped files.
    void writeQuestions(std::vector<Question> questions, int subject = 1) {
        Question next;
        next.chapter = questions.empty() ? 1 : questions.back().chapter + 1;
        questions.push_back(next);
        std::string text;
        int n = 0;
        for (const auto& q : questions) {
            ++n;
            text += "q" + std::to_string(n) + "=\"" + std::to_string(q.chapter) + "," +
                    std::to_string(q.section) + "," + std::to_string(q.picture) + "," + q.text;
            for (const auto& a : q.answers)
                text += "," + a;
            text += ",,0," + std::to_string(q.limit) + "," + std::to_string(n) + "\";\n";
        }
        std::ofstream(root_ / "data" / ("question" + std::to_string(subject) + ".txt")) << text;
    }
    // `count` questions of chapter 1, section 1 with the time limit `limit`.
    static std::vector<Question> section(int count, int limit = 10) {
        std::vector<Question> out(static_cast<std::size_t>(count));
        for (auto& q : out)
            q.limit = limit;
        return out;
    }

    // Starts the app at the frame size, chooses the section (chapter, section in chapter), builds the test
    // screen through the navigation table and runs its first frame (it enters without a fade).
    void openTest(int chapter = 1, int sectionInChapter = 1, int subject = 1, float width = 1080,
                  float height = 1920) {
        files::FileUtils::shared().setAssetRoot(root_.string());
        startApp(width, height);
        SaveData::saveInt(keys::kSelectSubject, subject);
        SaveData::saveInt(keys::kSelectSection, chapter);
        SaveData::saveInt(keys::kSelectQuestion, sectionInChapter);
        SaveData::saveInt(keys::kSelectTitleNum, sectionInChapter);
        auto scene = Navigation::shared().make(Destination::Test);
        ASSERT_NE(scene, nullptr);
        director().replaceScene(std::move(scene));
        opened_ = frame();
        run("step 1");
        ASSERT_NE(test(), nullptr);
    }
    // Frames of the screen's own time run so far.
    std::int64_t screenFrames() const { return frame() - opened_; }
    // Runs the screen to the end of frame `n` of its own time.
    void runTo(std::int64_t n) { run("step " + std::to_string(n - screenFrames())); }

    static TestScene* test() { return screen<TestScene>(); }
    // The frame of screen time at which the timer of the first question takes its first step.
    static constexpr std::int64_t kTimerStart = 241;
    // Sound effects since the last call, as "frame file" with frames of screen time.
    std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& e : events()) {
            if (e.kind == "effect")
                out.push_back(std::to_string(e.frame - opened_) + " " + text(e, "file"));
        }
        return out;
    }
    // The frame of screen time of the first `file` effect since the last call; -1 when there is none.
    std::int64_t effectFrame(const std::string& file) {
        for (const auto& line : effects()) {
            if (line.substr(line.find(' ') + 1) == file)
                return std::stoll(line.substr(0, line.find(' ')));
        }
        return -1;
    }
    // Taps the answer button of display slot `slot`.
    void tapSlot(int slot) { run("tap tag=" + std::to_string(TestScene::kAnswerButtonTag + slot)); }
    // Taps the correct answer (or, with `right` false, the next slot).
    void answer(bool right) { tapSlot(right ? test()->answerSlot() : (test()->answerSlot() + 1) % 4); }

    // Writes the frame as it is now drawn to `file` (a PNG of the frame's size).
    void screenshot(const std::string& file) { EXPECT_TRUE(frames_.writePng(director(), file)) << file; }

    std::filesystem::path root_;
    render::FrameRenderer frames_;
    std::int64_t opened_ = 0;

private:
    static inline int serial_ = 0;
};
