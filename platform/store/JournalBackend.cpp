// Opening, repairing, appending to and compacting the record journal. Only POSIX calls, so that every step
// that matters for durability (write, fsync, rename, fsync of the folder) is explicit.
#include "platform/store/JournalBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool JournalBackend::wantsCompaction() const {
    return fileBytes_ > options_.compactMinBytes && fileBytes_ > options_.growthFactor * liveBytes_;
}

// Writes `image` as the whole new journal, atomically, and reopens it for appending.
bool JournalBackend::writeImage(const std::string& image) {
    std::string temp = path_ + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot create " + temp);
        return false;
    }
    bool ok = writeAll(fd, image) && ::fsync(fd) == 0;
    if (!ok) {
        logError("cannot write " + temp);
    }
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path_.c_str()) != 0) {
        if (ok) {
            logError("cannot rename " + temp);
        }
        ::unlink(temp.c_str());
        return false;
    }
    if (!syncFolder(folder_)) {
        logError("cannot sync " + folder_);
    }
    int appendFd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (appendFd < 0) {
        logError("cannot reopen " + path_);
        closeFile();
        return false;
    }
    closeFile();
    fd_ = appendFd;
    fileBytes_ = image.size();
    return true;
}

bool JournalBackend::createFresh() {
    live_.clear();
    liveBytes_ = journal::kHeader.size();
    return writeImage(std::string(journal::kHeader));
}

bool JournalBackend::compact() {
    std::string image(journal::kHeader);
    image.reserve(liveBytes_);
    for (const auto& [key, value] : live_) {
        journal::appendRecord(image, key, value);
    }
    liveBytes_ = image.size();
    return writeImage(image);
}

// Moves the current file out of the way as "<name>.bad-<n>" (first free n). With keepOriginal the file stays
// in place too (a hard link, or a copy where links are not supported), for a repair that rewrites it.
std::string JournalBackend::setAside(bool keepOriginal) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = path_ + ".bad-" + std::to_string(n);
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            continue;
        }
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
        return target;
    }
    host::log(host::LogLevel::Error, kTag, "too many set-aside files beside " + path_);
    return {};
}

std::map<std::string, Value> JournalBackend::load() {
    closeFile();
    live_.clear();
    fileBytes_ = 0;
    liveBytes_ = 0;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        host::log(host::LogLevel::Error, kTag, "cannot create " + folder_ + ": " + error.message());
    }
    if (!lockFolder()) {
        // Another process owns this journal: show its records, change nothing on disk.
        host::log(host::LogLevel::Error, kTag,
                  "another process is using " + path_ + "; records read but not saved by this one");
        std::map<std::string, Value> records;
        std::string bytes;
        int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 && readAll(fd, bytes)) {
            for (auto& [key, value] : journal::scan(bytes).records) {
                records.insert_or_assign(std::move(key), std::move(value));
            }
        }
        if (fd >= 0) {
            ::close(fd);
        }
        return records;
    }
    // A leftover of a compaction that was interrupted; the journal itself is still whole.
    ::unlink((path_ + ".tmp").c_str());

    std::string bytes;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            logError("cannot open " + path_);
            // Unreadable: keep it for someone to look at, and start anew beside it.
            if (setAside(false).empty()) {
                return {};
            }
        }
        createFresh();
        return {};
    }
    bool readOk = readAll(fd, bytes);
    ::close(fd);
    if (!readOk) {
        logError("cannot read " + path_);
        if (setAside(false).empty()) {
            return {};
        }
        createFresh();
        return {};
    }
    if (bytes.empty()) {
        createFresh();
        return {};
    }

    journal::ScanResult scanned = journal::scan(bytes);
    if (scanned.status == journal::ScanStatus::NotJournal) {
        std::string aside = setAside(false);
        host::log(host::LogLevel::Error, kTag,
                  path_ + " is not a record file; " +
                      (aside.empty() ? std::string("left in place") : "moved to " + aside) +
                      "; starting with no records");
        if (!aside.empty()) {
            createFresh();
        }
        return {};
    }

    std::map<std::string, Value> records;
    for (auto& [key, value] : scanned.records) {
        records.insert_or_assign(key, value);
        live_.insert_or_assign(std::move(key), std::move(value));
    }
    liveBytes_ = journal::kHeader.size();
    for (const auto& [key, value] : live_) {
        liveBytes_ += journal::encodedSize(key, value);
    }
    fileBytes_ = scanned.goodBytes;

    bool rewrite = false;
    if (scanned.status == journal::ScanStatus::Corrupt) {
        std::string aside = setAside(true);
        host::log(host::LogLevel::Warn, kTag,
                  "damaged record at byte " + std::to_string(scanned.goodBytes) + " of " + path_ +
                      "; kept the " + std::to_string(scanned.records.size()) + " records before it" +
                      (aside.empty() ? std::string() : "; original copied to " + aside));
        rewrite = true;
    } else if (scanned.status == journal::ScanStatus::Torn) {
        host::log(host::LogLevel::Warn, kTag,
                  "incomplete last record in " + path_ + " dropped (" +
                      std::to_string(bytes.size() - scanned.goodBytes) + " bytes)");
        if (::truncate(path_.c_str(), static_cast<off_t>(scanned.goodBytes)) != 0) {
            logError("cannot truncate " + path_);
            rewrite = true;
        }
    }
    if (rewrite || wantsCompaction()) {
        if (!compact()) {
            closeFile();
        }
        return records;
    }
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd_ < 0) {
        logError("cannot open " + path_ + " for writing");
    }
    return records;
}

void JournalBackend::save(const std::string& key, const Value& value) {
    if (fd_ < 0) {
        if (!reportedUnavailable_) {
            host::log(host::LogLevel::Error, kTag,
                      "no journal open in " + folder_ + "; records stay in memory");
            reportedUnavailable_ = true;
        }
        return;
    }
    buffer_.clear();
    if (!journal::appendRecord(buffer_, key, value)) {
        host::log(host::LogLevel::Error, kTag, "record too large to store: " + key.substr(0, 64));
        return;
    }
    if (!writeAll(fd_, buffer_)) {
        logError("cannot append to " + path_);
        // Cut off whatever part of the record did reach the file, so later records stay readable.
        if (::ftruncate(fd_, static_cast<off_t>(fileBytes_)) != 0) {
            logError("cannot truncate " + path_);
            compact();
        }
        return;
    }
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
}

}  // namespace store
