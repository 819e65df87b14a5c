// The records backup format on its own: every key the app keeps, at the edges of its range, goes out and
// comes back with its exact value; the local time names the file and dates it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/Keys.h"
#include "content/RecordsBackup.h"

namespace {

TEST(RecordsBackup, EveryKindOfKeyAtTheEdgesOfItsRangeComesBackExactly) {
    const backup::Records records = {
        {keys::check(4, 167), true},
        {keys::checkCount(1, 1), std::numeric_limits<std::int32_t>::max()},
        {keys::test(3, 208), false},
        {keys::testCount(2, 168), 0},
        {keys::checkSection(1, 4, 1), 8},  // biology's last section has 8 questions
        {keys::testSection(3, 3, 4), 16},
        {keys::subjectScore(1), 100.0f},
        {keys::subjectScore(2), 100.0f / 3.0f},
        {keys::scrollPosi(4), -0.0f},
        {keys::scrollPosi(3), std::numeric_limits<float>::denorm_min()},
        {keys::scrollPosi(2), -123456.789f},
        {keys::enterDetail(1), true},
        {keys::hideAdvice(4), 1},
        {keys::kSelectSubject, 4},
        {keys::kInterCount, 12},
        {keys::kAppearRecomend2, true},
    };
    std::size_t leftOut = 9;
    const std::string text = backup::write(records, {0, 0}, &leftOut);
    EXPECT_EQ(leftOut, 0u);
    auto read = backup::read(text, "a.json");
    ASSERT_TRUE(std::holds_alternative<backup::Backup>(read)) << std::get<backup::Refusal>(read).message;
    const backup::Backup& back = std::get<backup::Backup>(read);
    EXPECT_EQ(back.records, records);
    EXPECT_TRUE(std::signbit(std::get<float>(back.records.at(keys::scrollPosi(4)))));
    EXPECT_EQ(back.appVersion, backup::kAppVersion);
}

TEST(RecordsBackup, TheLocalTimeNamesAndDatesTheFile) {
    // 2026-12-31 23:30 UTC is already 2027-01-01 08:30 in Tokyo, and still 2026-12-31 18:30 in New York.
    const host::LocalTime tokyo{1798759800, 540};
    const host::LocalTime newYork{1798759800, -300};
    EXPECT_EQ(backup::fileName(tokyo), "lumora-records-20270101-0830.json");
    EXPECT_EQ(backup::fileName(newYork), "lumora-records-20261231-1830.json");
    auto read = backup::read(backup::write({}, newYork), "b.json");
    ASSERT_TRUE(std::holds_alternative<backup::Backup>(read));
    EXPECT_EQ(std::get<backup::Backup>(read).exportedAt, "2026-12-31T18:30:00-05:00");
    EXPECT_EQ(backup::madeOn(std::get<backup::Backup>(read)), "2026年12月31日 18:30");
    EXPECT_TRUE(std::get<backup::Backup>(read).records.empty()) << "a fresh device's export is a valid file";
}

}  // namespace
