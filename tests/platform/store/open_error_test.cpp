// A journal that cannot be opened for a cause that passes: no file descriptor free, a journal of another
// user, a read-only mount. The file is never set aside, renamed or rewritten; the store starts without the
// records it cannot read (or with them, when it can read but not write), keeps every save pending, says why
// once, and once the cause is gone the records come back with the saves made meanwhile written after them.
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/host/Log.h"
#include "platform/host/Recorder.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"
#include "tests/platform/store/Isolated.h"
#include "tests/platform/store/TempDir.h"

namespace {

using testing_support::TempDir;

const std::string kJournal = store::JournalBackend::kFileName;
constexpr uid_t kNobody = 65534;

// What a scenario in a child found wrong, as one line; "ok" when nothing.
struct Findings {
    std::string text;
    void expect(bool ok, const std::string& what) {
        if (!ok) {
            text += what + "; ";
        }
    }
    std::string report() const { return text.empty() ? "ok" : text; }
};

// A cause that keeps the journal from being opened, set up and lifted inside the child.
struct Cause {
    const char* name;
    // Sets the cause up for the journal in `folder`: "" when it holds, "skip: WHY" where it cannot.
    std::string (*impose)(const std::string& folder);
    // Takes the cause away again; false when that failed.
    bool (*lift)(const std::string& folder);
    bool readable;     // whether the records can be read while the cause holds (only writing fails)
    const char* says;  // what the one log line about it contains
};

void PrintTo(const Cause& cause, std::ostream* out) {
    *out << cause.name;
}

rlimit savedLimit{};

std::string noFileDescriptors(const std::string&) {
    if (::getrlimit(RLIMIT_NOFILE, &savedLimit) != 0) {
        return "skip: no open-file limit";
    }
    int lowest = ::dup(0);  // the next descriptor any open(2) would take
    ::close(lowest);
    rlimit low = savedLimit;
    low.rlim_cur = static_cast<rlim_t>(lowest);
    return ::setrlimit(RLIMIT_NOFILE, &low) == 0 ? "" : std::string("skip: ") + std::strerror(errno);
}

bool restoreLimit(const std::string&) {
    return ::setrlimit(RLIMIT_NOFILE, &savedLimit) == 0;
}

// As root: the folder goes to nobody, the journal stays root's with `mode`, and the child goes on as nobody
// (keeping root as its saved user, so that the cause can be lifted). Elsewhere the journal's own mode bits
// stand in for another owner.
std::string otherUsersJournal(const std::string& folder, mode_t mode) {
    std::string journal = folder + "/" + kJournal;
    if (::geteuid() != 0) {
        return ::chmod(journal.c_str(), mode & 0444 ? 0444 : 0) == 0 ? "" : "skip: cannot change modes";
    }
    ::unlink((folder + "/records.lock").c_str());  // nobody makes its own, and holds the folder
    if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::chmod(journal.c_str(), mode) != 0 ||
        ::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
        return std::string("skip: cannot become nobody (") + std::strerror(errno) + ")";
    }
    return "";
}

bool giveJournalToUser(const std::string& folder) {
    std::string journal = folder + "/" + kJournal;
    if (::getuid() != 0) {
        return ::chmod(journal.c_str(), 0644) == 0;
    }
    return ::seteuid(0) == 0 && ::chown(journal.c_str(), kNobody, kNobody) == 0 && ::seteuid(kNobody) == 0;
}

std::string readOnlyMount(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0 || !testing_support::makePrivate(folder)) {
        return std::string("skip: no mount namespace (") + std::strerror(errno) + ")";
    }
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return std::string("skip: cannot mount read-only (") + std::strerror(errno) + ")";
    }
    return "";
}

const Cause kCauses[] = {
    {"noFileDescriptorFree", noFileDescriptors, restoreLimit, false, "Too many open files"},
    {"unreadableJournalOfAnotherUser", [](const std::string& f) { return otherUsersJournal(f, 0600); },
     giveJournalToUser, false, "Permission denied"},
    {"readOnlyJournalOfAnotherUser", [](const std::string& f) { return otherUsersJournal(f, 0644); },
     giveJournalToUser, true, "for writing"},
    {"readOnlyMount", readOnlyMount, [](const std::string& f) { return ::umount(f.c_str()) == 0; }, true,
     "for writing"},
};

// What identifies the file on disk: an untouched journal keeps all of it.
std::string identity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return "missing";
    }
    return std::to_string(info.st_ino) + "/" + std::to_string(info.st_size) + "/" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

bool holdsTheRecords(const store::Store& s, bool withMeanwhile) {
    return s.getInt("a") == (withMeanwhile ? 5 : 1) && s.getString("b") == "two" && s.getBool("c") &&
           s.getBool("new") == withMeanwhile;
}

// The whole life of one cause, in the child: open under it, save, frames, lift it, frames, reopen.
std::string underCause(const std::string& folder, const Cause& cause) {
    host::setLogToStderr(false);
    host::Recorder::shared().take();
    std::string why = cause.impose(folder);
    if (!why.empty()) {
        return why;
    }
    Findings found;
    const std::string journal = folder + "/" + kJournal;
    const std::string before = identity(journal);
    store::Store s;
    s.open(std::make_unique<store::JournalBackend>(folder));
    found.expect(s.loaded() == cause.readable, "loaded() is not what the cause allows");
    found.expect(cause.readable ? holdsTheRecords(s, false) : s.all().empty(),
                 "wrong records while it holds");
    found.expect(!s.setInt("a", 5) && !s.setBool("new", true), "a save was taken while the cause holds");
    for (int frame = 0; frame < 3; ++frame) {
        found.expect(!s.flush(), "a frame wrote while the cause holds");
    }
    found.expect(s.pendingCount() == 2, "the saves are not pending");
    if (!cause.readable) {
        found.expect(!s.replaceAll({{"imported", std::int32_t{1}}}).empty(), "an import replaced it unread");
        found.expect(!s.undoReplace().empty(), "an undo replaced it unread");
    }
    found.expect(s.getInt("a") == 5, "the app does not read what it saved");
    found.expect(identity(journal) == before, "the journal was changed while it could not be opened");
    found.expect(!std::filesystem::exists(journal + ".bad-1"), "the journal was set aside");

    found.expect(cause.lift(folder), "the cause could not be lifted");
    found.expect(s.flush(), "the first frame after the cause did not write the pending saves");
    found.expect(s.loaded() && s.pendingCount() == 0, "still waiting after the cause went");
    found.expect(holdsTheRecords(s, true), "the records did not come back under the saves made meanwhile");
    s.close();
    store::Store again;
    again.open(std::make_unique<store::JournalBackend>(folder));
    found.expect(holdsTheRecords(again, true), "the journal lacks the records after a reopen");
    again.close();

    std::size_t unavailable = 0, opened = 0, saying = 0;
    for (const host::Event& e : host::Recorder::shared().take()) {
        unavailable += e.kind == "store-unavailable" ? 1 : 0;
        opened += e.kind == "store-opened" ? 1 : 0;
        const std::string text = e.kind == "log" ? std::get<std::string>(e.fields[1].second) : "";
        const bool refusal =
            text.rfind("records not replaced", 0) == 0 || text.rfind("kept records not", 0) == 0;
        if (!refusal && text.find(cause.says) != std::string::npos) {
            ++saying;
        }
    }
    std::size_t waits = cause.readable ? 0 : 1;
    found.expect(unavailable == waits && opened == waits, "store-unavailable " + std::to_string(unavailable) +
                                                              ", store-opened " + std::to_string(opened));
    found.expect(saying == 1, std::to_string(saying) + " log lines say why (want 1)");
    return found.report();
}

class OpenErrorTest : public ::testing::TestWithParam<Cause> {
protected:
    void SetUp() override { host::setLogToStderr(false); }
    void TearDown() override {
        host::setLogToStderr(true);
        host::Recorder::shared().take();
    }
};

TEST_P(OpenErrorTest, TheJournalStaysAndItsRecordsComeBack) {
    TempDir dir;
    {
        store::Store s;
        s.open(std::make_unique<store::JournalBackend>(dir.path()));
        s.setInt("a", 1);
        s.setString("b", "two");
        s.setBool("c", true);
        s.close();
    }
    const Cause& cause = GetParam();
    std::string report = testing_support::inChild([&] { return underCause(dir.path(), cause); });
    if (report.rfind("skip: ", 0) == 0) {
        GTEST_SKIP() << report;
    }
    EXPECT_EQ(report, "ok");
    store::Store s;
    s.open(std::make_unique<store::JournalBackend>(dir.path()));
    EXPECT_TRUE(holdsTheRecords(s, true));
    EXPECT_FALSE(std::filesystem::exists(dir / (kJournal + ".bad-1")));
}

INSTANTIATE_TEST_SUITE_P(Causes, OpenErrorTest, ::testing::ValuesIn(kCauses),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
