// Asset resolution: the root first, then the search folders in order, each listed once; names with a
// folder part; whole-file reads; and names or folders that would leave the root refused.
#include "platform/files/FileUtils.h"

#include <gtest/gtest.h>

#include "platform/host/Log.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::TempDir;

// Resolves and reads names against a small tree in a temporary folder. Files that share a name
// hold different text, so the text read back tells which folder won. SetUp gives the root before
// the search folders because setting a root discards them. One file lies beside the asset folder,
// just outside the root, so that a refused name can be told from one that merely does not exist.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setLogToStderr(false);
        root_.write("assets/images/blackBg.png", "image");
        root_.write("assets/images/same.txt", "from images");
        root_.write("assets/data/same.txt", "from data");
        // The explicit length keeps the NUL in the middle, where a plain literal would end the
        // string. Eleven is the ten characters plus the literal's closing NUL, so the file ends
        // with a NUL too.
        root_.write("assets/data/question1.txt", std::string("q1=\"a\0b\";\n", 11));
        root_.write("assets/top.txt", "at the root");
        root_.write("assets/data/top.txt", "in data");
        root_.write("secret.txt", "outside");
        files_.setAssetRoot(root_ / "assets");
        // "link" is never created but keeps its place in the list; the second "images" and "data/"
        // count as repeats.
        for (const char* folder : {"images", "link", "data", "images", "data/"}) {
            files_.addSearchPath(folder);
        }
    }
    void TearDown() override { host::setLogToStderr(true); }
    TempDir root_;
    files::FileUtils files_;
};

TEST_F(FileUtilsTest, FoldersAreSearchedInOrderAndOnce) {
    EXPECT_EQ(files_.searchPaths(), (std::vector<std::string>{"", "images", "link", "data"}));
    EXPECT_EQ(files_.readText("same.txt"), "from images");
    // The root is the empty first entry, so its file wins over the one in data.
    EXPECT_EQ(files_.readText("top.txt"), "at the root");
    EXPECT_EQ(files_.fullPathFor("same.txt"), root_ / "assets/images/same.txt");
    // Setting a root drops the search folders even when it is the same root, so same.txt is no
    // longer found by its bare name.
    files_.setAssetRoot(root_ / "assets");
    EXPECT_EQ(files_.searchPaths(), (std::vector<std::string>{""}));
    EXPECT_EQ(files_.readText("same.txt"), "");
}

TEST_F(FileUtilsTest, NamesWithAFolderAreFoundUnderTheRoot) {
    EXPECT_EQ(files_.readText("images/blackBg.png"), "image");
    // A name with a folder goes straight to that folder, although images is searched before data
    // for the bare name.
    EXPECT_EQ(files_.readText("data/same.txt"), "from data");
    EXPECT_TRUE(files_.exists("./images/blackBg.png"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndMissingOnesAsEmpty) {
    EXPECT_EQ(files_.readText("question1.txt"), std::string("q1=\"a\0b\";\n", 11));
    // The bare name is found through the images folder; the bytes come back unchanged.
    EXPECT_EQ(files_.readBytes("blackBg.png"), (std::vector<unsigned char>{'i', 'm', 'a', 'g', 'e'}));
    EXPECT_EQ(files_.readText("question9.txt"), "");
    EXPECT_TRUE(files_.readBytes("question9.txt").empty());
    EXPECT_EQ(files_.fullPathFor("images"), "");  // a folder is not a file
}

TEST_F(FileUtilsTest, NothingOutsideTheRootIsReached) {
    // Climbing out directly, climbing out by way of a real folder, and absolute paths, including
    // the full path of a file that does exist.
    for (const std::string& name : std::vector<std::string>{"../secret.txt", "images/../../secret.txt", "..",
                                                            "", "/etc/hostname", (root_ / "secret.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files_.fullPathFor(name), "");
        EXPECT_EQ(files_.readText(name), "");
    }
    files_.addSearchPath("..");
    files_.addSearchPath("/");
    // Still the four entries from SetUp. Had ".." been accepted, the bare name below would reach
    // the file outside the root.
    EXPECT_EQ(files_.searchPaths().size(), 4u);
    EXPECT_EQ(files_.readText("secret.txt"), "");
}

// Before a root is set nothing resolves, not even against the working directory.
TEST(FileUtilsWithoutRoot, ResolvesNothing) {
    files::FileUtils files;
    EXPECT_EQ(files.fullPathFor("anything.txt"), "");
    EXPECT_EQ(files.readText("anything.txt"), "");
}

}  // namespace
