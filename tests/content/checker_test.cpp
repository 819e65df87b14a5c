// The question-file checker: a sound file passes, each fault is reported on its line, and every shipped
// question file passes.
#include "content/QuestionChecker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/AssetFolders.h"
#include "content/SubjectData.h"
#include "platform/files/FileUtils.h"

namespace {

// Pictures that "exist" in these fixtures: time0..time60 and question_4_1.
bool fixtureAssets(const std::string& name) {
    // The sole question picture that exists. The cases below rely on picture 1 being found while
    // question_4_2.png and comment_4_3.png are not.
    if (name == "question_4_1.png")
        return true;
    for (int n = 0; n <= 60; ++n) {
        if (name == "time" + std::to_string(n) + ".png")
            return true;
    }
    return false;
}

// A sound earth-science file (167 questions), one line per record, record n on line n.
std::vector<std::string> soundLines() {
    // Element n - 1 holds question n, so a test can break a single record by its index and know
    // the line on which the fault must appear.
    std::vector<std::string> lines;
    for (int n = 1; n <= 167; ++n) {
        // Chapter and section come from the curriculum itself, so the records stay sound if the
        // table changes. Question 1 becomes q1="1,1,0,問題1,正答,誤答,誤答二,誤答三,解説,0,15,1"; with its
        // twelve fields.
        const auto p = SubjectData::positionOfQuestion(4, n);
        std::ostringstream s;
        s << "q" << n << "=\"" << p.chapter << "," << p.sectionInChapter << ",0,問題" << n
          << ",正答,誤答,誤答二,誤答三,解説,0,15," << n << "\";";
        lines.push_back(s.str());
    }
    return lines;
}

// Each element ends in a line break, even an empty one. An emptied record therefore still takes up
// its line and the records after it keep their line numbers.
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

// This is the baseline for the fault cases: as the unchanged text gives no fault, whatever they
// report comes from the one line they replace.
TEST(Checker, SoundFilePasses) {
    EXPECT_TRUE(checkQuestionText(join(soundLines()), 4, fixtureAssets).empty());
}

// One broken record and the fault it must cause. The replacement takes the place of a whole line,
// key included.
struct FaultCase {
    const char* name;
    int line;                 // the record line to replace (1-based)
    const char* replacement;  // the new text of that line
    const char* expected;     // a substring of the message
    int expectedLine;         // where it is reported (0: the file as a whole)
};

class CheckerFaults : public testing::TestWithParam<FaultCase> {};

// The expected fault may be anywhere in the list, because one bad line can cause several: renaming
// q2 to q200 gives a bad key and also leaves q2 missing. The check for an empty list has to stop
// the test, since the last message reads faults.front().
TEST_P(CheckerFaults, ReportsTheFaultOnItsLine) {
    const FaultCase& c = GetParam();
    auto lines = soundLines();
    lines[c.line - 1] = c.replacement;
    const auto faults = checkQuestionText(join(lines), 4, fixtureAssets);
    ASSERT_FALSE(faults.empty()) << c.name;
    bool found = false;
    for (const auto& f : faults)
        found |= f.line == c.expectedLine && f.message.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << faults.front().line << ": " << faults.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckerFaults,
    testing::Values(
        FaultCase{"key out of range", 2, "q200=\"1,1,0,a,b,c,d,e,f,0,15,200\";", "not one of q1 to q167", 2},
        FaultCase{"missing key", 3, "", "missing key q3", 0},
        FaultCase{"duplicate", 4, "q1=\"1,1,0,a,b,c,d,e,f,0,15,1\";", "duplicate key q1", 4},
        FaultCase{"eleven fields", 5, "q5=\"1,1,0,a,b,c,d,e,0,15,5\";", "11 fields", 5},
        FaultCase{"comma in text", 6, "q6=\"1,1,0,a,b,c,d,e,f,g,0,15,6\";", "a ',' inside a text", 6},
        FaultCase{"wrong position", 9, "q9=\"1,1,0,a,b,c,d,e,f,0,15,9\";", "belongs to 1-2", 9},
        FaultCase{"wrong id", 10, "q10=\"1,2,0,a,b,c,d,e,f,0,15,11\";", "ID 11 differs", 10},
        FaultCase{"not a number", 11, "q11=\"1,2,x,a,b,c,d,e,f,0,15,11\";", "field 3 is not a number", 11},
        FaultCase{"equals in text", 12, "q12=\"1,2,0,a=b,c,d,e,f,0,15,12\";", "'=' inside", 12},
        FaultCase{"semicolon in text", 13, "q13=\"1,2,0,a;b,c,d,e,f,0,15,13\";", "without '='", 13},
        FaultCase{"stripped quote", 14, "q14=\"1,2,0, a,b,c,d,e',f,0,15,14\";", "starts or ends", 14},
        FaultCase{"time too long", 15, "q15=\"1,2,0,a,b,c,d,e,f,0,61,15\";", "time limit 61", 15},
        FaultCase{"time zero", 15, "q15=\"1,2,0,a,b,c,d,e,f,0,0,15\";", "time limit 0", 15},
        FaultCase{"missing picture", 16, "q16=\"1,2,2,a,b,c,d,e,f,0,15,16\";",
                  "question_4_2.png does not exist", 16},
        FaultCase{"missing comment picture", 16, "q16=\"1,2,1,a,b,c,d,e,f,3,15,16\";", "comment_4_3.png",
                  16}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so the
        // spaces of the case names are replaced. Names must also stay unique within the suite.
        std::string n = param.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// Keys whose number does not fit an int, up to lengths that a backtracking matcher cannot take, are faults
// of their own line like any other key out of range.
class CheckerLongKeys : public testing::TestWithParam<std::size_t> {};

TEST_P(CheckerLongKeys, AreKeysOutOfRangeOnTheirLine) {
    auto lines = soundLines();
    lines[6] = "q" + std::string(GetParam(), '9') + "=\"1,1,0,a,b,c,d,e,f,0,15,7\";";
    const auto faults = checkQuestionText(join(lines), 4, fixtureAssets);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].line, 7);
    EXPECT_NE(faults[0].message.find("is not one of q1 to q167"), std::string::npos);
    EXPECT_EQ(faults[1].message, "missing key q7");
}

// Ten nines already exceed a 32-bit int, whose maximum is 2147483647, and twenty exceed a 64-bit
// integer. The 40000 digits test the length of the key rather than its value.
INSTANTIATE_TEST_SUITE_P(Digits, CheckerLongKeys, testing::Values(10, 20, 40000),
                         [](const auto& param) { return "digits" + std::to_string(param.param); });

// The command over real files: a file name whose subject does not fit is a usage error, a long key a fault.
TEST(Checker, CommandReportsBadNamesAndKeysWithoutAborting) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path dir = fs::temp_directory_path() / ("checker-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string longKey = "q" + std::string(20, '9') + "=\"1,1,0,a,b,c,d,e,f,0,15,1\";\n";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(dir / "question99999999999.txt") << longKey;
    std::ofstream(dir / "question4.txt") << longKey;

    testing::internal::CaptureStderr();
    // A usage error returns 2 and writes to stderr, whereas faults found in a file return 1 and go
    // to stdout. The two calls therefore capture different streams.
    EXPECT_EQ(checkQuestionsMain({(dir / "question99999999999.txt").string()}, LUMORA_ASSETS_DIR), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the file name must be question<subject>.txt"),
              std::string::npos);

    testing::internal::CaptureStdout();
    EXPECT_EQ(checkQuestionsMain({(dir / "question4.txt").string()}, LUMORA_ASSETS_DIR), 1);
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("question4.txt:1: key 'q99999999999999999999' is not"),
        std::string::npos);
    fs::remove_all(dir);
}

TEST(Checker, ShippedQuestionFilesPass) {
    namespace fs = std::filesystem;
    // The pictures are looked up under this root, while the question files themselves are read
    // from the source tree.
    const fs::path assets = LUMORA_ASSETS_DIR;
    int checked = 0;
    for (int subject = 1; subject <= 4; ++subject) {
        const fs::path file =
            fs::path(LUMORA_SOURCE_DIR) / "assets/data" / ("question" + std::to_string(subject) + ".txt");
        if (!fs::exists(file))
            continue;
        // Binary mode passes the bytes on unchanged, so the checker sees the line endings that are
        // in the file.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The root and the folders must be set before the check, because the exists callback below
        // searches through this same shared object.
        auto& fu = files::FileUtils::shared();
        fu.setAssetRoot(assets.string());
        for (std::string_view folder : kAssetFolders)
            fu.addSearchPath(folder);
        const auto exists = [&fu](const std::string& name) { return fu.exists(name); };
        for (const auto& f : checkQuestionText(text.str(), subject, exists)) {
            ADD_FAILURE() << file.filename().string() << ":" << f.line << ": " << f.message;
        }
        ++checked;
    }
    // With no file found the loop has checked nothing, so the test is marked as skipped instead of
    // passing.
    if (checked == 0)
        GTEST_SKIP() << "no question file shipped yet";
}

}  // namespace
