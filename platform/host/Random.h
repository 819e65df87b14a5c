// The app's random source: the C library's arc4random, or a seeded deterministic generator when the host
// asks for reproducible runs.
#pragma once

#include <cstdint>

namespace host {

class Random {
public:
    // The process-wide source the app draws from.
    static Random& shared();

    // A uniformly distributed 32-bit value.
    std::uint32_t next();
    // A uniformly distributed value in [0, bound), without modulo bias; 0 when bound is 0 or 1.
    std::uint32_t uniform(std::uint32_t bound);

    // From now on the values follow a fixed sequence determined by `seed` alone.
    void seed(std::uint64_t seed);
    // Back to the system's source.
    void unseed() {
        seeded_ = false;
        systemSeeded_ = false;
    }
    // Whether the values come from a seeded, reproducible sequence.
    bool isSeeded() const { return seeded_; }

private:
    std::uint32_t step();  // one PCG32 step
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
    bool seeded_ = false;
    bool systemSeeded_ = false;  // without arc4random: the generator was seeded from the system once
};

}  // namespace host
