// Replacing every record at once (an import) and putting the replaced ones back: what survives a reopen,
// that undo works once, and that a kill at any moment of a replacement leaves the old or the new records
// whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/host/Log.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"
#include "tests/platform/store/TempDir.h"

namespace {

using Records = std::map<std::string, store::Value>;

Records reopened(const std::string& folder) {
    store::JournalBackend reader(folder);
    return reader.load();
}

Records all(const store::Store& s) {
    return Records(s.all().begin(), s.all().end());
}

// Records of every type, `n` of them, all differing with `salt`.
Records sample(int n, int salt) {
    Records out;
    for (int i = 0; i < n; ++i) {
        const std::string key = "k" + std::to_string(i);
        switch (i % 3) {
            case 0:
                out[key] = static_cast<std::int32_t>(i * 7 + salt);
                break;
            case 1:
                out[key] = static_cast<float>(i) / 4.0f + static_cast<float>(salt);
                break;
            default:
                out[key] = (i + salt) % 2 == 0;
        }
    }
    return out;
}

class StoreReplace : public ::testing::Test {
protected:
    void SetUp() override { host::setLogToStderr(false); }
    void TearDown() override { host::setLogToStderr(true); }
    testing_support::TempDir dir;
};

TEST_F(StoreReplace, ReplacesEveryRecordAndUndoPutsTheOldOnesBackOnce) {
    const Records before = sample(50, 0);
    const Records next = sample(20, 9);
    {
        store::Store s;
        s.open(std::make_unique<store::JournalBackend>(dir.path()));
        for (const auto& [key, value] : before) {
            if (auto* i = std::get_if<std::int32_t>(&value))
                s.setInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                s.setFloat(key, *f);
            else
                s.setBool(key, std::get<bool>(value));
        }
        EXPECT_FALSE(s.canUndoReplace());
        ASSERT_EQ(s.replaceAll(next), "");
        EXPECT_EQ(all(s), next);
        EXPECT_TRUE(s.canUndoReplace());
        s.setInt("k0", 12345);  // a save after the import belongs to the imported records
        s.close();
    }
    Records imported = next;
    imported["k0"] = 12345;
    EXPECT_EQ(reopened(dir.path()), imported);
    EXPECT_TRUE(std::filesystem::exists(dir / store::JournalBackend::kKeptName));

    store::Store s;
    s.open(std::make_unique<store::JournalBackend>(dir.path()));
    ASSERT_TRUE(s.canUndoReplace()) << "the kept records outlive a restart";
    ASSERT_EQ(s.undoReplace(), "");
    EXPECT_EQ(all(s), before);
    EXPECT_FALSE(s.canUndoReplace());
    EXPECT_NE(s.undoReplace(), "") << "undo works once";
    EXPECT_EQ(all(s), before);
    s.setBool("after", true);
    s.close();
    Records restored = before;
    restored["after"] = true;
    EXPECT_EQ(reopened(dir.path()), restored);
}

TEST_F(StoreReplace, AnotherProcessHoldingTheFolderCannotReplaceItsRecords) {
    store::Store s;
    s.open(std::make_unique<store::JournalBackend>(dir.path()));
    s.setInt("a", 1);
    {
        // A second backend on the same folder only reads: it must not replace what the first one writes.
        store::Store other;
        other.open(std::make_unique<store::JournalBackend>(dir.path()));
        EXPECT_NE(other.replaceAll(sample(3, 1)), "");
        EXPECT_EQ(all(other), (Records{{"a", 1}}));
    }
    ASSERT_EQ(s.replaceAll({{"b", true}}), "");
    ASSERT_EQ(s.undoReplace(), "");
    EXPECT_EQ(all(s), (Records{{"a", 1}}));
}

TEST_F(StoreReplace, WithoutABackendTheReplacementLivesInMemory) {
    store::Store s;
    s.setInt("a", 1);
    ASSERT_EQ(s.replaceAll({{"b", 2}}), "");
    EXPECT_EQ(all(s), (Records{{"b", 2}}));
    ASSERT_EQ(s.undoReplace(), "");
    EXPECT_EQ(all(s), (Records{{"a", 1}}));
}

// A child replaces the records with one set and then the other as fast as it can and is killed at a random
// moment; the journal then holds one of the two sets whole, and the kept copy (when there) the other or the
// same.
TEST_F(StoreReplace, AKillDuringAReplacementLeavesTheOldOrTheNewRecordsWhole) {
    const Records sets[2] = {sample(3000, 1), sample(2500, 2)};
    {
        store::JournalBackend first(dir.path());
        first.load();
        ASSERT_EQ(first.replaceAll(sets[0], {}), "");
    }
    std::mt19937 random(27);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store::JournalBackend writer(dir.path());
            Records current = writer.load();
            for (int i = 0;; ++i) {
                const Records& next = current == sets[0] ? sets[1] : sets[0];
                if (!writer.replaceAll(next, current).empty())
                    ::_exit(3);
                current = next;
            }
        }
        ::usleep(200 + random() % 20000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << WEXITSTATUS(status);
        const Records found = reopened(dir.path());
        ASSERT_TRUE(found == sets[0] || found == sets[1]) << found.size() << " records, neither set";
        const std::string kept = dir.read(store::JournalBackend::kKeptName);
        if (!kept.empty()) {
            store::JournalBackend keptReader(dir.path() + "/kept-check");
            std::filesystem::create_directories(dir.path() + "/kept-check");
            dir.write("kept-check/records.journal", kept);
            const Records keptRecords = keptReader.load();
            ASSERT_TRUE(keptRecords == sets[0] || keptRecords == sets[1] || keptRecords.empty());
        }
    }
}

}  // namespace
