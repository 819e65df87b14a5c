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
    static constexpr int kMaxBands = 4;

    // Calls band(first, last) for consecutive bands that together cover rows first..last (last excluded),
    // on up to kMaxBands threads (one when threads are unavailable, or the rows or `pixelsPerRow` are few).
    static void run(int first, int last, int pixelsPerRow, const std::function<void(int, int)>& band);
};

}  // namespace render
