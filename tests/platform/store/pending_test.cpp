// Saves that could not be written: the store keeps them pending (shown, logged once, one event each), writes
// them with the next save or frame once the backend takes them, and says at close what was never written.
// Against a backend that refuses on demand, and against the journal on a small full disk.
#include <sched.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/JournalFormat.h"
#include "platform/store/Store.h"
#include "tests/platform/store/FailingBackend.h"
#include "tests/platform/store/Isolated.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::FailingBackend;
using testing_support::TempDir;

// The events of `kind` taken from the recorder, and among the log lines those of the store.
struct Seen {
    std::vector<host::Event> pending, written;
    std::vector<std::string> logs;
};

Seen takeEvents() {
    Seen seen;
    for (host::Event& e : host::Recorder::shared().take()) {
        if (e.kind == "store-pending") {
            seen.pending.push_back(std::move(e));
        } else if (e.kind == "store-written") {
            seen.written.push_back(std::move(e));
        } else if (e.kind == "log" && std::get<std::string>(e.fields[0].second) == "store") {
            seen.logs.push_back(std::get<std::string>(e.fields[1].second));
        }
    }
    return seen;
}

std::int64_t field(const host::Event& e, const std::string& name) {
    for (const auto& [key, value] : e.fields) {
        if (key == name) {
            return std::get<std::int64_t>(value);
        }
    }
    return -1;
}

class PendingTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setLogToStderr(false);
        host::Recorder::shared().take();
        store_.open(std::make_unique<FailingBackend>(disk_));
    }
    void TearDown() override {
        store_.close();
        host::Recorder::shared().take();
        host::setLogToStderr(true);
    }

    std::shared_ptr<FailingBackend::Disk> disk_ = std::make_shared<FailingBackend::Disk>();
    store::Store store_;
};

TEST_F(PendingTest, ARefusedSaveIsPendingUntilTheNextSaveWritesIt) {
    disk_->full = true;
    EXPECT_FALSE(store_.setInt("a", 1));
    EXPECT_EQ(store_.getInt("a"), 1);  // the app reads what it wrote
    EXPECT_TRUE(store_.isPending("a"));
    EXPECT_TRUE(disk_->records.empty());
    disk_->full = false;
    EXPECT_TRUE(store_.setInt("b", 2));
    EXPECT_EQ(disk_->records, (std::map<std::string, store::Value>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(store_.pendingCount(), 0u);
}

TEST_F(PendingTest, AFrameWritesWhatIsPendingOnceTheBackendTakesIt) {
    disk_->full = true;
    store_.setString("a", "x");
    EXPECT_FALSE(store_.flush());  // a frame while the disk is still full
    EXPECT_TRUE(store_.isPending("a"));
    disk_->full = false;
    EXPECT_TRUE(store_.flush());
    EXPECT_EQ(disk_->records.at("a"), store::Value(std::string("x")));
    EXPECT_FALSE(store_.isPending("a"));
}

TEST_F(PendingTest, ManyRefusedSavesAreLoggedOnceWithAnEventEach) {
    disk_->full = true;
    for (int i = 0; i < 100; ++i) {
        store_.setInt("k" + std::to_string(i), i);
        store_.flush();
    }
    Seen during = takeEvents();
    EXPECT_EQ(during.logs.size(), 1u);
    EXPECT_NE(during.logs.at(0).find("kept pending"), std::string::npos) << during.logs.at(0);
    ASSERT_EQ(during.pending.size(), 100u);
    EXPECT_EQ(field(during.pending.back(), "pending"), 100);
    EXPECT_TRUE(during.written.empty());

    disk_->full = false;
    EXPECT_TRUE(store_.flush());
    Seen after = takeEvents();
    ASSERT_EQ(after.written.size(), 1u);
    EXPECT_EQ(field(after.written[0], "records"), 100);
    EXPECT_EQ(field(after.written[0], "pending"), 0);
    EXPECT_EQ(after.logs.size(), 1u);  // caught up
    EXPECT_EQ(disk_->records.size(), 100u);
}

TEST_F(PendingTest, ANewerValueReplacesThePendingOne) {
    disk_->full = true;
    store_.setInt("a", 1);
    disk_->full = false;
    std::size_t before = disk_->attempts;
    EXPECT_TRUE(store_.setInt("a", 2));
    EXPECT_EQ(disk_->attempts, before + 1);  // the stale value is not written after the new one
    EXPECT_EQ(disk_->records.at("a"), store::Value(2));
    EXPECT_EQ(store_.pendingCount(), 0u);
    Seen seen = takeEvents();
    ASSERT_EQ(seen.written.size(), 1u);
    EXPECT_EQ(field(seen.written[0], "pending"), 0);
    EXPECT_EQ(seen.logs.back(), "pending records written; none waits");
}

TEST_F(PendingTest, AValueOverTheLimitsStaysPendingWithoutHoldingUpOthers) {
    disk_->maxText = 10;
    EXPECT_FALSE(store_.setString("big", std::string(11, 'x')));
    EXPECT_TRUE(store_.isPending("big"));
    disk_->full = true;
    store_.setInt("small", 1);
    disk_->full = false;
    std::size_t before = disk_->attempts;
    EXPECT_FALSE(store_.flush());            // "big" can never be written: still pending
    EXPECT_EQ(disk_->attempts, before + 1);  // only "small" was tried
    EXPECT_EQ(disk_->records.count("small"), 1u);
    EXPECT_EQ(disk_->records.count("big"), 0u);
    EXPECT_TRUE(store_.isPending("big"));
    EXPECT_EQ(store_.getString("big"), std::string(11, 'x'));
    Seen seen = takeEvents();
    ASSERT_EQ(seen.pending.size(), 2u);
    EXPECT_EQ(seen.pending[0].fields[1].second, host::EventValue(std::string("too large")));
}

TEST_F(PendingTest, CloseSaysWhichRecordsWereNeverWritten) {
    disk_->full = true;
    store_.setInt("lost1", 1);
    store_.setInt("lost2", 2);
    takeEvents();
    store_.close();
    Seen seen = takeEvents();
    ASSERT_EQ(seen.logs.size(), 1u);
    EXPECT_EQ(seen.logs[0], "2 records were never saved and are lost: 'lost1', 'lost2'");
}

// Runs `scenario` in a child process with a mount table of its own in which `folder` is a tmpfs of
// `sizeKiB`; returns what the scenario reported, or "skip: WHY" where this machine cannot mount one.
template <typename Scenario>
std::string onSmallDisk(const std::string& folder, int sizeKiB, Scenario scenario) {
    return testing_support::inChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0 || !testing_support::makePrivate(folder)) {
            return std::string("skip: no mount namespace (") + std::strerror(errno) + ")";
        }
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(sizeKiB) + "k").c_str()) !=
            0) {
            return std::string("skip: cannot mount a tmpfs (") + std::strerror(errno) + ")";
        }
        return scenario();
    });
}

// 100 saves of half a kilobyte on a 64 KiB disk, half of it taken by another file: the saves that do not fit
// stay pending, the journal stays whole, and once the other file is gone the next frame writes them all.
TEST(PendingOnAFullDisk, NothingIsLostWhenSpaceComesBack) {
    TempDir dir;
    std::string report = onSmallDisk(dir.path(), 64, [&dir] {
        host::setLogToStderr(false);
        host::Recorder::shared().take();
        dir.write("ballast", std::string(32 * 1024, 'b'));
        std::string folder = dir / "data";
        store::Store saves;
        saves.open(std::make_unique<store::JournalBackend>(folder));
        int saved = 0;
        for (int i = 0; i < 100; ++i) {
            saved +=
                saves.setString("k" + std::to_string(i), std::string(500, static_cast<char>('a' + i % 26)));
        }
        std::size_t pending = saves.pendingCount();
        store::journal::ScanResult onDisk = store::journal::scan(dir.read("data/records.journal"));
        std::filesystem::remove(dir / "ballast");
        bool caughtUp = saves.flush();
        saves.close();
        std::size_t logs = takeEvents().logs.size();
        store::JournalBackend again(folder);
        std::map<std::string, store::Value> kept = again.load();
        int readBack = 0;
        for (int i = 0; i < 100; ++i) {
            auto it = kept.find("k" + std::to_string(i));
            readBack +=
                it != kept.end() && it->second == store::Value(std::string(500, 'a' + i % 26)) ? 1 : 0;
        }
        std::ostringstream out;
        out << saved << " " << pending << " " << onDisk.records.size() << " "
            << (onDisk.status == store::journal::ScanStatus::Clean) << " " << caughtUp << " " << logs << " "
            << readBack;
        return out.str();
    });
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    std::istringstream in(report);
    int saved = -1, readBack = -1;
    std::size_t pending = 0, onDisk = 0, logs = 0;
    bool clean = false, caughtUp = false;
    ASSERT_TRUE(in >> saved >> pending >> onDisk >> clean >> caughtUp >> logs >> readBack) << report;
    std::printf(
        "figure: 100 saves on a 64 KiB disk half full: %d written at once, %zu pending, %d of 100 read back "
        "after space came back (target 100)\n",
        saved, pending, readBack);
    EXPECT_GT(saved, 0);
    EXPECT_LT(saved, 100) << "the disk never filled";
    EXPECT_EQ(pending, static_cast<std::size_t>(100 - saved));
    EXPECT_EQ(onDisk, static_cast<std::size_t>(saved));
    EXPECT_TRUE(clean) << "a refused save left part of itself in the journal";
    EXPECT_TRUE(caughtUp);
    EXPECT_EQ(logs, 3u);  // the disk is full (the journal), records are pending (the store), caught up
    EXPECT_EQ(readBack, 100);
}

}  // namespace
