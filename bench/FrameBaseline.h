// The comparison every frame benchmark is measured against: one memcpy of a framebuffer of the frame's size
// into another, run in the same program as the frame it is set beside.
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/render/Framebuffer.h"

// Times copying a `width` x `height` framebuffer into another, once per iteration of `state`.
inline void copyFrameBaseline(benchmark::State& state, int width, int height) {
    render::Framebuffer from(width, height), to(width, height);
    for (auto _ : state) {
        std::memcpy(to.row(0), from.row(0), from.pixels().size() * 4);
        benchmark::DoNotOptimize(to.row(0));
        benchmark::ClobberMemory();
    }
}
