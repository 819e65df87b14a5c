// The random source: the seeded generator reproduces the reference PCG32 sequence, and uniform() stays in
// range without skipping any value.
#include "platform/host/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SeededSequenceIsTheReferenceOne) {
    host::Random random;
    random.seed(42);
    EXPECT_TRUE(random.isSeeded());
    // The first outputs of the reference implementation for seed 42, stream 54.
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(random.next(), expected);
    }
    host::Random other;
    other.seed(42);
    host::Random different;
    different.seed(43);
    EXPECT_EQ(other.next(), 0xa15c02b7u);
    EXPECT_NE(different.next(), 0xa15c02b7u);
}

TEST(Random, UniformCoversItsRangeOnly) {
    host::Random seeded;
    seeded.seed(7);
    host::Random system;
    for (host::Random* random : {&seeded, &system}) {
        SCOPED_TRACE(random->isSeeded() ? "seeded" : "system");
        EXPECT_EQ(random->uniform(0), 0u);
        EXPECT_EQ(random->uniform(1), 0u);
        std::vector<int> hits(6, 0);
        for (int i = 0; i < 6000; ++i) {
            std::uint32_t r = random->uniform(6);
            ASSERT_LT(r, 6u);
            ++hits[r];
        }
        for (int h : hits) {
            EXPECT_GT(h, 800);  // about 1000 each
        }
    }
}

TEST(Random, UnseededValuesVary) {
    host::Random random;
    EXPECT_FALSE(random.isSeeded());
    std::uint32_t first = random.next();
    bool varied = false;
    for (int i = 0; i < 4 && !varied; ++i) {
        varied = random.next() != first;
    }
    EXPECT_TRUE(varied);
    random.seed(1);
    random.unseed();
    EXPECT_FALSE(random.isSeeded());
}

}  // namespace
