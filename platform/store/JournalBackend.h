// The store's backend on disk: an append-only journal of checksummed records in one folder. A save is one
// write(2) of the whole record before it returns; the journal is rewritten atomically (compacted) when it is
// opened damaged or has grown well past its live records.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "platform/store/Store.h"

namespace store {

struct JournalOptions {
    // Compaction during saves runs once the journal exceeds both this size and growthFactor times the size
    // of its live records; at open the same rule applies.
    std::size_t compactMinBytes = 4u << 20;
    std::size_t growthFactor = 4;
};

class JournalBackend : public Backend {
public:
    // The journal's file name inside the folder; damaged or foreign files are set aside beside it as
    // "<name>.bad-<n>".
    static constexpr const char* kFileName = "records.journal";

    // A backend for the journal in `folder`; nothing is touched before load().
    explicit JournalBackend(std::string folder, JournalOptions options = {});
    ~JournalBackend() override;
    JournalBackend(const JournalBackend&) = delete;
    JournalBackend& operator=(const JournalBackend&) = delete;

    // Opens (creating the folder and the file when missing), repairs and returns every valid record. While
    // another backend holds the folder, only reads: its saves then stay in memory (logged once).
    std::map<std::string, Value> load() override;
    // Appends one record with a single write(2); on failure logs, and leaves the journal as it was.
    void save(const std::string& key, const Value& value) override;

    // Rewrites the journal with the live records only: new file, fsync, rename, fsync of the folder.
    bool compact();

    // The journal's path, its size in bytes, and the size its live records would take.
    const std::string& path() const { return path_; }
    std::size_t journalBytes() const { return fileBytes_; }
    std::size_t liveBytes() const { return liveBytes_; }

private:
    bool createFresh();
    bool writeImage(const std::string& image);
    std::string setAside(bool keepOriginal);
    bool wantsCompaction() const;
    void closeFile();
    bool lockFolder();

    std::string folder_;
    std::string path_;
    JournalOptions options_;
    int fd_ = -1;
    int lockFd_ = -1;  // holds the folder's lock for the life of the backend
    std::size_t fileBytes_ = 0;
    std::size_t liveBytes_ = 0;
    bool reportedUnavailable_ = false;
    std::unordered_map<std::string, Value> live_;
    std::string buffer_;  // reused for each record, so a save allocates nothing in the steady state
};

}  // namespace store
