// The work a renderer's prepare() walk may still do, in pixels of resampling, uploading or glyph raster,
// shared by the software and the GPU renderer so both spread an incoming scene alike.
#pragma once

namespace render {

struct PrepareBudget {
    long long budget = 0;
    bool incomplete = false;
    bool started = false;  // some work has been done in this walk
    // Spends `cost` pixels of work when the budget holds it (or nothing has been done yet, so that a job
    // bigger than the whole budget still gets a walk of its own); false, noting what is left, if not.
    bool take(long long cost) {
        if (budget <= 0 || (started && cost > budget)) {
            incomplete = true;
            return false;
        }
        budget -= cost;
        started = true;
        return true;
    }
};

}  // namespace render
