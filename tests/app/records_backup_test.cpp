// Carrying records through the settings screen: an export, every subject reset, the file dropped back in
// and confirmed gives the same records, meters and weak-point list; the import asks first and can be undone
// once; the new rows are reached by Tab like the others.
#include <fstream>
#include <regex>

#include "content/Keys.h"
#include "content/SubjectData.h"
#include "platform/host/FileExchange.h"
#include "platform/host/WallClock.h"
#include "screens/common/ModalLayer.h"
#include "screens/settings/Setting.h"
#include "tests/app/KeyPlay.h"

namespace {

class RecordsBackupScreen : public KeyPlay {
protected:
    void SetUp() override {
        KeyPlay::SetUp();
        host::WallClock::shared().setSource([] { return host::LocalTime{1798864380, 540}; });
        file_ = (std::filesystem::temp_directory_path() /
                 ("lumora-backup-" + std::to_string(::getpid()) + ".json"))
                    .string();
    }
    void TearDown() override {
        host::WallClock::shared().setSource(nullptr);
        host::FileExchange::shared().takeIncoming();
        std::filesystem::remove(file_);
        KeyPlay::TearDown();
    }
    // Progress in every subject, different from question to question.
    static void seed() {
        auto& s = store::Store::shared();
        SubjectData table;
        for (int k = 1; k <= 4; ++k) {
            for (int n = 1; n <= SubjectData::questionTotal(k); ++n) {
                s.setBool(keys::check(k, n), n % 3 == 0);
                s.setInt(keys::checkCount(k, n), n % 5);
                s.setBool(keys::test(k, n), n % 2 == 0);
                s.setInt(keys::testCount(k, n), n % 4 + 1);
            }
            for (int c = 1; c <= table.getTitleCount(k); ++c) {
                for (int sec = 1; sec <= table.getSubtitleCount(k, c); ++sec) {
                    s.setInt(keys::checkSection(k, c, sec), (c + sec) % 4);
                    s.setInt(keys::testSection(k, c, sec), 1);
                }
            }
        }
        s.setBool(keys::kBgmOff, true);
    }
    // The texts and meter percentages a dump of the running screen shows.
    std::string shown() {
        const std::string dump = run("dump");
        static const std::regex field(R"re("(text|percent)": ("(?:[^"\\]|\\.)*"|[-0-9.e]+))re");
        std::string out;
        for (auto it = std::sregex_iterator(dump.begin(), dump.end(), field); it != std::sregex_iterator();
             ++it)
            out += (*it)[2].str() + "\n";
        return out;
    }
    // What the biology chapter menu and the weak-point list show, from the top screen and back to it.
    std::string meterAndList() {
        press(false, "生物");
        run("wait 1");
        std::string out = shown();
        press(false, "もどる");
        run("wait 1");
        press(false, "にがてリスト");
        run("wait 1");
        out += shown();
        press(false, "もどる");
        run("wait 1");
        return out;
    }
    ModalLayer* dialog() {
        auto found = findAll([](engine::Node& n) { return dynamic_cast<ModalLayer*>(&n) != nullptr; });
        return found.empty() ? nullptr : dynamic_cast<ModalLayer*>(found.front());
    }
    std::string file_;
};

TEST_F(RecordsBackupScreen, AnExportResetAndImportGiveBackTheSameRecordsMetersAndList) {
    seed();
    startToTop();
    const std::string before = meterAndList();
    press(false, "設定");
    run("wait 1");
    const auto records = this->records();
    run("export-records " + file_);
    for (const char* row : {"生物の記録の削除", "物理の記録の削除", "化学の記録の削除", "地学の記録の削除"}) {
        press(false, row);
        run("step 2");
        press(false, "はい");
        run("step 2");
    }
    const auto reset = this->records();
    ASSERT_NE(reset, records);

    run("drop " + file_ + "\nstep 2");
    ASSERT_NE(dialog(), nullptr);
    const std::string question = shown();
    EXPECT_NE(question.find("記録を置き換えますか？\\n" + std::to_string(records.size()) +
                            "件の記録\\n2027年1月2日 13:33に作成"),
              std::string::npos)
        << question;
    EXPECT_EQ(this->records(), reset) << "nothing changes before the answer";
    press(false, "はい");
    run("step 2");
    EXPECT_EQ(this->records(), records);
    EXPECT_NE(shown().find("記録を読み込みました（" + std::to_string(records.size()) + "件）"),
              std::string::npos);

    // The new rows follow the old ones in Tab order; undo is there now.
    run("wait 6");
    EXPECT_EQ(focusNames(), (std::vector<std::string>{
                                "もどる", "生物の記録の削除", "物理の記録の削除", "化学の記録の削除",
                                "地学の記録の削除", "BGMのオン・オフ", "カリオナ公式サイト", "エラーの報告",
                                "カリオナFacebook ページ", "記録を書き出す", "記録を読み込む", "元に戻す"}));
    press(true, "もどる", "Escape");
    run("wait 1");
    EXPECT_EQ(meterAndList(), before);

    // Undo puts back what the import replaced, once.
    press(false, "設定");
    run("wait 1");
    press(true, "元に戻す");
    for (const auto& [key, value] : reset)
        ASSERT_EQ(this->records().at(key), value) << key;
    EXPECT_EQ(button("元に戻す"), nullptr);
}

TEST_F(RecordsBackupScreen, ARefusedFileSaysWhyAndNoAnswersChangeNothing) {
    seed();
    startToTop();
    press(false, "設定");
    run("wait 1");
    EXPECT_EQ(button("元に戻す"), nullptr) << "nothing to undo before an import";
    const auto records = this->records();
    { std::ofstream(file_) << "{\"format\": \"lumora-records\", \"version\": 2}"; }
    run("drop " + file_ + "\nstep 2");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(shown().find("記録を読み込めませんでした\\n" + file_ + ": version 2"), std::string::npos);
    EXPECT_EQ(this->records(), records);

    run("export-records " + file_);
    run("drop " + file_ + "\nstep 2");
    ASSERT_NE(dialog(), nullptr);
    press(false, "いいえ");
    run("step 2");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(this->records(), records);
    EXPECT_EQ(button("元に戻す"), nullptr);

    // The rows ask the host: without a window the requests are recorded.
    events();
    press(false, "記録を読み込む");
    press(false, "記録を書き出す");
    std::vector<std::string> asked;
    for (const auto& e : events()) {
        if (e.kind.rfind("file-", 0) == 0)
            asked.push_back(e.kind + " " + text(e, "name"));
    }
    EXPECT_EQ(asked,
              (std::vector<std::string>{"file-pick ", "file-export lumora-records-20270102-1333.json"}));
}

}  // namespace
