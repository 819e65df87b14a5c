// Opening, repairing, appending to and compacting the record journal. Only POSIX calls, so that every step
// that matters for durability (write, fsync, rename, fsync of the folder) is explicit.
#include "platform/store/JournalBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/host/Log.h"
#include "platform/store/JournalFormat.h"

namespace store {

namespace {

constexpr const char* kTag = "store";

void logError(const std::string& what) {
    host::log(host::LogLevel::Error, kTag, what + ": " + std::strerror(errno));
}

// Writes all of `data`, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool readAll(int fd, std::string& out) {
    out.clear();
    char chunk[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

bool syncFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return false;
    }
    bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

// The number n of a kept copy "<journal>.bad-<n>" named `name`, or 0 when it is not one.
unsigned long copyNumber(const std::string& name, const std::string& journal) {
    const std::string prefix = journal + ".bad-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.size() > prefix.size() + 9) {
        return 0;
    }
    unsigned long n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return 0;
        }
        n = n * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return n;
}

// What reading the journal's path found.
enum class Found { Bytes, Missing, NotRegular, CannotOpen, CannotRead };

// What kind of file `mode` is, for a log line about something that is not a regular file.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    return "not a regular file";
}

// Reads the whole file at `path` into `bytes`. Opens without blocking and refuses anything but a regular file
// (a named pipe would block open(2) or read(2) for ever, a device may never end); `why` then says what it
// was.
Found readJournal(const std::string& path, std::string& bytes, std::string& why) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int error = errno;
        struct stat info {};
        if (error != ENOENT && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
            why = kindOf(info.st_mode);  // a socket cannot be opened at all
            return Found::NotRegular;
        }
        why = std::strerror(error);
        return error == ENOENT ? Found::Missing : Found::CannotOpen;
    }
    struct stat info {};
    Found found = Found::Bytes;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        found = Found::CannotRead;
    } else if (!S_ISREG(info.st_mode)) {
        why = kindOf(info.st_mode);
        found = Found::NotRegular;
    } else if (!readAll(fd, bytes)) {
        why = std::strerror(errno);
        found = Found::CannotRead;
    }
    ::close(fd);
    return found;
}

}  // namespace

std::unique_ptr<Backend> makeJournalBackend(const std::string& folder) {
    return std::make_unique<JournalBackend>(folder);
}

JournalBackend::JournalBackend(std::string folder, JournalOptions options)
    : folder_(std::move(folder)), path_(folder_ + "/" + kFileName), options_(options) {}

JournalBackend::~JournalBackend() {
    closeFile();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

// One process at a time may write the journal: a second one appending to a file the first has just replaced
// by compaction would lose its saves unnoticed.
bool JournalBackend::lockFolder() {
    if (lockFd_ >= 0) {
        return true;
    }
    std::string lockPath = folder_ + "/records.lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return true;  // no lock possible (an unusable folder fails on its own below)
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void JournalBackend::closeFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void JournalBackend::complain(const std::string& what) {
    if (!failing_) {
        failing_ = true;
        logError(what);
    }
}

bool JournalBackend::wantsCompaction() const {
    return rebuildable_ && fileBytes_ > options_.compactMinBytes &&
           fileBytes_ > options_.growthFactor * liveBytes_;
}

// Writes `image` as the whole new journal, atomically, and reopens it for appending.
bool JournalBackend::writeImage(const std::string& image) {
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        complain("cannot create " + temp);
        return false;
    }
    bool ok = writeAll(fd, image) && ::fsync(fd) == 0;
    if (!ok) {
        complain("cannot write " + temp);
    }
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        if (ok) {
            complain("cannot rename " + temp);
        }
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(folder_)) {
        complain("cannot sync " + folder_);
    }
    int appendFd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (appendFd < 0) {
        complain("cannot reopen " + path_);
        closeFile();
        return false;
    }
    closeFile();
    fd_ = appendFd;
    fileBytes_ = image.size();
    failing_ = false;
    return true;
}

bool JournalBackend::createFresh() {
    live_.clear();
    liveBytes_ = journal::kHeader.size();
    return writeImage(std::string(journal::kHeader));
}

bool JournalBackend::compact() {
    if (!rebuildable_) {
        return false;
    }
    std::string image(journal::kHeader);
    image.reserve(liveBytes_);
    for (const auto& [key, value] : live_) {
        journal::appendRecord(image, key, value);
    }
    liveBytes_ = image.size();
    return writeImage(image);
}

// The copies kept beside the journal, newest (highest number) first.
std::vector<JournalBackend::KeptCopy> JournalBackend::keptCopies() const {
    std::vector<KeptCopy> copies;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        unsigned long n = copyNumber(it->path().filename().string(), kFileName);
        struct stat info {};
        if (n == 0 || ::lstat(it->path().c_str(), &info) != 0) {
            continue;
        }
        copies.push_back(
            {n, it->path().string(), S_ISDIR(info.st_mode), static_cast<std::uintmax_t>(info.st_size)});
    }
    std::sort(copies.begin(), copies.end(),
              [](const KeptCopy& a, const KeptCopy& b) { return a.number > b.number; });
    return copies;
}

// Removes the kept copies beyond the newest kMaxCopies, and older ones once together they pass kMaxCopyBytes;
// the newest always stays. A folder set aside is never removed (nor counted): it may hold anything.
void JournalBackend::pruneCopies() {
    std::vector<KeptCopy> copies = keptCopies();
    std::size_t kept = 0;
    std::uintmax_t bytes = 0;
    bool full = false;  // from here on every copy goes: the newest ones that fit stay
    std::string removed;
    std::size_t count = 0;
    for (const KeptCopy& copy : copies) {
        if (copy.folder) {
            continue;
        }
        full = full || (kept > 0 && (kept == kMaxCopies || bytes + copy.bytes > kMaxCopyBytes));
        if (!full) {
            ++kept;
            bytes += copy.bytes;
            continue;
        }
        if (::unlink(copy.path.c_str()) != 0) {
            logError("cannot remove " + copy.path);
            continue;
        }
        ++count;
        if (count <= 3) {
            removed += (removed.empty() ? "" : ", ") + std::filesystem::path(copy.path).filename().string();
        } else if (count == 4) {
            removed += ", ...";
        }
    }
    if (count > 0) {
        syncFolder(folder_);
        host::log(host::LogLevel::Info, kTag,
                  "removed " + std::to_string(count) + (count == 1 ? " older copy" : " older copies") + " (" +
                      removed + ") beside " + path_ + "; the " + std::to_string(kept) + " newest stay");
    }
}

// Moves the current file out of the way as "<name>.bad-<n>", n one past the highest there is, so that the
// numbers say which copy is newest. With keepOriginal the file stays in place too (a hard link, or a copy
// where links are not supported), for a repair that rewrites it. The oldest copies are then removed.
std::string JournalBackend::setAside(bool keepOriginal) {
    std::vector<KeptCopy> copies = keptCopies();
    unsigned long n = copies.empty() ? 1 : copies.front().number + 1;
    if (n > kMaxCopyNumber) {
        host::log(host::LogLevel::Error, kTag, "too many set-aside files beside " + path_);
        return {};
    }
    std::string target = path_ + ".bad-" + std::to_string(n);
    bool ok = false;
    if (keepOriginal) {
        ok = ::link(path_.c_str(), target.c_str()) == 0;
        if (!ok) {
            std::error_code error;
            ok = std::filesystem::copy_file(path_, target, error);
        }
    } else {
        ok = ::rename(path_.c_str(), target.c_str()) == 0;
    }
    if (!ok) {
        logError("cannot set aside " + path_);
        return {};
    }
    syncFolder(folder_);
    pruneCopies();
    return target;
}

// A journal that could not be read for a cause that may pass: it stays exactly as it is, the store starts
// without its records, and load() is asked again. The log says so once until it opens.
std::map<std::string, Value> JournalBackend::waitToRead(const std::string& reason) {
    unreadable_ = reason;
    if (!reportedUnreadable_) {
        reportedUnreadable_ = true;
        host::log(host::LogLevel::Error, kTag,
                  reason +
                      "; left as it is; starting without its records, which come back once it opens, and "
                      "keeping saves pending until then");
    }
    return {};
}

// Opens the journal for appending. A journal that can be read but not written stays read-only, and the
// saves pending, until a later try succeeds; the log says so once.
bool JournalBackend::openForAppend() {
    if (!lockFolder()) {
        return false;
    }
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ >= 0) {
        readOnly_ = false;
        return true;
    }
    if (!readOnly_) {
        readOnly_ = true;
        logError("cannot open " + path_ +
                 " for writing (its records are read; saves stay pending until it can "
                 "be written)");
    }
    return false;
}

// Moves an unusable file aside and starts an empty journal beside it; one log line says what happened.
std::map<std::string, Value> JournalBackend::startAside(const std::string& reason) {
    std::string aside = setAside(false);
    host::log(host::LogLevel::Error, kTag,
              reason + "; " + (aside.empty() ? std::string("left in place") : "moved to " + aside) +
                  "; starting with no records");
    if (!aside.empty()) {
        rebuildable_ = true;
        createFresh();
    }
    return {};
}

// Rewrites a journal read with damage (scanned as `scanned`) from its valid records, once the
// original is kept aside. Without a copy nothing is dropped: the file takes new records as it is, and the
// damaged bytes are skipped again at every open.
std::map<std::string, Value> JournalBackend::repair(const journal::ScanResult& scanned,
                                                    std::map<std::string, Value> records) {
    std::string what;
    if (scanned.status == journal::ScanStatus::Torn) {
        what = "incomplete last record in " + path_ + " dropped (" + std::to_string(scanned.damagedBytes) +
               " bytes); kept the " + std::to_string(scanned.records.size()) + " records before it";
    } else {
        what = std::to_string(scanned.damagedBytes) + " damaged bytes in " + path_ +
               " skipped (the first at byte " + std::to_string(scanned.firstDamage) + "); kept " +
               std::to_string(scanned.records.size()) + " records, " +
               std::to_string(scanned.records.size() - scanned.recordsBefore) + " of them after it";
    }
    std::string aside = setAside(true);
    if (aside.empty()) {
        host::log(host::LogLevel::Warn, kTag, what + "; no copy could be kept, so the file stays as it is");
        openForAppend();
        return records;
    }
    host::log(host::LogLevel::Warn, kTag, what + "; original kept as " + aside);
    rebuildable_ = true;
    if (!compact()) {
        closeFile();
    }
    return records;
}

std::map<std::string, Value> JournalBackend::load() {
    closeFile();
    live_.clear();
    fileBytes_ = 0;
    liveBytes_ = 0;
    rebuildable_ = false;
    failing_ = false;
    readOnly_ = false;
    unreadable_.clear();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        host::log(host::LogLevel::Error, kTag, "cannot create " + folder_ + ": " + error.message());
    }
    std::string bytes;
    std::string why;
    if (!lockFolder()) {
        // Another process owns this journal: show its records, change nothing on disk.
        host::log(host::LogLevel::Error, kTag,
                  "another process is using " + path_ + "; records read, and this one's saves kept pending");
        std::map<std::string, Value> records;
        if (readJournal(path_, bytes, why) == Found::Bytes) {
            for (auto& [key, value] : journal::scan(bytes).records) {
                records.insert_or_assign(std::move(key), std::move(value));
            }
        }
        return records;
    }
    // A leftover of a compaction that was interrupted; the journal itself is still whole.
    ::unlink((path_ + ".tmp").c_str());
    const std::string kept = folder_ + "/" + kKeptName;
    ::unlink((kept + ".tmp").c_str());  // the same for an interrupted import
    struct stat keptInfo {};
    hasKept_ = ::lstat(kept.c_str(), &keptInfo) == 0 && S_ISREG(keptInfo.st_mode);

    switch (readJournal(path_, bytes, why)) {
        case Found::Missing:
            break;
        case Found::NotRegular:
            return startAside(path_ + " is " + why + ", not a record file");
        case Found::CannotOpen:
            return waitToRead("cannot open " + path_ + ": " + why);
        case Found::CannotRead:
            return waitToRead("cannot read " + path_ + ": " + why);
        case Found::Bytes:
            break;
    }
    reportedUnreadable_ = false;
    if (bytes.empty()) {
        rebuildable_ = true;
        createFresh();
        return {};
    }

    journal::ScanResult scanned = journal::scan(bytes);
    if (scanned.status == journal::ScanStatus::NotJournal) {
        return startAside(path_ + " is not a record file");
    }
    std::map<std::string, Value> records;
    for (const auto& [key, value] : scanned.records) {
        records.insert_or_assign(key, value);
        live_.insert_or_assign(key, value);
    }
    liveBytes_ = journal::kHeader.size();
    for (const auto& [key, value] : live_) {
        liveBytes_ += journal::encodedSize(key, value);
    }
    fileBytes_ = bytes.size();
    if (scanned.status != journal::ScanStatus::Clean) {
        return repair(scanned, std::move(records));
    }
    rebuildable_ = true;
    // A file that cannot be written is never replaced (not even compacted): it is read, and waits.
    if (openForAppend() && wantsCompaction() && !compact()) {
        closeFile();
    }
    return records;
}

SaveResult JournalBackend::save(const std::string& key, const Value& value) {
    buffer_.clear();
    if (!journal::appendRecord(buffer_, key, value)) {
        return SaveResult::TooLarge;
    }
    if (!unreadable_.empty()) {
        return SaveResult::Later;  // its records are not read yet: nothing is written beside or over them
    }
    if (fd_ < 0 && readOnly_ && !openForAppend()) {
        return SaveResult::Later;
    }
    // A journal lost to a failed compaction or truncation is rebuilt from the records known to be in it.
    if (fd_ < 0 && !compact()) {
        if (!reportedUnavailable_) {
            host::log(host::LogLevel::Error, kTag, "no journal open in " + folder_ + "; saves kept pending");
            reportedUnavailable_ = true;
        }
        return SaveResult::Later;
    }
    if (!writeAll(fd_, buffer_)) {
        complain("cannot append to " + path_);
        // Cut off whatever part of the record did reach the file, so later records follow whole ones.
        if (::ftruncate(fd_, static_cast<off_t>(fileBytes_)) != 0) {
            complain("cannot truncate " + path_);
            if (!compact()) {
                closeFile();
            }
        }
        return SaveResult::Later;
    }
    failing_ = false;
    reportedUnavailable_ = false;
    fileBytes_ += buffer_.size();
    auto it = live_.find(key);
    if (it == live_.end()) {
        live_.emplace(key, value);
        liveBytes_ += buffer_.size();
    } else {
        liveBytes_ += buffer_.size();
        liveBytes_ -= journal::encodedSize(key, it->second);
        it->second = value;
    }
    if (wantsCompaction()) {
        compact();
    }
    return SaveResult::Saved;
}

namespace {

// Journal image of `records`.
std::string imageOf(const std::map<std::string, Value>& records) {
    std::string image(journal::kHeader);
    for (const auto& [key, value] : records)
        journal::appendRecord(image, key, value);
    return image;
}

// Writes `image` as the file `target` in `folder` atomically: a new file beside it, fsync, rename, fsync of
// the folder. Returns an empty text, or what failed.
std::string replaceFile(const std::string& folder, const std::string& target, const std::string& image) {
    const std::string temp = target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return "cannot create " + temp + ": " + std::strerror(errno);
    bool ok = writeAll(fd, image) && ::fsync(fd) == 0;
    std::string error = ok ? "" : "cannot write " + temp + ": " + std::strerror(errno);
    ::close(fd);
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
        error = "cannot rename " + temp + ": " + std::strerror(errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    if (!syncFolder(folder))
        return "cannot sync " + folder + ": " + std::strerror(errno);
    return {};
}

}  // namespace

std::string JournalBackend::replaceAll(const std::map<std::string, Value>& next,
                                       const std::map<std::string, Value>& current) {
    if (!unreadable_.empty())
        return unreadable_;  // `current` lacks the records in the journal: it is not replaced unread
    if (lockFd_ < 0)
        return "another process is using " + path_;
    for (const auto& [key, value] : next) {
        if (journal::encodedSize(key, value) == 0)
            return "the record '" + key.substr(0, 64) + "' is over the store's size limits";
    }
    const std::string kept = folder_ + "/" + kKeptName;
    if (std::string error = replaceFile(folder_, kept, imageOf(current)); !error.empty())
        return error;
    hasKept_ = true;
    const std::string image = imageOf(next);
    if (!writeImage(image)) {
        const std::string error = "cannot write " + path_ + ": " + std::strerror(errno);
        // Nothing was replaced, so there is nothing to undo: the copy only repeats the journal.
        ::unlink(kept.c_str());
        hasKept_ = false;
        return error;
    }
    live_.clear();
    live_.insert(next.begin(), next.end());
    liveBytes_ = image.size();
    rebuildable_ = true;
    return {};
}

std::optional<std::map<std::string, Value>> JournalBackend::restoreKept(std::string& error) {
    const std::string kept = folder_ + "/" + kKeptName;
    if (!unreadable_.empty()) {
        error = unreadable_;
        return std::nullopt;
    }
    if (lockFd_ < 0) {
        error = "another process is using " + path_;
        return std::nullopt;
    }
    std::string bytes, why;
    if (!hasKept_ || readJournal(kept, bytes, why) != Found::Bytes) {
        error = "no records are kept beside " + path_;
        hasKept_ = false;
        return std::nullopt;
    }
    journal::ScanResult scanned = journal::scan(bytes);
    if (scanned.status != journal::ScanStatus::Clean) {
        error = kept + " is damaged; it is left as it is";
        return std::nullopt;
    }
    if (::rename(kept.c_str(), path_.c_str()) != 0) {
        error = "cannot rename " + kept + ": " + std::strerror(errno);
        return std::nullopt;
    }
    hasKept_ = false;
    syncFolder(folder_);
    std::map<std::string, Value> records;
    for (auto& [key, value] : scanned.records)
        records.insert_or_assign(std::move(key), std::move(value));
    live_.clear();
    live_.insert(records.begin(), records.end());
    fileBytes_ = bytes.size();
    liveBytes_ = imageOf(records).size();
    rebuildable_ = true;
    closeFile();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0)
        logError("cannot open " + path_ + " for writing");
    return records;
}

}  // namespace store
