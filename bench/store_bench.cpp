// The saves of the largest subject reset (chemistry: 208 questions x 4 keys + 15 sections x 2 keys = 862
// flushed saves) into a store already holding a whole learner's records (about 3,000 keys), measured for
// the journal store against (a) a store that rewrites its whole file and renames it at every flush,
// (b) SQLite with one autocommit statement per save (WAL, synchronous=NORMAL) and (c) a bare loop of
// write(2) calls of the same record bytes, the floor for a save that reaches the operating system.
//
// Run: build/release/bench/bench_store_bench   (LUMORA_BENCH_DIR chooses the folder; default: the system's
// temporary folder). Compare the medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host/Log.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/JournalFormat.h"
#include "platform/store/Store.h"

namespace {

using Save = std::pair<std::string, store::Value>;

// Sections per chapter and questions per subject of the curriculum.
const std::vector<std::vector<int>> kChapters{{4, 8, 2, 1}, {5, 4, 4, 1}, {5, 6, 4}, {5, 4, 3}};
// Indexed by subject number minus one, like kChapters, so the two tables must keep the same
// subject order. Subject 3 gives 208 questions and the chapters {5, 6, 4}, which is 15 sections.
const int kQuestions[] = {176, 168, 208, 167};
constexpr int kResetSubject = 3;

// One helper serves formats with one, two or three numbers, because snprintf ignores arguments the
// format does not use. A result longer than 47 characters would be cut short; "testCount3_208"
// takes 14.
std::string key(const char* format, int a, int b = 0, int c = 0) {
    char text[48];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

// Every record of a learner who has used all four subjects.
std::vector<Save> learnerRecords() {
    // The four subjects have 719 questions and 56 sections, so this gives 719 x 4 + 56 x 2 + 4 x 4
    // + 3 + 7 = 3,014 saves, each under a different key.
    std::vector<Save> saves;
    for (int s = 1; s <= 4; ++s) {
        for (int n = 1; n <= kQuestions[s - 1]; ++n) {
            // The C++ type of each argument selects the alternative held by store::Value, and the
            // stores choose how to write a value by that alternative. Question 6 gets false, 2,
            // true and 3 in its four records, so the values vary in kind and content.
            saves.emplace_back(key("check%d_%d", s, n), n % 3 != 0);
            saves.emplace_back(key("checkCount%d_%d", s, n), std::int32_t{n % 5 + 1});
            saves.emplace_back(key("test%d_%d", s, n), n % 2 == 0);
            saves.emplace_back(key("testCount%d_%d", s, n), std::int32_t{n % 4 + 1});
        }
        for (std::size_t c = 1; c <= kChapters[s - 1].size(); ++c) {
            for (int k = 1; k <= kChapters[s - 1][c - 1]; ++k) {
                // Section keys use dashes and three numbers, such as "check_3-2-6" for the sixth
                // section of chapter 2 of chemistry, so they cannot collide with the question
                // keys.
                saves.emplace_back(key("check_%d-%d-%d", s, static_cast<int>(c), k), std::int32_t{k + 3});
                saves.emplace_back(key("test_%d-%d-%d", s, static_cast<int>(c), k), std::int32_t{k + 2});
            }
        }
        saves.emplace_back(key("subjectScore%d", s), 48.5f);
        saves.emplace_back(key("enterDetail_%d", s), true);
        saves.emplace_back(key("scrollPosi_%d", s), -812.25f);
        saves.emplace_back(key("hideAdvice_%d", s), std::int32_t{1});
    }
    for (const char* flag : {"appearRecomend1", "appearRecomend2", "bgmOff"}) {
        saves.emplace_back(flag, true);
    }
    for (const char* number : {"interCount", "fromMenu", "selectSubject", "selectQuestion", "selectSection",
                               "selectTitleNum", "selectNum"}) {
        saves.emplace_back(number, std::int32_t{2});
    }
    return saves;
}

// The saves of a chemistry reset, in the order the settings screen makes them.
std::vector<Save> resetSaves() {
    // Every key made here is also in the learner's records with the same value type, so a reset
    // overwrites existing keys and the number of keys does not grow.
    std::vector<Save> saves;
    for (int n = 1; n <= kQuestions[kResetSubject - 1]; ++n) {
        saves.emplace_back(key("check%d_%d", kResetSubject, n), false);
        saves.emplace_back(key("checkCount%d_%d", kResetSubject, n), std::int32_t{0});
        saves.emplace_back(key("test%d_%d", kResetSubject, n), false);
        saves.emplace_back(key("testCount%d_%d", kResetSubject, n), std::int32_t{0});
    }
    const std::vector<int>& chapters = kChapters[kResetSubject - 1];
    for (std::size_t c = 1; c <= chapters.size(); ++c) {
        for (int k = 1; k <= chapters[c - 1]; ++k) {
            saves.emplace_back(key("check_%d-%d-%d", kResetSubject, static_cast<int>(c), k), std::int32_t{0});
            saves.emplace_back(key("test_%d-%d-%d", kResetSubject, static_cast<int>(c), k), std::int32_t{0});
        }
    }
    // Ties the curriculum tables to the size the benchmark is described by: 208 x 4 = 832 question
    // saves plus 15 x 2 = 30 section saves. Editing a chemistry entry in either table without this
    // number stops the run instead of quietly measuring another workload.
    if (saves.size() != 862) {
        throw std::logic_error("the chemistry reset is 862 saves");
    }
    return saves;
}

// Built on the first call and then shared by reference, so later measurements load identical data
// without formatting the keys again.
const std::vector<Save>& learner() {
    static const std::vector<Save> saves = learnerRecords();
    return saves;
}

const std::vector<Save>& reset() {
    static const std::vector<Save> saves = resetSaves();
    return saves;
}

// A new empty folder for one measurement, removed afterwards.
class Folder {
public:
    Folder() {
        const char* chosen = std::getenv("LUMORA_BENCH_DIR");
        std::filesystem::path base =
            chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lumora-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer of the
        // string, and the real folder name is known only after the call.
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot create a folder in " + base.string());
        }
        path_ = pattern;
    }
    ~Folder() {
        std::error_code error;
        // The overload taking an error code reports a failed removal there rather than throwing,
        // which matters inside a destructor.
        std::filesystem::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Loads the learner into `records` (not timed), then times the reset; `records` has set(key, value).
template <typename Records>
void measureReset(benchmark::State& state, Records& records) {
    // Loading goes through the same set() as the timed part, so it pays for a flush per save too,
    // but the benchmark's clock starts only at the loop over the state.
    for (const Save& save : learner()) {
        records.set(save.first, save.second);
    }
    for (auto _ : state) {
        // One iteration is a whole reset of 862 saves, so the reported time is per reset, not per
        // save. From the second iteration on, the values equal those already stored.
        for (const Save& save : reset()) {
            records.set(save.first, save.second);
        }
    }
    // Counts single saves as items, so the rate reads as saves per second: 10 iterations are 8,620
    // items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reset().size()));
}

// The store under test, with the journal backend the app uses.
class JournalStore {
public:
    explicit JournalStore(const std::string& folder) { records_.open(store::makeJournalBackend(folder)); }
    void set(const std::string& k, const store::Value& value) {
        // get_if returns null unless the variant holds that exact type, so exactly one typed
        // setter runs. The last branch takes a string for granted, and std::get would throw for an
        // alternative added later.
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            records_.setInt(k, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            records_.setFloat(k, *f);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            records_.setBool(k, *b);
        } else {
            records_.setString(k, std::get<std::string>(value));
        }
        // Flushing after each save is what makes this comparable with the other stores; a single
        // flush at the end would measure a batch.
        records_.flush();
    }
    std::size_t size() const { return records_.all().size(); }

private:
    store::Store records_;
};

void BM_JournalStore(benchmark::State& state) {
    host::setLogToStderr(false);
    // Declared before the store so that it is destroyed after it: the store goes first, then its
    // folder is removed.
    Folder folder;
    JournalStore records(folder.path());
    measureReset(state, records);
    state.counters["keys"] = static_cast<double>(records.size());
}

// (a) A simple key-value store: every flush writes the whole content to a new file and renames it over the
// old one.
class RewriteStore {
public:
    explicit RewriteStore(std::string folder) : path_(folder + "/records.txt"), temp_(path_ + ".new") {}
    void set(const std::string& k, const store::Value& value) {
        values_[k] = value;
        flush();
    }

private:
    void flush() {
        text_.clear();
        char number[32];
        // Each flush formats every record, one line each in key order, for example
        // "checkCount3_6", "int" and "2" separated by tabs. With 3,014 keys, one reset formats 862
        // x 3,014 lines, about 2.6 million.
        for (const auto& [k, value] : values_) {
            text_ += k;
            text_ += '\t';
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
                text_ += "int\t";
                // to_chars writes no terminating zero, so the text is appended as the range from
                // the buffer's start to the returned end pointer. The 32 bytes are ample for an
                // int32 (at most 11 characters) or a shortest-form float.
                text_.append(number, std::to_chars(number, number + sizeof number, *i).ptr);
            } else if (const auto* f = std::get_if<float>(&value)) {
                text_ += "float\t";
                text_.append(number, std::to_chars(number, number + sizeof number, *f).ptr);
            } else if (const auto* b = std::get_if<bool>(&value)) {
                text_ += *b ? "bool\ttrue" : "bool\tfalse";
            } else {
                text_ += "string\t";
                text_ += std::get<std::string>(value);
            }
            text_ += '\n';
        }
        int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // A short write counts as a failure, so an incomplete file never reaches the rename below.
        if (fd < 0 || ::write(fd, text_.data(), text_.size()) != static_cast<ssize_t>(text_.size())) {
            throw std::runtime_error("cannot write " + temp_);
        }
        ::close(fd);
        // The new file lies in the same folder, so the rename stays within one file system and
        // swaps the whole content in one step. No fsync is made, so the cost is that of handing
        // the data to the operating system.
        if (::rename(temp_.c_str(), path_.c_str()) != 0) {
            throw std::runtime_error("cannot rename " + temp_);
        }
    }

    // path_ must stay declared before temp_: members are initialized in declaration order, and
    // temp_ is built from path_.
    std::string path_;
    std::string temp_;
    std::string text_;
    std::map<std::string, store::Value> values_;
};

void BM_RewriteWholeFile(benchmark::State& state) {
    Folder folder;
    RewriteStore records(folder.path());
    // The untimed load also rewrites the file at each save, 1 + 2 + ... + 3,014 lines or about 4.5
    // million in all, so this benchmark runs far longer than its reported time suggests.
    measureReset(state, records);
}

// (b) SQLite, one autocommit statement per save.
class SqliteStore {
public:
    explicit SqliteStore(const std::string& folder) {
        std::string file = folder + "/records.db";
        check(sqlite3_open(file.c_str(), &db_), "open");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        // The table must exist before the statement below is prepared against it. The primary key
        // is what turns a repeated insert into a replacement, and the untyped value column keeps
        // integers, floats and text as they are bound.
        exec("CREATE TABLE records (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
        check(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO records (key, type, value) VALUES (?1, ?2, ?3)",
                                 -1, &upsert_, nullptr),
              "prepare");
    }
    ~SqliteStore() {
        // The statement has to be finalized first, since sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void set(const std::string& k, const store::Value& value) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. They need to
        // live only until the step below, and all three parameters are bound again on the next
        // call.
        sqlite3_bind_text(upsert_, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
        // The variant's index is stored beside the value because a bool and an int are both bound
        // as integers and could not be told apart otherwise.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 3, *f);
        } else if (const auto* b = std::get_if<bool>(&value)) {
            sqlite3_bind_int(upsert_, 3, *b ? 1 : 0);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        // An insert returns no rows, so one step runs it to the end. With no transaction open,
        // that step also commits.
        if (sqlite3_step(upsert_) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        // Without this reset, the binds of the next call would be rejected, because a statement
        // that has been stepped cannot be bound until it is reset.
        sqlite3_reset(upsert_);
    }

private:
    void check(int rc, const char* what) {
        if (rc != SQLITE_OK) {
            throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db_));
        }
    }
    void exec(const char* sql) { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), sql); }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_Sqlite(benchmark::State& state) {
    Folder folder;
    SqliteStore records(folder.path());
    measureReset(state, records);
}

// (c) The floor: one write(2) per save of the very bytes the journal appends.
void BM_BareWrite(benchmark::State& state) {
    Folder folder;
    // The records are encoded before the loop, so the timed part holds nothing but the write
    // calls.
    std::vector<std::string> encoded;
    for (const Save& save : reset()) {
        encoded.emplace_back();
        store::journal::appendRecord(encoded.back(), save.first, save.second);
    }
    std::string file = folder.path() + "/records.raw";
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        state.SkipWithError("cannot open the file");
        return;
    }
    for (auto _ : state) {
        for (const std::string& record : encoded) {
            // Each record gets its own call; joining them would remove the per-save system call
            // that this floor is meant to show. The file keeps growing across iterations.
            if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size())) {
                state.SkipWithError("write failed");
                break;
            }
        }
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(reset().size()));
}

// Each repetition calls the benchmark function anew, with a new folder and a newly loaded store,
// and only aggregates such as the mean and the median are printed.
constexpr int kRepetitions = 12;

BENCHMARK(BM_BareWrite)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_JournalStore)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Sqlite)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_RewriteWholeFile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
