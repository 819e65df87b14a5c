// The 70 % rule both result screens grade by.
#include <gtest/gtest.h>

#include "content/RunGrade.h"

namespace {

struct GradeCase {
    int remembered;
    int total;
    // Expected result: 1 when all are remembered, 2 from 70 % up to that, 3 below.
    int grade;
};

class Grade : public testing::TestWithParam<GradeCase> {};

TEST_P(Grade, MeetsTheSeventyPercentBarExactly) {
    EXPECT_EQ(runGrade(GetParam().remembered, GetParam().total), GetParam().grade);
}

// 7 of 10 and 14 of 20 sit exactly on the bar and still expect 2; 13 of 20, 65 %, expects 3. No
// row has a total of 0.
INSTANTIATE_TEST_SUITE_P(Table, Grade,
                         testing::Values(GradeCase{4, 4, 1}, GradeCase{7, 10, 2}, GradeCase{14, 20, 2},
                                         GradeCase{8, 10, 2}, GradeCase{6, 10, 3}, GradeCase{13, 20, 3},
                                         GradeCase{0, 10, 3}));

}  // namespace
