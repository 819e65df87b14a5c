// Loading the four shipped question files into their tables, against reading the same bytes alone: the
// parsing cost a screen pays each time it is built.
#include <benchmark/benchmark.h>

#include <string>

#include "content/AssetFolders.h"
#include "content/QuestionFile.h"
#include "platform/files/FileUtils.h"
#include "platform/host/Log.h"

namespace {

// Measures two loops over question1.txt to question4.txt: one reads the text, the other builds a
// DataList from each file. Both call the set-up here before their timed loop, so it stays out of
// the results.
void useAssets() {
    host::setLogToStderr(false);
    auto& fu = files::FileUtils::shared();
    fu.setAssetRoot(LUMORA_ASSETS_DIR);
    for (std::string_view folder : kAssetFolders)
        fu.addSearchPath(folder);
}

void BM_ReadQuestionBytes(benchmark::State& state) {
    useAssets();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (int n = 1; n <= 4; ++n) {
            const std::string text =
                files::FileUtils::shared().readText("question" + std::to_string(n) + ".txt");
            // Summed over all iterations, because the byte rate is worked out from the total for
            // the whole run.
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_LoadQuestionTables(benchmark::State& state) {
    useAssets();
    std::size_t records = 0;
    for (auto _ : state) {
        for (int n = 1; n <= 4; ++n) {
            // Built and destroyed inside the loop, so the time includes freeing each table.
            const auto table = DataList(n);
            records += table.size();
            benchmark::DoNotOptimize(table.size());
        }
    }
    // kAvgIterations divides the sum by the iteration count: 10 passes over 700 records would add
    // up to 7000 and report 700.
    state.counters["records/iter"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ReadQuestionBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadQuestionTables)->Unit(benchmark::kMicrosecond);

}  // namespace
