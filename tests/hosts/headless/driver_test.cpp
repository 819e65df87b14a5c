// The driver's commands against a live director, and the exit statuses of whole runs.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/headless/Driver.h"
#include "hosts/headless/Headless.h"
#include "platform/engine/Application.h"
#include "platform/engine/Director.h"
#include "platform/engine/Layer.h"
#include "platform/engine/TouchListener.h"
#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/Store.h"
#include "tests/platform/store/FailingBackend.h"

using namespace engine;

namespace {

// A node that shows a text, as a label would.
struct Caption : Node {
    std::string text;
    // With a size of 20 x 10 and the default anchor at 0, 0, the centre lies 10 right of and 5
    // above the position; the tap tests count on that.
    bool init(std::string t) {
        text = std::move(t);
        setContentSize({20, 10});
        return Node::init();
    }
    std::string typeName() const override { return "Caption"; }
    // Adds its field to the dump after the ones common to nodes and before "children".
    void describe(Json& out) const override { out.set("text", text); }
};

// Runs scripts through a driver that writes into string streams, against the process-wide
// director. Each test starts at frame 0 with an empty scene, but the shared store is not reset
// here, so a test that compares the whole store has to deal with records left in it.
class DriverTest : public ::testing::Test {
protected:
    // The reset comes first because it would undo the frame size and scene set after it. take()
    // drops events recorded by earlier tests, and the null writer is what makes "screenshot"
    // report that there is no renderer.
    void SetUp() override {
        Director::shared().reset();
        Director::shared().metrics().setFrameSize({1080, 1920});
        Director::shared().runWithScene(Scene::create());
        host::setLogToStderr(false);
        host::Recorder::shared().take();
        headless::setFrameWriter(nullptr);
    }
    void TearDown() override { Director::shared().reset(); }

    // Each call builds a new driver and empties both streams, so line numbers in messages start at
    // 1 again. The director and the store live on between calls, so a second script continues from
    // the frame and records the first one left. The name "test.txt" is what messages are prefixed
    // with.
    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        headless::Driver driver(out, err);
        return driver.run(in, "test.txt");
    }
    // Splits the output of the last run; the newline at its end does not yield an extra empty
    // entry.
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);)
            v.push_back(l);
        return v;
    }
    // A scene-wide listener that logs "<phase> <x> <y> @<frame>".
    void logTouches() {
        auto l = TouchListener::create();
        // Captures this, so the listener must not fire once the fixture is gone; TearDown resets
        // the director while the fixture still exists. The frame is read when the touch is
        // delivered, not when the command was given.
        auto note = [this](const char* what, const Touch& t) {
            std::ostringstream s;
            s << what << " " << t.location.x << " " << t.location.y << " @" << Director::shared().frame();
            touches.push_back(s.str());
        };
        l->onBegan = [note](const Touch& t) {
            note("down", t);
            // Claims the touch; a listener that declines it here would get no move or end.
            return true;
        };
        l->onMoved = [note](const Touch& t) { note("move", t); };
        l->onEnded = [note](const Touch& t) { note("up", t); };
        Director::shared().runningScene()->addTouchListener(l);
    }
    Scene& scene() { return *Director::shared().runningScene(); }

    std::ostringstream out, err;
    std::vector<std::string> touches;
};

// Three steps and half a second at 60 frames a second make frame 33, while the comment and the
// blank line cost none. The visible width is 320 * 1080 / 1920 = 180, and the origin 150 centres
// it in 480 units. rfind with position 0 tests for a prefix, so the rest of the dump stays open.
TEST_F(DriverTest, StepWaitAndDump) {
    EXPECT_EQ(run("# a comment\n\nstep 3\nwait 0.5\ndump\n"), 0);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0].rfind("{\"frame\": 33, \"visibleOrigin\": [150, 0], \"visibleSize\": [180, 320], "
                               "\"scene\": {\"type\": \"Scene\", \"tag\": -1, \"z\": 0, \"pos\": [0, 0]",
                               0),
              0u)
        << lines()[0];
}

TEST_F(DriverTest, DumpListsChildrenWithTheirOwnFields) {
    auto c = Node::make<Caption>("hello");
    c->setPosition(10, 20);
    c->setTag(7);
    scene().addChild(c, 3);
    run("dump\n");
    // "world" holds two corners, not a corner and a size: 10 + 20 = 30 and 20 + 10 = 30. The z of
    // 3 comes from addChild.
    EXPECT_NE(out.str().find(
                  "\"children\": [{\"type\": \"Caption\", \"tag\": 7, \"z\": 3, \"pos\": [10, 20], "
                  "\"anchor\": [0, 0], \"size\": [20, 10], \"scale\": [1, 1], \"rotation\": [0, 0, 0], "
                  "\"visible\": true, \"opacity\": 255, \"color\": [255, 255, 255], "
                  "\"world\": [10, 20, 30, 30], \"actions\": 0, \"text\": \"hello\", \"children\": []}]"),
              std::string::npos)
        << out.str();
}

TEST_F(DriverTest, TouchCommandsArriveInTheNextFrame) {
    logTouches();
    // down, move and up queue a touch that waits for a step, so the first two share frame 1. tap
    // and drag run frames themselves: a tap takes two, and a drag with N = 2 takes four, one for
    // down, two for the moves and one for up. The first move is halfway, at 5, 10.
    EXPECT_EQ(run("down 1 2\nmove 3 4\nstep 1\nup 3 4\nstep 1\ntap 5 6\ndrag 0 0 10 20 2\n"), 0);
    EXPECT_EQ(touches,
              (std::vector<std::string>{"down 1 2 @1", "move 3 4 @1", "up 3 4 @2", "down 5 6 @3", "up 5 6 @4",
                                        "down 0 0 @5", "move 5 10 @6", "move 10 20 @7", "up 10 20 @8"}));
}

TEST_F(DriverTest, TapBySelectorHitsTheCentreOfTheKthVisibleMatch) {
    logTouches();
    for (float x : {100.0f, 200.0f, 300.0f}) {
        auto c = Node::make<Caption>("two words");
        c->setPosition(x, 50);
        c->setTag(4);
        scene().addChild(c);
    }
    // Hides the caption at x = 100, which must then count neither as the first match nor in the
    // numbering.
    scene().children()[0]->setVisible(false);
    // K counts visible matches from 0 and defaults to the first. "text=two words" therefore hits
    // the caption at 200, centre 200 + 20 / 2 = 210 and 50 + 10 / 2 = 55, and "#1" hits the one at
    // 300. The second tap starts at frame 3 because the first used two frames.
    EXPECT_EQ(run("tap text=two words\ntap tag=4#1\n"), 0);
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0], "down 210 55 @1");
    EXPECT_EQ(touches[2], "down 310 55 @3");
    // Two captions are visible, numbered 0 and 1, so "#2" is one past the end.
    EXPECT_EQ(run("tap tag=4#2\n"), headless::Driver::kNoMatch);
    EXPECT_EQ(err.str(), "test.txt:1: no node matches 'tag=4#2'\n");
}

TEST_F(DriverTest, KeyPressesTheBoundButtonAsATapAtItsCentre) {
    logTouches();
    auto button = Node::make<Caption>("ok");
    button->setPosition(100, 50);
    button->setAccessibility({"ok", Accessibility::Role::Button, {Key::Enter}});
    auto listener = TouchListener::create();
    listener->onBegan = [](const Touch&) { return true; };
    // Without this the button would keep the touch to itself and the scene-wide log would stay
    // empty.
    listener->setSwallowTouches(false);
    button->addTouchListener(listener);
    scene().addChild(button);
    // No node is bound to Escape, yet it is no error and still uses two frames, which is why
    // Enter's tap falls on frames 3 and 4.
    EXPECT_EQ(run("key Escape\nkey Enter\n"), 0);
    EXPECT_EQ(touches, (std::vector<std::string>{"down 110 55 @3", "up 110 55 @4"}));
}

TEST_F(DriverTest, SetStoreAndEvents) {
    // A string value is the rest of the line, so the double space in "two  words" survives. The
    // records come out ordered by key, not in the order they were set.
    EXPECT_EQ(run("set b.flag bool true\nset n int -3\nset f float 0.5\nset s string two  words\nstore\n"),
              0);
    EXPECT_EQ(
        lines().back(),
        "{\"b.flag\": {\"type\": \"bool\", \"value\": true}, \"f\": {\"type\": \"float\", \"value\": 0.5}, "
        "\"n\": {\"type\": \"int\", \"value\": -3}, \"s\": {\"type\": \"string\", \"value\": \"two  "
        "words\"}}");
    EXPECT_EQ(store::Store::shared().getInt("n"), -3);
    // A delay of 0 means the next frame, so the entry carries frame 1. It is recorded although
    // logging to standard error is switched off.
    scene().scheduleOnce([] { host::log(host::LogLevel::Debug, "main", "hi"); }, 0, "log");
    // Printing the events also empties the recorder, so the second command gives an empty list.
    EXPECT_EQ(run("step 1\nevents\nevents\n"), 0);
    EXPECT_EQ(lines()[0], "[{\"frame\": 1, \"kind\": \"log\", \"tag\": \"main\", \"text\": \"hi\"}]");
    EXPECT_EQ(lines()[1], "[]");
}

TEST_F(DriverTest, StoreAndEventsShowRecordsPendingUntilAFrameWritesThem) {
    // The disk is shared between the test and the backend, so the test can fill it, free it and
    // look at its records while the store owns the backend.
    auto disk = std::make_shared<testing_support::FailingBackend::Disk>();
    disk->full = true;
    store::Store::shared().open(std::make_unique<testing_support::FailingBackend>(disk));
    // The write fails, but the value stays in the store, marked as pending. No step has run yet,
    // hence frame 0 in the event.
    EXPECT_EQ(run("set a int 1\nstore\nevents\n"), 0);
    EXPECT_EQ(lines()[0], "{\"a\": {\"type\": \"int\", \"value\": 1, \"pending\": true}}");
    EXPECT_NE(lines()[1].find("{\"frame\": 0, \"kind\": \"store-pending\", \"key\": \"a\", \"reason\": \"not "
                              "written\", \"pending\": 1}"),
              std::string::npos)
        << lines()[1];
    disk->full = false;
    // No new "set" is needed: running one frame is enough for the store to try again and lose the
    // pending mark.
    EXPECT_EQ(run("step 1\nstore\nevents\n"), 0);
    EXPECT_EQ(lines()[0], "{\"a\": {\"type\": \"int\", \"value\": 1}}");
    EXPECT_NE(lines()[1].find("{\"frame\": 1, \"kind\": \"store-written\", \"records\": 1, \"pending\": 0}"),
              std::string::npos)
        << lines()[1];
    // Asks the disk itself, so the result does not rest on what the store reports.
    EXPECT_EQ(disk->records.at("a"), store::Value(1));
    // Closed so that later tests do not keep writing to this disk.
    store::Store::shared().close();
}

// Whatever a record holds, `store` prints a line of JSON that reads back as the record: text that is not
// UTF-8 escaped byte by byte, a float as the fewest digits that give it back.
TEST_F(DriverTest, StorePrintsEveryRecordAsJsonThatReadsBackExactly) {
    store::Store::shared().close();  // no records of earlier tests
    EXPECT_EQ(
        run("set f float 10438.875\nset g float 0.1\nset h float 3e38\nset s string a\xff\xc3\xa9\xed\xa0\x80"
            "\xe3\x81\x82\nstore\n"),
        0);
    EXPECT_EQ(
        lines().back(),
        "{\"f\": {\"type\": \"float\", \"value\": 10438.875}, \"g\": {\"type\": \"float\", \"value\": 0.1}, "
        "\"h\": {\"type\": \"float\", \"value\": 3e+38}, \"s\": {\"type\": \"string\", \"value\": "
        "\"a\\udcff\xc3\xa9\\udced\\udca0\\udc80\xe3\x81\x82\"}}");
}

TEST_F(DriverTest, BackgroundFreezesTheAppsClock) {
    // Two steps before and one after make frame 3; the 50 in between are accepted but add nothing.
    EXPECT_EQ(run("step 2\nbackground\nstep 50\nforeground\nstep 1\ndump\n"), 0);
    EXPECT_EQ(lines()[0].rfind("{\"frame\": 3,", 0), 0u);
}

TEST_F(DriverTest, QuitStopsReading) {
    // Had the second line been read, it would have given status 2 and a message.
    EXPECT_EQ(run("quit\nbogus\n"), 0);
    EXPECT_TRUE(err.str().empty());
}

struct BadLine {
    const char* script;
    int status;
    const char* error;
};

// DriverTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DriverErrors : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverErrors, NameTheLineAndStop) {
    EXPECT_EQ(run(GetParam().script), GetParam().status);
    EXPECT_EQ(err.str(), GetParam().error);
    // Shows that the run stops at the bad line: the first case has a "dump" after it that would
    // have printed.
    EXPECT_TRUE(out.str().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Headless, DriverErrors,
    ::testing::Values(
        BadLine{"step 1\njump 3\ndump\n", 2, "test.txt:2: unknown command 'jump'\n"},
        BadLine{"step -1\n", 2, "test.txt:1: usage: step N (a whole number >= 0)\n"},
        BadLine{"step x\n", 2, "test.txt:1: usage: step N (a whole number >= 0)\n"},
        BadLine{"step 9007199254740993\n", 2,
                "test.txt:1: usage: step N (a run holds at most 9007199254740992 frames)\n"},
        BadLine{"wait 1e30\n", 2,
                "test.txt:1: usage: wait SECONDS (a run holds at most 9007199254740992 frames)\n"},
        BadLine{"drag 0 0 1 1 9223372036854775807\n", 2,
                "test.txt:1: usage: drag X1 Y1 X2 Y2 N (a run holds at most 9007199254740992 "
                "frames)\n"},
        BadLine{"step 2\nstep 9007199254740991\n", 2,
                "test.txt:2: the run would pass frame 9007199254740992, the most it holds\n"},
        BadLine{"down 1\n", 2, "test.txt:1: usage: down X Y\n"},
        BadLine{"drag 0 0 1 1 0\n", 2, "test.txt:1: usage: drag X1 Y1 X2 Y2 N (N >= 1)\n"},
        BadLine{"tap what\n", 2,
                "test.txt:1: usage: tap X Y | tap tag=N | tap image=NAME | tap text=TEXT [#K]\n"},
        BadLine{"set k bool yes\n", 2, "test.txt:1: a bool is true or false, not 'yes'\n"},
        BadLine{"set k int 99999999999\n", 2, "test.txt:1: not an int: '99999999999'\n"},
        BadLine{"set k date 1\n", 2,
                "test.txt:1: unknown type 'date'; set KEY int|float|bool|string VALUE\n"},
        BadLine{"step 1\nkey Enter\nkey Ctrl+Q\n", 2,
                "test.txt:3: unknown key 'Ctrl+Q'; the keys are Enter Space Escape Backspace Tab "
                "Shift+Tab Up Down PageUp PageDown Home End 1 2 3 4 KP1 KP2 KP3 KP4 F N Y\n"},
        BadLine{"key\n", 2, "test.txt:1: usage: key NAME\n"},
        BadLine{"tap image=none.png\n", 3, "test.txt:1: no node matches 'image=none.png'\n"},
        BadLine{"screenshot a.png\n", 4,
                "test.txt:1: screenshot: this build has no renderer to write 'a.png'\n"}));

TEST_F(DriverTest, ScreenshotGoesThroughTheInstalledWriter) {
    std::vector<std::string> asked;
    headless::setFrameWriter([&](const std::string& f) {
        asked.push_back(f);
        return f != "bad.png";
    });
    // The file name is the rest of the line, so a folder with a space in it needs no quotes.
    EXPECT_EQ(run("screenshot out dir/a.png\n"), 0);
    // A writer that returns false ends the run with a message, unlike a missing writer, which has
    // a message of its own.
    EXPECT_EQ(run("screenshot bad.png\n"), headless::Driver::kCannotWrite);
    EXPECT_EQ(asked, (std::vector<std::string>{"out dir/a.png", "bad.png"}));
    EXPECT_EQ(err.str(), "test.txt:1: cannot write 'bad.png'\n");
}

TEST_F(DriverTest, KillEndsTheProcessWithSigkill) {
    // EXPECT_EXIT runs the statement in a child process, so the signal ends that child and not the
    // test program.
    EXPECT_EXIT(run("kill\n"), ::testing::KilledBySignal(SIGKILL), "");
}

// --- whole runs through headless::run ---

class AppForTest : public Application {
public:
    bool launchFinished() override {
        launched = true;
        auto scene = Scene::create();
        // The tag 42 gives a script something to select in this scene.
        scene->addChild(Layer::create(), 0, 42);
        Director::shared().runWithScene(scene);
        return true;
    }
    void enteredBackground() override {
        ++backgrounds;
        Director::shared().stopLoop();
    }
    // Static, so a test can read them through the class without reaching for the instance that the
    // app entry made.
    static inline bool launched = false;
    static inline int backgrounds = 0;
};

// Owns the app made by the registered entry until TearDown destroys it.
std::unique_ptr<AppForTest> gApp;

// Starts the whole headless program through its argument list. Scripts and data live in a
// temporary folder that is deleted after the test.
class RunTest : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        // The base fixture has just put a scene in place; a second reset hands headless::run a
        // fresh director.
        Director::shared().reset();
        // The process id keeps test programs that run at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("headless-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // The entry is taken away before the app goes, so a later run starts without an app unless
        // it registers one.
        engine::setAppEntry(nullptr);
        gApp.reset();
        std::filesystem::remove_all(dir);
        DriverTest::TearDown();
    }
    int runWith(std::vector<std::string> args, const std::string& script) {
        std::string path = (dir / "script.txt").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the run opens it.
        std::ofstream(path) << script;
        // The fixed arguments go in front, so a "--script" given by a test comes second; the error
        // cases show that the later one is used.
        args.insert(args.begin(), {"lumora", "--headless", "--script", path});
        // The pointers lead into the strings of args, which must therefore not be added to or
        // changed after this point.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = headless::run(static_cast<int>(argv.size()), argv.data());
        stdoutText = ::testing::internal::GetCapturedStdout();
        stderrText = ::testing::internal::GetCapturedStderr();
        return status;
    }
    std::filesystem::path dir;
    std::string stdoutText, stderrText;
};

// A landscape --frame is a window: the app's frame is its 3:4 column (810 x 1080), so it lays out portrait.
TEST_F(RunTest, EmptySceneWithoutAnAppAndTheFrameOption) {
    // The visible width is 320 * 810 / 1080 = 240, centred in 480 units by the origin 120. With no
    // app entry registered the run still provides a bare scene.
    EXPECT_EQ(runWith({"--frame", "1920x1080", "--seed", "7"}, "step 1\ndump\n"), 0);
    EXPECT_EQ(stdoutText.rfind("{\"frame\": 1, \"visibleOrigin\": [120, 0], \"visibleSize\": [240, 320], "
                               "\"scene\": {\"type\": \"Scene\"",
                               0),
              0u)
        << stdoutText;
}

TEST_F(RunTest, FirstFrameOptionDrawsFrameOneBeforeTheCommandsAndPrintsItsTime) {
    EXPECT_EQ(runWith({"--first-frame"}, "dump\n"), 0);
    EXPECT_EQ(stdoutText.rfind("first frame drawn after ", 0), 0u) << stdoutText;
    // 24 is the length of "first frame drawn after ", so the text cut out is the number up to "
    // ms".
    std::string time = stdoutText.substr(24, stdoutText.find(" ms\n") - 24);
    EXPECT_GT(std::stod(time), 0.0) << stdoutText;
    // The dump shows frame 1 although the script has no step, so the frame was run before the
    // first command.
    EXPECT_NE(stdoutText.find(" ms\n{\"frame\": 1, "), std::string::npos) << stdoutText;
}

TEST_F(RunTest, RegisteredAppStartsAndGetsLifecycleCalls) {
    engine::setAppEntry([] { gApp = std::make_unique<AppForTest>(); });
    // Status 0 means that the tap found the layer, since a miss would give 3. The step and the tap
    // both come after "background", so the frame count stays at 0.
    EXPECT_EQ(runWith({}, "background\nstep 5\ntap tag=42\n"), 0);
    EXPECT_TRUE(AppForTest::launched);
    EXPECT_EQ(AppForTest::backgrounds, 1);
    EXPECT_EQ(Director::shared().frame(), 0);
}

TEST_F(RunTest, RecordsPersistInTheDataFolder) {
    std::string data = (dir / "data").string();
    // The script has no step, so the record must reach the folder by the end of the run without a
    // frame to write it.
    EXPECT_EQ(runWith({"--data-dir", data}, "set k int 5\n"), 0);
    EXPECT_EQ(runWith({"--data-dir", data}, "store\n"), 0);
    EXPECT_EQ(stdoutText, "{\"k\": {\"type\": \"int\", \"value\": 5}}\n");
}

struct BadRun {
    std::vector<std::string> args;
    const char* error;
};

class RunErrors : public RunTest, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunErrors, ExitWithStatusTwo) {
    EXPECT_EQ(runWith(GetParam().args, "dump\n"), 2);
    EXPECT_EQ(stderrText, GetParam().error);
    // The script's "dump" would have printed, so an empty output shows that no command ran.
    EXPECT_TRUE(stdoutText.empty());
}

// "0x5" is read as width 0 and height 5 and refused for the zero. "/" exists but is a folder, so
// it can't be read as a script. In the last case "--data-dir" ends the command line, leaving
// nothing to take as its value.
INSTANTIATE_TEST_SUITE_P(
    Headless, RunErrors,
    ::testing::Values(
        BadRun{{"--bogus"}, "lumora --headless: unknown option '--bogus'\n"},
        BadRun{{"--frame", "0x5"}, "lumora --headless: --frame wants WIDTHxHEIGHT in pixels, got '0x5'\n"},
        BadRun{{"--seed", "-1"}, "lumora --headless: --seed wants a non-negative integer, got '-1'\n"},
        BadRun{{"--script", "/nonexistent/s.txt"},
               "lumora --headless: cannot read script '/nonexistent/s.txt'\n"},
        BadRun{{"--script", "/"}, "lumora --headless: cannot read script '/'\n"},
        BadRun{{"--data-dir"}, "lumora --headless: option --data-dir needs a value\n"}));

}  // namespace
