// The desktop host's command line and records folder, its advertisement placeholders on the bridge, and
// the carrying of records (documents folder, --export-records and --import-records).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/Keys.h"
#include "content/Progress.h"
#include "hosts/desktop/AdPlaceholder.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/RecordsTransfer.h"
#include "platform/host/Bridge.h"
#include "platform/host/Log.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"
#include "screens/common/NativeLauncher.h"
#include "tests/platform/store/TempDir.h"

using desktop::DesktopOptions;

namespace {

// Feeds argument lists and environment settings to the desktop host and compares the options,
// folders and exit statuses that come back. The option tests go through this helper, which lets a
// test ignore the message by leaving error null. EnvVar objects pin the variables that the folder
// lookups depend on. The command-line records test carries one journal folder through export,
// reset and import, and closes each store before the folder is read again.
std::optional<DesktopOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto o = DesktopOptions::parse(args, e);
    if (error != nullptr)
        *error = e;
    return o;
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
public:
    // A null value unsets the variable. The name is kept as a bare pointer, so it has to outlive
    // the object; string literals do.
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv below. had_ tells a variable that was unset from one that was set to an empty
        // text.
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // The environment belongs to the whole process, so without this step a later test would run
    // with the values set here.
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(DesktopOptions, DefaultsToAPhoneSizedFrame) {
    auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 540);
    EXPECT_EQ(o->frameHeight, 960);
    EXPECT_TRUE(o->screenshot.empty());
    EXPECT_FALSE(o->firstFrame);
}

// --first-frame stands last with nothing after it, which shows that it is a bare switch and takes
// no value.
TEST(DesktopOptions, ReadsEveryOption) {
    auto o = parse({"--frame", "720x1280", "--data-dir", "d", "--assets", "a", "--screenshot", "s.png",
                    "--frames", "30", "--first-frame"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frameWidth, 720);
    EXPECT_EQ(o->frameHeight, 1280);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->assetsDir, "a");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->frames, 30);
    EXPECT_TRUE(o->firstFrame);
}

class DesktopBadOption : public ::testing::TestWithParam<std::vector<std::string>> {};

// Refusal is an empty optional together with a non-empty message; the wording itself is left open.
TEST_P(DesktopBadOption, IsRefusedWithAMessage) {
    std::string error;
    EXPECT_FALSE(parse(GetParam(), &error));
    EXPECT_FALSE(error.empty());
}

// Each inner vector is one whole command line: a value left out, a size with one part, no width or
// three parts, sizes too small and too large, a count of zero, a count in words, an empty folder
// name and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopBadOption,
    ::testing::Values(std::vector<std::string>{"--frame"}, std::vector<std::string>{"--frame", "540"},
                      std::vector<std::string>{"--frame", "x960"},
                      std::vector<std::string>{"--frame", "540x960x2"},
                      std::vector<std::string>{"--frame", "8x8"},
                      std::vector<std::string>{"--frame", "99999x960"},
                      std::vector<std::string>{"--frames", "0"}, std::vector<std::string>{"--frames", "ten"},
                      std::vector<std::string>{"--data-dir", ""}, std::vector<std::string>{"--window"}));

// An absolute XDG_DATA_HOME gets "/lumora" appended, while a folder given in dataDir wins over it
// and is used as it stands. A relative XDG_DATA_HOME is passed over in favour of HOME with
// ".local/share/lumora". With neither variable set the answer is an empty string.
TEST(DesktopOptions, RecordsFolderFollowsTheDataHomeRules) {
    DesktopOptions o;
    {
        EnvVar xdg("XDG_DATA_HOME", "/data/home");
        EnvVar home("HOME", "/home/learner");
        EXPECT_EQ(o.dataFolder(), "/data/home/lumora");
        o.dataDir = "given";
        EXPECT_EQ(o.dataFolder(), "given");
        // Cleared so that the next two blocks reach the environment rules; "given" would win there
        // too.
        o.dataDir.clear();
    }
    {
        EnvVar xdg("XDG_DATA_HOME", "relative/is/ignored");
        EnvVar home("HOME", "/home/learner");
        EXPECT_EQ(o.dataFolder(), "/home/learner/.local/share/lumora");
    }
    {
        EnvVar xdg("XDG_DATA_HOME", nullptr);
        EnvVar home("HOME", nullptr);
        EXPECT_EQ(o.dataFolder(), "");
    }
}

TEST(DesktopAds, BridgeMethodsToggleThePlaceholders) {
    auto& bridge = host::Bridge::shared();
    // The bridge is shared by the process, so it is emptied first and the has() checks below see
    // what install() registered.
    bridge.clear();
    desktop::AdPlaceholder ads;
    ads.install();
    const char* cls = NativeLauncher::kActivityClass;
    for (const char* m : {"showAd", "showNewAd", "createInterAd", "showInterAd"})
        EXPECT_TRUE(bridge.has(cls, m, "(Z)V")) << m;
    // Read before the first call: two showAd(true) calls in a row must move the number by one,
    // since the second changes no state.
    unsigned g = ads.generation();
    bridge.call(cls, "showAd", "(Z)V", true);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_FALSE(ads.centreShown());
    bridge.call(cls, "showAd", "(Z)V", true);
    EXPECT_EQ(ads.generation(), g + 1) << "showing it again changes nothing";
    bridge.call(cls, "showNewAd", "(Z)V", true);
    bridge.call(cls, "showAd", "(Z)V", false);
    bridge.call(cls, "showInterAd", "(Z)V", true);
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_TRUE(ads.centreShown());
    // The handlers sit on a shared object while ads is a local, so they are taken off before ads
    // goes out of scope.
    ads.uninstall();
    EXPECT_FALSE(bridge.has(cls, "showAd", "(Z)V"));
}

// ---- carrying records: the documents folder, and the command-line export and import ----

namespace {

// Reads the folder through a backend of its own, so the result is what was written to disk and not
// what some open store holds in memory.
std::map<std::string, store::Value> journalRecords(const std::string& folder) {
    store::JournalBackend reader(folder);
    return reader.load();
}

}  // namespace

TEST(RecordsTransfer, ExportsGoIntoTheDocumentsFolderAndNeverOverwriteAFile) {
    testing_support::TempDir home;
    home.write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EnvVar h("HOME", home.path().c_str());
    // Unset so that the configuration is looked for in .config under HOME, where the test has just
    // written it.
    EnvVar c("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(desktop::documentsFolder(), home.path()) << "a folder that does not exist is not used";
    // Nothing but the folder's existence changes here, and the answer moves from HOME to the
    // configured folder.
    std::filesystem::create_directories(home / "Dokumente");
    ASSERT_EQ(desktop::documentsFolder(), home / "Dokumente");

    // The same name is asked for twice. The second file gets "-2" before its extension and the
    // first keeps its content "one".
    auto first = desktop::saveInto(home / "Dokumente", "lumora-records-20270102-1333.json", "one");
    auto second = desktop::saveInto(home / "Dokumente", "lumora-records-20270102-1333.json", "two");
    ASSERT_TRUE(first.saved && second.saved) << first.error << second.error;
    EXPECT_EQ(first.where, home / "Dokumente/lumora-records-20270102-1333.json");
    EXPECT_EQ(second.where, home / "Dokumente/lumora-records-20270102-1333-2.json");
    EXPECT_EQ(home.read("Dokumente/lumora-records-20270102-1333.json"), "one");
    EXPECT_FALSE(desktop::saveInto(home / "missing", "x.json", "three").saved);
}

TEST(RecordsTransfer, TheCommandLineCarriesTheRecordsOutAndBackAndRefusesWithoutAChange) {
    host::setLogToStderr(false);
    testing_support::TempDir dir;
    const std::string records = dir / "records";
    {
        store::Store s;
        s.open(std::make_unique<store::JournalBackend>(records));
        s.setBool(keys::check(1, 1), true);
        s.setInt(keys::checkCount(2, 168), 7);
        s.setInt(keys::checkSection(4, 3, 3), 16);
        s.setFloat(keys::scrollPosi(3), -99.5f);
    }
    const auto before = journalRecords(records);
    const std::string file = dir / "out.json";
    ASSERT_EQ(desktop::recordsCommandMain({"--export-records", file, "--data-dir", records}), 0);

    // resetSubject is given no store to work on, so the shared one is opened on this folder first
    // and closed again before the journal is compared.
    store::Store::shared().open(std::make_unique<store::JournalBackend>(records));
    for (int k = 1; k <= 4; ++k)
        progress::resetSubject(k);
    store::Store::shared().close();
    // If the reset had changed nothing, the import below would prove nothing, hence the stop here.
    ASSERT_NE(journalRecords(records), before);
    const auto reset = journalRecords(records);

    ASSERT_EQ(desktop::recordsCommandMain({"--import-records", file, "--data-dir", records}), 0);
    EXPECT_EQ(journalRecords(records), before);
    // Importing records that are already in place is a success as well, not an error.
    EXPECT_EQ(desktop::recordsCommandMain({"--import-records", file, "--data-dir", records}), 0);

    // The first 100 bytes are a cut-off document. The import must end with status 1 and leave the
    // journal the same byte for byte, which is stricter than comparing the loaded records.
    dir.write("bad.json", dir.read("out.json").substr(0, 100));
    const std::string journal = dir.read("records/records.journal");
    EXPECT_EQ(desktop::recordsCommandMain({"--import-records", dir / "bad.json", "--data-dir", records}), 1);
    EXPECT_EQ(dir.read("records/records.journal"), journal);
    // Status 2 covers a file that is not there, an option without its value, and export and import
    // asked for together; status 1 above was for a file whose content is refused.
    EXPECT_EQ(desktop::recordsCommandMain({"--import-records", dir / "none.json", "--data-dir", records}), 2);
    EXPECT_EQ(desktop::recordsCommandMain({"--import-records"}), 2);
    EXPECT_EQ(desktop::recordsCommandMain({"--export-records", "a", "--import-records", "b"}), 2);
    host::setLogToStderr(true);
}
