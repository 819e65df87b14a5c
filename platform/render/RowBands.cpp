// Band sizes from the machine's cores and the amount of work; std::thread where the target has threads.
#include "platform/render/RowBands.h"

#include <algorithm>
#include <vector>

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <system_error>
#include <thread>
#define LUMORA_ROW_THREADS 1
#endif

namespace render {

namespace {
// Pixels below which the whole job is cheaper than starting a thread.
constexpr long long kMinPixels = 1 << 18;
}  // namespace

void RowBands::run(int first, int last, int pixelsPerRow, const std::function<void(int, int)>& band) {
    const int rows = last - first;
    if (rows <= 0)
        return;
    int bands = 1;
    const long long pixels = static_cast<long long>(rows) * pixelsPerRow;
    if (pixels >= kMinPixels) {
#if defined(LUMORA_ROW_THREADS)
        int cores = static_cast<int>(std::thread::hardware_concurrency());
        int byWork = static_cast<int>(std::clamp<long long>(pixels / kPixelsPerBand, kBaseBands, kMaxBands));
        bands = std::clamp(std::min({cores, rows / kMinRowsPerBand, byWork}), 1, kMaxBands);
#endif
    }
    if (bands == 1) {
        band(first, last);
        return;
    }
#if defined(LUMORA_ROW_THREADS)
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(bands - 1));
    auto edge = [&](int i) { return first + static_cast<int>(static_cast<long long>(rows) * i / bands); };
    int done = 1;  // bands 1.. go to helpers; band 0 stays on this thread
    for (; done < bands; ++done) {
        try {
            helpers.emplace_back(band, edge(done), edge(done + 1));
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this thread does the rest
        }
    }
    band(edge(0), edge(1));
    if (done < bands)
        band(edge(done), last);
    for (auto& t : helpers)
        t.join();
#endif
}

}  // namespace render
