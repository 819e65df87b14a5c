// The driver's export-records and import-records: a backup round trip, and every kind of file the importer
// refuses, each with its message on standard error, status 2 and the records exactly as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/Keys.h"
#include "content/RecordsBackup.h"
#include "hosts/headless/Driver.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/Log.h"
#include "platform/host/WallClock.h"
#include "platform/store/JournalFormat.h"
#include "platform/store/Store.h"
#include "tests/platform/store/TempDir.h"

namespace {

// Writes a known set of records into a journal in a temporary folder, then sends export and import
// commands through the driver and compares the store before and after. The shared store, clock and
// director are replaced in SetUp and put back in TearDown, so tests don't see each other's
// records. documentWith and replaced build the faulty files: one writes a document with a correct
// checksum, the other edits a good export and leaves its checksum as it was.
class RecordsBackupDriver : public ::testing::Test {
protected:
    void SetUp() override {
        host::setLogToStderr(false);
        engine::Director::shared().reset();
        engine::Director::shared().runWithScene(engine::Scene::create());
        std::filesystem::create_directories(dir / "records");
        store::Store::shared().open(store::makeJournalBackend(dir / "records"));
        // 2027-01-02 13:33 in Tokyo.
        host::WallClock::shared().setSource([] { return host::LocalTime{1798864380, 540}; });
        auto& s = store::Store::shared();
        // Eight records covering bool, int and float, the number the exports report. The false is
        // a record too, not an absence. 12.5 and -123.25 are exact in binary, so the comparisons
        // after a round trip can be exact, and 16 is the highest count its section allows.
        s.setBool(keys::check(1, 176), true);
        s.setInt(keys::checkCount(1, 176), 4);
        s.setBool(keys::test(4, 1), false);
        s.setInt(keys::checkSection(1, 1, 1), 16);
        s.setInt(keys::testSection(3, 3, 4), 2);
        s.setFloat(keys::subjectScore(2), 12.5f);
        s.setFloat(keys::scrollPosi(1), -123.25f);
        s.setBool(keys::kBgmOff, true);
    }
    void TearDown() override {
        host::WallClock::shared().setSource(nullptr);
        // Closed here because dir, and the journal in it, goes away with the fixture right after
        // TearDown.
        store::Store::shared().close();
        engine::Director::shared().reset();
        host::setLogToStderr(true);
    }
    int run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        headless::Driver driver(out, err);
        return driver.run(in, "test.txt");
    }
    std::string exported() {
        // The slash binds tighter than the plus, so the path is joined first. After this call out
        // still holds the driver's reply to the export, which the tests read.
        EXPECT_EQ(run("export-records " + dir / "export.json"), 0) << err.str();
        return dir.read("export.json");
    }
    // Returns a copy, so a snapshot taken before an import is not altered by it.
    static backup::Records records() {
        return backup::Records(store::Store::shared().all().begin(), store::Store::shared().all().end());
    }

    testing_support::TempDir dir;
    std::ostringstream out, err;
};

TEST_F(RecordsBackupDriver, AnExportImportedIntoEmptiedRecordsGivesThemBackExactly) {
    const backup::Records before = records();
    const std::string file = exported();
    EXPECT_EQ(out.str(), "{\"exported\": 8, \"file\": \"" + dir / "export.json" + "\"}\n");
    // The clock's 1798864380 seconds are 04:33 UTC, and the offset of 540 minutes makes it 13:33
    // with +09:00.
    EXPECT_NE(file.find("\"exportedAt\": \"2027-01-02T13:33:00+09:00\""), std::string::npos) << file;
    EXPECT_NE(file.find("    \"check1_176\": {\"type\": \"bool\", \"value\": true},\n"), std::string::npos);
    EXPECT_EQ(backup::fileName(host::WallClock::shared().now()), "lumora-records-20270102-1333.json");

    // An empty string from replaceAll means that it succeeded. The store has to be empty here, or
    // the import could pass without restoring anything.
    ASSERT_EQ(store::Store::shared().replaceAll({}), "");
    ASSERT_TRUE(records().empty());
    ASSERT_EQ(run("import-records " + dir / "export.json"), 0) << err.str();
    EXPECT_EQ(out.str(), "{\"imported\": 8, \"exportedAt\": \"2027-01-02T13:33:00+09:00\"}\n");
    EXPECT_EQ(records(), before);
    // And so the journal, read afresh.
    store::Store::shared().close();
    store::Store::shared().open(store::makeJournalBackend(dir / "records"));
    EXPECT_EQ(records(), before);
}

// A document with these record lines and the checksum they should have, as a later tool would write it.
std::string documentWith(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string body, canonical;
    // Carried from line to line, so the checksum depends on the order of the records as well as on
    // their content. Because it is right, a refused document must be refused for the record in it
    // and not for its checksum.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [key, typeAndValue] = lines[i];
        body += (i ? ",\n    \"" : "\n    \"") + key + "\": " + typeAndValue;
        // Lines are given as {"type": T, "value": V} with T and V plain.
        const std::size_t t = typeAndValue.find("\"type\": \"") + 9;
        const std::string type = typeAndValue.substr(t, typeAndValue.find('"', t) - t);
        const std::size_t v = typeAndValue.find("\"value\": ") + 9;
        const std::string value = typeAndValue.substr(v, typeAndValue.rfind('}') - v);
        // One record adds, for example, "check1_177", a zero byte, "bool", a zero byte, "true" and
        // a newline. The separators keep a character that moves from one field to the next from
        // giving the same bytes.
        crc = store::journal::crc32(key + '\0' + type + '\0' + value + '\n', crc);
    }
    char sum[16];
    // Eight digits with leading zeros; together with the end mark they take 9 of the 16 bytes.
    std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(crc));
    return "{\"format\": \"lumora-records\", \"version\": 1, \"exportedAt\": \"2027-01-02T13:33:00+09:00\",\n"
           " \"appVersion\": \"1.0\", \"records\": {" +
           body + "\n  },\n \"checksum\": \"crc32:" + sum + "\"}\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // If an export no longer contains the text, the test fails here, instead of going on with an
    // unedited file as if it were the faulty one.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_F(RecordsBackupDriver, EveryRefusedFileNamesItsFirstProblemAndChangesNothing) {
    const std::string good = exported();
    const std::string bool1 = "{\"type\": \"bool\", \"value\": true}";
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // Most rows break one rule. Changing 16 to 15 leaves a count that is in range, so the checksum
    // alone gives it away, while 17 is one above the section's limit. "07" is refused because a
    // question has one spelling. The byte C3 needs a continuation byte from 80 to BF, and 28 is
    // not one. The spaces add 2097152 bytes, which puts an otherwise good file over the limit of
    // 1048576.
    const Case cases[] = {
        {"wrong format", replaced(good, "\"lumora-records\"", "\"other-records\""), "not a records backup"},
        {"version 2", replaced(good, "\"version\": 1", "\"version\": 2"),
         "version 2; this app reads version 1"},
        {"bad checksum", replaced(good, "\"value\": 16}", "\"value\": 15}"),
         "the checksum does not match the records"},
        {"unknown key", documentWith({{"bgmOff", bool1}, {"cheat", bool1}}),
         "record \"cheat\": not a key this app keeps"},
        {"question out of range", documentWith({{"check1_177", bool1}}),
         "record \"check1_177\": question 177 is not within the 176 questions of 生物"},
        {"leading zero", documentWith({{"check1_07", bool1}}),
         "record \"check1_07\": not a key this app keeps"},
        {"section outside the curriculum",
         documentWith({{"test_4-3-4", "{\"type\": \"int\", \"value\": 1}"}}),
         "record \"test_4-3-4\": section 4 is not one of the 3 sections of chapter 3"},
        {"wrong type", documentWith({{"check1_1", "{\"type\": \"int\", \"value\": 1}"}}),
         "record \"check1_1\": type \"int\", but this key holds a bool"},
        {"count above its section", documentWith({{"check_1-1-1", "{\"type\": \"int\", \"value\": 17}"}}),
         "record \"check_1-1-1\": 17 is outside 0 to 16"},
        {"negative count", documentWith({{"testCount2_5", "{\"type\": \"int\", \"value\": -1}"}}),
         "record \"testCount2_5\": -1 is outside at least 0"},
        {"truncated", good.substr(0, good.size() / 2), "the file ends early"},
        {"2 MiB", good + std::string(2u << 20, ' '), "over the 1048576 bytes a records backup may have"},
        {"invalid UTF-8", replaced(good, "\"1.0\"", "\"1.\xC3\x28\""), "not valid UTF-8 at byte"},
        {"duplicate keys", replaced(good, "\"bgmOff\"", "\"check1_176\": " + bool1 + ",\n    \"check1_176\""),
         "\"check1_176\" appears twice"},
        {"not JSON", "lumora", "not JSON at byte 0"},
    };
    const backup::Records before = records();
    // Kept as raw bytes, so that a journal rewritten with equal records would be noticed too.
    const std::string journal = dir.read("records/records.journal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("bad.json", c.bytes);
        EXPECT_EQ(run("import-records " + dir / "bad.json"), headless::Driver::kBadInput);
        EXPECT_EQ(out.str(), "");
        const std::string prefix = "test.txt:1: " + dir / "bad.json" + ": ";
        const std::string said = err.str();
        EXPECT_EQ(said.substr(0, prefix.size()), prefix);
        // The message is searched for as a part, since some, such as the UTF-8 one, go on with a
        // position.
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        // One newline means one problem on one line, even where a file could be faulted more than
        // once.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(records(), before);
        EXPECT_EQ(dir.read("records/records.journal"), journal);
        // A refused import must not count as a replacement that could be undone.
        EXPECT_FALSE(store::Store::shared().canUndoReplace());
    }
    // A file that is not there gives the same status as a bad one, but another message.
    EXPECT_EQ(run("import-records " + dir / "missing.json"), headless::Driver::kBadInput);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos);
    EXPECT_EQ(run("import-records"), headless::Driver::kBadInput);
    EXPECT_EQ(err.str(), "test.txt:1: usage: import-records FILE\n");
}

TEST_F(RecordsBackupDriver, AnExportLeavesOutRecordsTheAppDoesNotKeepSoThatItImports) {
    store::Store::shared().setInt("notOurs", 1);
    store::Store::shared().setInt(keys::checkSection(1, 1, 1), 99);  // over its section's 16
    exported();
    // The store now holds nine records, the eight from SetUp plus "notOurs", as the 99 overwrites
    // an existing one. Leaving out these two gives 7; the 15 characters compared end with the
    // comma after it.
    EXPECT_EQ(out.str().substr(0, 15), "{\"exported\": 7,");
    EXPECT_EQ(run("import-records " + dir / "export.json"), 0) << err.str();
    // The import replaces the whole set and does not merge, so a record missing from the file is
    // gone from the store.
    EXPECT_EQ(records().count("notOurs"), 0u);
}

}  // namespace
