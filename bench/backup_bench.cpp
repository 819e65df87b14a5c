// The records backup of a whole learner (every key the app keeps: about 3,000 records): writing the file,
// reading and checking it, and a whole import (check, then replace every record with the replaced ones
// kept, both files fsynced), measured against opening the same records from the journal, which the app does
// at every start.
//
// Run: build/release/bench/bench_backup_bench   (LUMORA_BENCH_DIR chooses the folder; default: the system's
// temporary folder). Compare the medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/Keys.h"
#include "content/RecordsBackup.h"
#include "content/SubjectData.h"
#include "platform/host/Log.h"
#include "platform/store/JournalBackend.h"
#include "platform/store/Store.h"

namespace {

// Every key the app keeps, with values a learner who studied everything would have.
backup::Records wholeLearner() {
    backup::Records out;
    SubjectData table;
    for (int k = 1; k <= 4; ++k) {
        for (int n = 1; n <= SubjectData::questionTotal(k); ++n) {
            out[keys::check(k, n)] = n % 3 == 0;
            out[keys::checkCount(k, n)] = n % 7;
            out[keys::test(k, n)] = n % 2 == 0;
            out[keys::testCount(k, n)] = n % 5 + 1;
        }
        for (int c = 1; c <= table.getTitleCount(k); ++c) {
            for (int s = 1; s <= table.getSubtitleCount(k, c); ++s) {
                out[keys::checkSection(k, c, s)] = 1;
                out[keys::testSection(k, c, s)] = 2;
            }
        }
        out[keys::subjectScore(k)] = 50.0f;
        out[keys::scrollPosi(k)] = -123.5f * static_cast<float>(k);
        out[keys::enterDetail(k)] = true;
        out[keys::hideAdvice(k)] = 1;
    }
    out[keys::kBgmOff] = true;
    out[keys::kInterCount] = 3;
    return out;
}

std::string benchFolder(const char* name) {
    const char* base = std::getenv("LUMORA_BENCH_DIR");
    std::string pattern =
        (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / name)
            .string() +
        "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the benchmark");
    return pattern;
}

const host::LocalTime kWhen{1798864380, 540};

void BM_WriteBackup(benchmark::State& state) {
    const backup::Records records = wholeLearner();
    for (auto _ : state)
        benchmark::DoNotOptimize(backup::write(records, kWhen));
    state.counters["bytes"] = static_cast<double>(backup::write(records, kWhen).size());
    state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(BM_WriteBackup)->Unit(benchmark::kMillisecond);

void BM_ReadAndCheckBackup(benchmark::State& state) {
    const std::string file = backup::write(wholeLearner(), kWhen);
    for (auto _ : state)
        benchmark::DoNotOptimize(backup::read(file, "bench.json"));
}
BENCHMARK(BM_ReadAndCheckBackup)->Unit(benchmark::kMillisecond);

// Check and replace every record in a journal store that holds a whole learner already.
void BM_ImportIntoJournal(benchmark::State& state) {
    host::setLogToStderr(false);
    const std::string folder = benchFolder("lumora-bench-import");
    const std::string file = backup::write(wholeLearner(), kWhen);
    auto& records = store::Store::shared();
    records.open(store::makeJournalBackend(folder));
    const backup::Records before = wholeLearner();
    records.replaceAll(std::map<std::string, store::Value>(before.begin(), before.end()));
    for (auto _ : state) {
        auto checked = backup::read(file, "bench.json");
        backup::Applied applied = backup::importIntoStore(std::get<backup::Backup>(checked));
        if (!applied.ok)
            state.SkipWithError(applied.error.c_str());
    }
    records.close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportIntoJournal)->Unit(benchmark::kMillisecond);

// The comparison: opening the same records from the journal, as every start of the app does.
void BM_OpenJournal(benchmark::State& state) {
    host::setLogToStderr(false);
    const std::string folder = benchFolder("lumora-bench-open");
    {
        store::JournalBackend writer(folder);
        writer.load();
        const backup::Records all = wholeLearner();
        writer.replaceAll(std::map<std::string, store::Value>(all.begin(), all.end()), {});
    }
    for (auto _ : state) {
        store::JournalBackend reader(folder);
        benchmark::DoNotOptimize(reader.load());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenJournal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
