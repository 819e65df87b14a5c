// Splits a run of rows into bands worked on by a few threads at once, for the per-pixel loops that fill a
// whole screen in one go (a picture's first draw). Each band is done by one thread and every thread is
// joined before the call returns, so a band's work sees nothing outlive it.
#pragma once

#include <functional>

namespace render {

class RowBands {
public:
    // Rows fewer than this are not worth a thread.
    static constexpr int kMinRowsPerBand = 64;
    // The most threads a call uses, the calling one included.
    static constexpr int kMaxBands = 8;
    // Bands any job worth threads gets (when the rows allow).
    static constexpr int kBaseBands = 4;
    // Pixels of work per band beyond kBaseBands: a screen-sized job gets more bands than a smaller picture.
    static constexpr long long kPixelsPerBand = 1 << 18;

    // Calls band(first, last) for consecutive bands that together cover rows first..last (last excluded),
    // on up to kMaxBands threads, one per kPixelsPerBand pixels (one when threads are unavailable, or the
    // rows or `pixelsPerRow` are few).
    static void run(int first, int last, int pixelsPerRow, const std::function<void(int, int)>& band);
};

}  // namespace render
