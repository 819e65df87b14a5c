// The store's typed reads and writes, and the journal's life on disk: reopening, foreign files and what is
// not a regular file set aside, compaction, leftovers of an interrupted compaction, and a folder that cannot
// be written.
#include "platform/store/Store.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/JournalFormat.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::TempDir;
using namespace std::literals;

// Drives Store through a JournalBackend on a folder of its own and checks both what the getters
// return and what is left on disk. Records go in through the setters; reopen() then closes the
// store and loads a new backend from the same folder, so a read after it shows what reached the
// file, not what was in memory. journal() gives the raw bytes for checks that must not go through
// the store. dir_ is declared before store_, so the store is destroyed first.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { host::setLogToStderr(false); }
    void TearDown() override { host::setLogToStderr(true); }

    // Closing comes first because a backend opened while another holds the folder can only read.
    // It also serves as a first open, with close() called on a store that has no backend yet.
    void reopen(store::JournalOptions options = {}) {
        store_.close();
        store_.open(std::make_unique<store::JournalBackend>(dir_.path(), options));
    }
    std::string journal() const { return dir_.read(store::JournalBackend::kFileName); }

    TempDir dir_;
    store::Store store_;
};

// What each getter gives for a value of each type: only a bool read as an int crosses types.
struct CrossRead {
    const char* name;
    store::Value stored;
    std::int32_t asInt;
    float asFloat;
    bool asBool;
    std::string asString;
};

class StoreCrossReadTest : public StoreTest, public ::testing::WithParamInterface<CrossRead> {};

// The defaults passed in (-7, -7.5f, "def") differ from the stored values, so a getter that falls
// back is told from one that found the record. For getBool the default is true, so the boolFalse
// row is the one that proves a stored bool is read.
TEST_P(StoreCrossReadTest, GettersKeepTheWrittenType) {
    const CrossRead& c = GetParam();
    store_.open(std::make_unique<store::JournalBackend>(dir_.path()));
    for (int pass = 0; pass < 2; ++pass) {  // before and after a reopen
        SCOPED_TRACE(pass);
        if (pass == 0) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) {
                        store_.setInt("k", v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        store_.setFloat("k", v);
                    } else if constexpr (std::is_same_v<T, bool>) {
                        store_.setBool("k", v);
                    } else {
                        store_.setString("k", v);
                    }
                },
                c.stored);
        } else {
            reopen();
        }
        EXPECT_EQ(store_.getInt("k", -7), c.asInt);
        EXPECT_EQ(store_.getFloat("k", -7.5f), c.asFloat);
        EXPECT_EQ(store_.getBool("k", true), c.asBool);
        EXPECT_EQ(store_.getString("k", "def"), c.asString);
        // The getters alone cannot tell int 1 from bool true: both give 1, -7.5f, the default true
        // and "def". The variant's index does.
        EXPECT_EQ(store_.all().at("k").index(), c.stored.index());
    }
}

// The lowest int is written as a subtraction because 2147483648 does not fit an int before the
// minus is applied. The sv suffix keeps the literal's full length, so the text goes on past its
// embedded NUL. The empty text must come back as "" and not as "def": it is a record, not an
// absent key.
INSTANTIATE_TEST_SUITE_P(Types, StoreCrossReadTest,
                         ::testing::Values(CrossRead{"int", std::int32_t{-2147483647 - 1}, -2147483647 - 1,
                                                     -7.5f, true, "def"},
                                           CrossRead{"float", 0.1f, -7, 0.1f, true, "def"},
                                           CrossRead{"boolTrue", true, 1, -7.5f, true, "def"},
                                           CrossRead{"boolFalse", false, 0, -7.5f, false, "def"},
                                           CrossRead{"text", std::string("記録 a=b;c\n\0x"sv), -7, -7.5f,
                                                     true, std::string("記録 a=b;c\n\0x"sv)},
                                           CrossRead{"emptyText", std::string(), -7, -7.5f, true, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreTest, AbsentKeysGiveTheGettersDefaults) {
    store_.open(std::make_unique<store::JournalBackend>(dir_.path()));
    EXPECT_EQ(store_.getInt("none"), 0);
    EXPECT_EQ(store_.getFloat("none"), 0.0f);
    EXPECT_FALSE(store_.getBool("none"));
    EXPECT_EQ(store_.getString("none"), "");
    EXPECT_EQ(store_.getInt("none", 9), 9);
    EXPECT_TRUE(store_.all().empty());
}

TEST_F(StoreTest, LastWriteWinsAcrossTypesAndReopens) {
    store_.open(std::make_unique<store::JournalBackend>(dir_.path()));
    store_.setInt("check1_23", 5);
    store_.setBool("check1_23", true);  // a new type replaces the old value
    store_.setInt("check_1-2-3", 4);
    // NaN is unequal even to itself, so the value is checked with isnan below; EXPECT_EQ could not
    // pass.
    store_.setFloat("nan", std::nanf(""));
    reopen();
    EXPECT_TRUE(store_.getBool("check1_23"));
    EXPECT_EQ(store_.getInt("check1_23"), 1);
    EXPECT_EQ(store_.getInt("check_1-2-3"), 4);
    EXPECT_TRUE(std::isnan(store_.getFloat("nan")));
    EXPECT_EQ(store_.all().size(), 3u);
}

TEST_F(StoreTest, EverySaveIsInTheFileWhenSetReturns) {
    store_.open(std::make_unique<store::JournalBackend>(dir_.path()));
    for (int i = 0; i < 5; ++i) {
        // The store stays open while the file is scanned, so a record held back in a buffer until
        // close() would be missing from the count. After save i the file must hold i + 1 whole
        // records, the newest last.
        store_.setInt("n" + std::to_string(i), i);
        // Read by another descriptor, as a new process would after a kill.
        store::journal::ScanResult scanned = store::journal::scan(journal());
        ASSERT_EQ(scanned.status, store::journal::ScanStatus::Clean);
        ASSERT_EQ(scanned.records.size(), static_cast<std::size_t>(i + 1));
        EXPECT_EQ(scanned.records.back().first, "n" + std::to_string(i));
    }
}

TEST_F(StoreTest, AForeignFileIsSetAsideNeverDeleted) {
    const std::string name = store::JournalBackend::kFileName;
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        std::string foreign = "<plist>not records " + std::to_string(n) + "</plist>";
        // In the second round this overwrites a valid journal that holds "after" = 1 and that the
        // store still has open; reopen() closes it and then finds foreign text, so the store must
        // come up empty.
        dir_.write(name, foreign);
        reopen();
        EXPECT_TRUE(store_.all().empty());
        EXPECT_EQ(dir_.read(name + ".bad-" + std::to_string(n)), foreign);  // earlier ones are kept too
        store_.setInt("after", n);
        reopen();
        EXPECT_EQ(store_.getInt("after"), n);
    }
    EXPECT_EQ(dir_.read(name + ".bad-1"), "<plist>not records 1</plist>");
}

// Something that is not a regular file where the journal should be, and how to make it.
struct NotAFile {
    const char* name;
    bool (*make)(const std::string& path);
};

class StoreNotAFileTest : public StoreTest, public ::testing::WithParamInterface<NotAFile> {};

// A named pipe blocked open(2) for ever (no writer ever comes); a folder or a socket cannot be read either.
// Each is set aside with one log line, and the store starts empty on a new journal.
TEST_P(StoreNotAFileTest, IsSetAsideAndTheStoreStartsEmpty) {
    const std::string name = store::JournalBackend::kFileName;
    const std::string path = dir_ / name;
    ASSERT_TRUE(GetParam().make(path)) << std::strerror(errno);
    host::Recorder::shared().take();
    auto backend = std::make_unique<store::JournalBackend>(dir_.path());
    // load() runs on its own thread so that a blocked open shows up as a timeout instead of
    // hanging the test run. The lambda holds backend by reference, so it must finish before
    // backend goes away, hence the wait() before FAIL().
    auto loading = std::async(std::launch::async, [&backend] { return backend->load(); });
    if (loading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A writer that comes and goes lets the blocked open(2) return, and read(2) then ends.
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        loading.wait();
        FAIL() << "opening the store blocked";
    }
    EXPECT_TRUE(loading.get().empty());
    std::vector<std::string> logs;
    for (const host::Event& e : host::Recorder::shared().take()) {
        if (e.kind == "log") {
            logs.push_back(std::get<std::string>(e.fields[1].second));
        }
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("moved to " + path + ".bad-1; starting with no records"), std::string::npos)
        << logs[0];
    struct stat aside {};
    // lstat looks at the entry itself, without opening it or following a link. With the S_ISREG
    // check it shows that the pipe, folder or socket itself was moved here.
    EXPECT_EQ(::lstat((path + ".bad-1").c_str(), &aside), 0);
    EXPECT_FALSE(S_ISREG(aside.st_mode));
    EXPECT_EQ(backend->save("after", std::int32_t{1}), store::SaveResult::Saved);
    // Lets go of the journal before reopen() makes another backend on the folder; a second one
    // beside it could only read.
    backend.reset();
    reopen();
    EXPECT_EQ(store_.getInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreNotAFileTest,
    ::testing::Values(
        NotAFile{"namedPipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
        NotAFile{"folder", [](const std::string& path) { return ::mkdir(path.c_str(), 0755) == 0; }},
        NotAFile{"socket",
                 [](const std::string& path) {
                     int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un address{};
                     address.sun_family = AF_UNIX;
                     std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
                     bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
                     ::close(fd);
                     return ok;
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreTest, CompactionBoundsTheJournalAndKeepsEveryRecord) {
    store::JournalOptions small{4096, 2};
    reopen(small);
    // Just 21 keys are live, k0 to k19 and big, while 6000 saves are made. The x's alone add up to
    // 10 * (0 + 1 + ... + 299) = 448500 bytes, so a journal that never compacted would be far over
    // the 12288 bytes allowed below.
    for (int i = 0; i < 3000; ++i) {
        store_.setInt("k" + std::to_string(i % 20), i);
        store_.setString("big", std::string(static_cast<std::size_t>(i % 300), 'x'));
    }
    EXPECT_LT(journal().size(), 3 * 4096u);
    EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(store::JournalBackend::kFileName) + ".tmp")));
    reopen(small);
    for (int k = 0; k < 20; ++k) {
        // The last 20 rounds are i = 2980 to 2999, and 2980 % 20 is 0, so key k was last given
        // 2980 + k: k0 holds 2980 and k19 holds 2999.
        EXPECT_EQ(store_.getInt("k" + std::to_string(k)), 2980 + k);
    }
    EXPECT_EQ(store_.getString("big"), std::string(2999 % 300, 'x'));
}

TEST_F(StoreTest, LeftoverOfAnInterruptedCompactionIsIgnored) {
    reopen();
    store_.setInt("kept", 3);
    store_.close();
    // Written while the store is closed, the way a process stopped in the middle of a compaction
    // would leave it. The next open must read the journal itself, not this text, and remove the
    // file.
    dir_.write(std::string(store::JournalBackend::kFileName) + ".tmp", "half a new fi");
    reopen();
    EXPECT_EQ(store_.getInt("kept"), 3);
    EXPECT_FALSE(std::filesystem::exists(dir_ / (std::string(store::JournalBackend::kFileName) + ".tmp")));
}

TEST_F(StoreTest, AnUnusableFolderKeepsTheAppRunningInMemory) {
    dir_.write("file", "x");  // a file where the folder should be
    store_.open(std::make_unique<store::JournalBackend>(dir_ / "file/sub"));
    EXPECT_FALSE(store_.setInt("a", 1));  // not written: pending, and shown so
    store_.setString("b", "two");
    EXPECT_TRUE(store_.isPending("a"));
    EXPECT_EQ(store_.pendingCount(), 2u);
    EXPECT_EQ(store_.getInt("a"), 1);
    EXPECT_EQ(store_.getString("b"), "two");
    EXPECT_EQ(dir_.read("file"), "x");
}

TEST_F(StoreTest, ASecondWriterOnTheSameFolderOnlyReads) {
    store_.open(std::make_unique<store::JournalBackend>(dir_.path(), store::JournalOptions{64, 2}));
    store_.setInt("first", 1);
    {
        // The inner scope destroys the second store, and its pending record with it, before the
        // first one writes again; the last check finds no trace of that record.
        store::Store second;
        second.open(std::make_unique<store::JournalBackend>(dir_.path()));
        EXPECT_EQ(second.getInt("first"), 1);
        std::string before = journal();
        EXPECT_FALSE(second.setInt("second", 2));  // pending only: the first writer may compact at any save
        EXPECT_TRUE(second.isPending("second"));
        EXPECT_EQ(second.getInt("second"), 2);
        EXPECT_EQ(journal(), before);
    }
    store_.setInt("first", 3);  // compacts (tiny threshold)
    reopen();
    EXPECT_EQ(store_.getInt("first"), 3);
    EXPECT_EQ(store_.getInt("second"), 0);
}

TEST_F(StoreTest, ARecordOverTheLimitsStaysPendingAndTheJournalWhole) {
    reopen();
    store_.setInt("kept", 1);
    std::string before = journal();
    std::string hugeKey(store::journal::kMaxKey + 1, 'k');
    EXPECT_FALSE(store_.setString(hugeKey, "v"));
    EXPECT_TRUE(store_.isPending(hugeKey));
    EXPECT_EQ(store_.getString(hugeKey), "v");
    EXPECT_TRUE(store_.setInt("later", 2));  // other saves go on
    // False because the oversized record is still pending and a retry cannot make it fit; "later"
    // has already been written.
    EXPECT_FALSE(store_.flush());
    reopen();
    EXPECT_EQ(store_.getInt("kept"), 1);
    EXPECT_EQ(store_.getInt("later"), 2);
    EXPECT_EQ(store_.all().count(hugeKey), 0u);
    // The old bytes must still be the start of the file: the refused record changed none of them,
    // and "later" was added after them.
    EXPECT_EQ(journal().substr(0, before.size()), before);
}

TEST_F(StoreTest, WithoutABackendRecordsLiveInMemory) {
    store_.setInt("a", 2);
    EXPECT_EQ(store_.getInt("a"), 2);
    store_.open(std::make_unique<store::JournalBackend>(dir_.path()));
    EXPECT_EQ(store_.getInt("a"), 0);  // the records on disk are the truth once open
}

}  // namespace
