// The portrait column of a window, as every host computes it: the window's shape clamped into 9:21 .. 3:4,
// as large as fits and centred, for landscape laptops and monitors, phones, tablets, the exact limits,
// shapes past them and degenerate windows.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/PortraitColumn.h"

namespace {

// Pairs a window size with the column expected for it; the table at the end supplies the rows and
// the single test body compares each row with what portraitColumn returns.
struct ColumnCase {
    const char* name;
    int width, height;
    // Left and top offset first, then width and height, in whole pixels.
    hosts::PixelBox column;
};

class PortraitColumnTable : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PortraitColumnTable, ClampsTheShapeAndCentres) {
    const ColumnCase& c = GetParam();
    EXPECT_EQ(hosts::portraitColumn(c.width, c.height), c.column);
}

// Sizes round down: 1280 x 800 is too wide, so the width becomes 800 * 3 / 4 = 600 and the offset
// (1280 - 600) / 2 = 340. At 1281 the slack is 681, which puts 340 on the left and 341 on the
// right. A 400 x 1200 window is too narrow, so the height becomes 400 * 21 / 9 = 933. No side
// falls below one pixel: -5 x 300 counts as width 1, height 21 / 9 = 2, top (300 - 2) / 2 = 149.
INSTANTIATE_TEST_SUITE_P(Table, PortraitColumnTable,
                         ::testing::Values(ColumnCase{"laptop1280x800", 1280, 800, {340, 0, 600, 800}},
                                           ColumnCase{"monitor1920x1080", 1920, 1080, {555, 0, 810, 1080}},
                                           ColumnCase{"oddSlackGoesRight", 1281, 800, {340, 0, 600, 800}},
                                           ColumnCase{"exactlyThreeByFour", 600, 800, {0, 0, 600, 800}},
                                           ColumnCase{"phone1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
                                           ColumnCase{"tallPhone1170x2532", 1170, 2532, {0, 0, 1170, 2532}},
                                           ColumnCase{"tablet1536x2048", 1536, 2048, {0, 0, 1536, 2048}},
                                           ColumnCase{"exactlyNineByTwentyOne", 900, 2100, {0, 0, 900, 2100}},
                                           ColumnCase{
                                               "narrowerThanNineByTwentyOne", 400, 1200, {0, 133, 400, 933}},
                                           ColumnCase{"aWideStripKeepsOnePixel", 1000, 1, {499, 0, 1, 1}},
                                           ColumnCase{"onePixel", 1, 1, {0, 0, 1, 1}},
                                           ColumnCase{"emptyWindow", 0, 0, {0, 0, 1, 1}},
                                           ColumnCase{"negativeSize", -5, 300, {0, 149, 1, 2}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
