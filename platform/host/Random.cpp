// arc4random when the C library has it; a PCG32 generator (O'Neill's permuted congruential generator)
// for seeded runs and for C libraries without arc4random.
#include "platform/host/Random.h"

#include <stdlib.h>

#include <random>

#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 36))
#define LUMORA_HAVE_ARC4RANDOM 1
#elif defined(__APPLE__) || defined(__FreeBSD__) || defined(__OpenBSD__) || defined(__NetBSD__) || \
    defined(__ANDROID__)
#define LUMORA_HAVE_ARC4RANDOM 1
#else
#define LUMORA_HAVE_ARC4RANDOM 0
#endif

namespace host {

Random& Random::shared() {
    static Random random;
    return random;
}

void Random::seed(std::uint64_t seed) {
    // pcg32_srandom_r(seed, 54): the reference generator's demonstration stream.
    state_ = 0;
    increment_ = (54ULL << 1u) | 1u;
    step();
    state_ += seed;
    step();
    seeded_ = true;
}

std::uint32_t Random::step() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t Random::next() {
    if (!seeded_) {
#if LUMORA_HAVE_ARC4RANDOM
        return arc4random();
#else
        // No arc4random here: seed the generator once from the system's entropy.
        if (!systemSeeded_) {
            std::random_device device;
            seed((static_cast<std::uint64_t>(device()) << 32u) | device());
            seeded_ = false;
            systemSeeded_ = true;
        }
#endif
    }
    return step();
}

std::uint32_t Random::uniform(std::uint32_t bound) {
    if (bound < 2) {
        return 0;
    }
#if LUMORA_HAVE_ARC4RANDOM
    if (!seeded_) {
        return arc4random_uniform(bound);
    }
#endif
    // Reject the low values that would make the modulo uneven (as arc4random_uniform does).
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold) {
            return r % bound;
        }
    }
}

}  // namespace host
