/*
 * Checks which saved versions survive pruning, and the day numbers that the rule counts with.
 * Cases build stamps relative to TODAY with at(), and kept() turns the answer into one letter per
 * version, so an expected string lines up with the list as given.
 */
#include "logic/classfile/version_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

constexpr std::int64_t TODAY = 20'000;  // a day number; its noon is the moment of each case
constexpr std::int64_t DAY = 86'400;

// A version saved `daysAgo` days before today at `hour` o'clock (local time equals UTC here).
VersionStamp at(std::int64_t daysAgo, std::int64_t hour, std::int64_t minute = 0) {
    const std::int64_t day = TODAY - daysAgo;
    return {day * DAY + hour * 3600 + minute * 60, 0, day};
}

std::string kept(const std::vector<VersionStamp>& versions) {
    const std::vector<bool> keep = versionsToKeep(versions, TODAY);
    std::string marks;
    for (const bool k : keep) marks += k ? 'K' : '-';
    return marks;
}

// 2000-03-01 is 30 * 365 = 10,950 days, plus 7 leap days from 1972 to 1996, plus 31 + 29 for
// January and February: 11,017.
TEST(VersionRules, CivilDayCountsFromTheFirstOf1970) {
    EXPECT_EQ(civilDay(1970, 1, 1), 0);
    EXPECT_EQ(civilDay(1969, 12, 31), -1);
    EXPECT_EQ(civilDay(2000, 3, 1), 11'017);  // after the leap day of a year divisible by 400
    EXPECT_EQ(civilDay(2026, 12, 14) - civilDay(2025, 12, 14), 365);
    EXPECT_EQ(civilDay(2024, 3, 1) - civilDay(2024, 2, 28), 2);
}

TEST(VersionRules, NewestTwentyAndTheNewestOfEachOfThePreviousThirtyDays) {
    struct Case {
        const char* what;
        std::vector<VersionStamp> versions;
        std::string expected;  // K kept, - pruned, in the order given
    };
    std::vector<VersionStamp> todayOnly;
    for (int i = 0; i < 23; ++i) todayOnly.push_back(at(0, 8, i));
    std::vector<VersionStamp> manyDays;  // 25 days, two versions each, oldest first
    for (int d = 25; d >= 1; --d) {
        manyDays.push_back(at(d, 9));
        manyDays.push_back(at(d, 17));
    }
    std::string manyDaysExpected;
    // The newest twenty of the 50 are both versions of days 1 to 10. Days 11 to 25 keep just their
    // 17 o'clock version, hence "-K".
    for (int d = 25; d >= 1; --d) manyDaysExpected += d <= 10 ? "KK" : "-K";

    const std::vector<Case> cases = {
        {"nothing kept yet", {}, ""},
        {"fewer than twenty all stay", {at(90, 9), at(5, 9), at(0, 9)}, "KKK"},
        {"twenty-three of today: the three oldest go", todayOnly, "---" + std::string(20, 'K')},
        {"the newest of each earlier day stays beyond the twenty", manyDays, manyDaysExpected},
        {"day 30 is the last day kept, day 31 goes",
         [] {
             std::vector<VersionStamp> v = {at(31, 12), at(30, 8), at(30, 12)};
             for (int i = 0; i < 20; ++i) v.push_back(at(0, 9, i));
             return v;
         }(),
         "--K" + std::string(20, 'K')},
        {"order given does not matter", {at(0, 9), at(40, 9), at(3, 9)}, "KKK"},
        {"today's versions beyond the twenty never stay as a day's newest",
         [] {
             std::vector<VersionStamp> v;
             // Of these 21, the one at minute 0 falls outside the twenty, and today is not one of
             // the earlier days that keep their newest. Yesterday's version stays for that reason
             // alone.
             for (int i = 0; i < 21; ++i) v.push_back(at(0, 9, i));
             v.push_back(at(1, 9));
             return v;
         }(),
         "-" + std::string(20, 'K') + "K"},
        {"a version of a future day (a clock set wrong) takes a place among the twenty",
         [] {
             // The future version and today's minutes 1 to 19 make up the twenty, which pushes out
             // minute 0.
             std::vector<VersionStamp> v = {at(-2, 9)};
             for (int i = 0; i < 20; ++i) v.push_back(at(0, 9, i));
             v.push_back(at(2, 9));
             return v;
         }(),
         "K-" + std::string(19, 'K') + "K"},
    };
    for (const Case& c : cases) EXPECT_EQ(kept(c.versions), c.expected) << c.what;
}

TEST(VersionRules, VersionsOfOneMomentCountTheLaterInTheListAsNewer) {
    // With equal times the position decides, so the first of the 21 goes. The same rule picks the
    // second of the two versions from day 3.
    std::vector<VersionStamp> v(21, at(0, 9));
    EXPECT_EQ(kept(v), "-" + std::string(20, 'K'));
    v.push_back(at(3, 9));
    v.push_back(at(3, 9));
    EXPECT_EQ(kept(v), "-" + std::string(20, 'K') + "-K");
}

}  // namespace
}  // namespace svnx
