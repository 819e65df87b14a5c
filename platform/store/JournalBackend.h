// The store's backend on disk: an append-only journal of checksummed records in one folder. A save is one
// write(2) of the whole record before it returns; the journal is rewritten atomically (compacted) when it is
// opened damaged (after the original is kept aside) or has grown well past its live records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/JournalFormat.h"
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
    // "<name>.bad-<n>", n one past the highest there is. Only the newest kMaxCopies stay, and of them only
    // as many as fit kMaxCopyBytes together (the newest always stays).
    static constexpr const char* kFileName = "records.journal";
    static constexpr std::size_t kMaxCopies = 3;
    static constexpr std::uintmax_t kMaxCopyBytes = 16u << 20;

    // A backend for the journal in `folder`; nothing is touched before load().
    explicit JournalBackend(std::string folder, JournalOptions options = {});
    ~JournalBackend() override;
    JournalBackend(const JournalBackend&) = delete;
    JournalBackend& operator=(const JournalBackend&) = delete;

    // Opens (creating the folder and the file when missing), repairs and returns every valid record. Damaged
    // bytes cost only the records they are in; before a repair drops any, the original is kept aside. What
    // is not a regular file, or not a record file, is set aside whole. Only damage sets a file aside: one
    // that cannot be opened or read (EMFILE, EACCES, EIO...) is left untouched, unreadable() says why, and
    // every save answers Later until a later load() reads it. One that can be read but not written is read,
    // and its saves answer Later until it can be opened for writing. While another backend holds the
    // folder, only reads: its saves then stay pending.
    std::map<std::string, Value> load() override;
    std::string unreadable() const override { return unreadable_; }
    // Appends one record with a single write(2). When that fails (disk full), logs once, leaves the journal
    // as it was and answers Later; a lost journal is rebuilt from the live records at the next save, and a
    // read-only one is tried for writing again.
    SaveResult save(const std::string& key, const Value& value) override;

    // The copy of the records the last import replaced, beside the journal, until it is put back.
    static constexpr const char* kKeptName = "records.journal.before-import";

    // Keeps `current` as a journal beside this one (new file, fsync, rename, fsync of the folder), then
    // writes `next` as the journal the same way: a kill at any point leaves the old or the new journal
    // whole. Refused while another process holds the folder.
    std::string replaceAll(const std::map<std::string, Value>& next,
                           const std::map<std::string, Value>& current) override;
    bool hasKept() const override { return hasKept_; }
    // Renames the kept copy over the journal (one atomic step) once it reads back whole.
    std::optional<std::map<std::string, Value>> restoreKept(std::string& error) override;

    // Rewrites the journal with the live records only: new file, fsync, rename, fsync of the folder. False
    // when that fails, or when the file holds damaged bytes that no copy aside keeps.
    bool compact();

    // The journal's path, its size in bytes, and the size its live records would take.
    const std::string& path() const { return path_; }
    std::size_t journalBytes() const { return fileBytes_; }
    std::size_t liveBytes() const { return liveBytes_; }

private:
    struct KeptCopy {
        unsigned long number;
        std::string path;
        bool folder;
        std::uintmax_t bytes;
    };
    static constexpr unsigned long kMaxCopyNumber = 999999999;

    bool createFresh();
    bool openForAppend();
    std::vector<KeptCopy> keptCopies() const;
    void pruneCopies();
    std::map<std::string, Value> waitToRead(const std::string& reason);
    bool writeImage(const std::string& image);
    std::string setAside(bool keepOriginal);
    std::map<std::string, Value> startAside(const std::string& reason);
    std::map<std::string, Value> repair(const journal::ScanResult& scanned,
                                        std::map<std::string, Value> records);
    void complain(const std::string& what);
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
    bool reportedUnreadable_ = false;  // the log has said why the journal cannot be read, until it is
    bool readOnly_ = false;            // read, but could not be opened for writing; the log has said so
    std::string unreadable_;           // why the last load() could not read the journal; empty when it did
    bool failing_ = false;             // the last append failed, and the log has said so
    bool hasKept_ = false;             // the copy an import kept is beside the journal
    bool rebuildable_ = false;  // the file holds nothing the live records lack: it may be rewritten from them
    std::unordered_map<std::string, Value> live_;
    std::string buffer_;  // reused for each record, so a save allocates nothing in the steady state
};

}  // namespace store
