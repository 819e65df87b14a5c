// The question-file grammar on small fixture files, read through the asset search folders as the app does.
#include "content/QuestionFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class QuestionFileTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("lumora-qf-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "data");
        files::FileUtils::shared().setAssetRoot(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(int n, const std::string& text) {
        std::ofstream(root_ / "data" / ("question" + std::to_string(n) + ".txt"), std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(QuestionFileTest, Grammar) {
    write(1,
          "q1=\"1,1,0,問,正,誤1,誤2,誤3,,0,10,1\";\n"  // empty ninth field
          "q2 = 'a=b=c';\n"     // '=' inside a value keeps the text up to the second '='
          "q1=\"second\";\n"    // a repeated key: the first wins
          "  \"  \n\r\n ' ;\n"  // quotes and line breaks only: ignored
          ";;\n"
          "q3=\"last\"");  // no final ';'
    const auto table = DataList(1);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("q1"), "1,1,0,問,正,誤1,誤2,誤3,,0,10,1");
    EXPECT_EQ(table.at("q2"), "a");
    EXPECT_EQ(table.at("q3"), "last");
    const auto fields = recordFields(table.at("q1"));
    ASSERT_EQ(fields.size(), 12u);
    EXPECT_EQ(fields[8], "");
    EXPECT_EQ(fieldNumber(fields[10]), 10);
    EXPECT_EQ(fieldNumber(fields[11]), 1);
}

TEST_F(QuestionFileTest, MissingFileGivesAnEmptyTableAndAReloadStartsAfresh) {
    write(2, "q1=x;");
    EXPECT_EQ(DataList(2).size(), 1u);
    EXPECT_TRUE(DataList(3).empty());
    // "data" is appended on every load, but searched once.
    const auto& paths = files::FileUtils::shared().searchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "data"), 1);
}

TEST(QuestionFile, SplitAndTrim) {
    EXPECT_EQ(trimData("  'x y' \n", kTrimSet), "x y");
    EXPECT_EQ(trimData("\"'\"", kTrimSet), "");
    EXPECT_EQ(splitData(";a; ;b", ";"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitData("a;", ";"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(recordFields(",a,,"), (std::vector<std::string>{"", "a", "", ""}));
    EXPECT_EQ(fieldNumber("  42abc"), 42);
    EXPECT_EQ(fieldNumber("x"), 0);
    EXPECT_EQ(fieldNumber(""), 0);
}

}  // namespace
