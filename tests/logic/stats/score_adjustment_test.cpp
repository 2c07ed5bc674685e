/*
 * Checks the rescaling of marks to a chosen standard deviation and average, and the small dialogue
 * in which the two are chosen. The arithmetic tests work on plain numbers, with standard
 * deviations and raw scores in tenths. The dialogue tests start a draft from remembered values,
 * feed it keys one at a time, and store the result according to how the dialogue ended.
 */
#include "logic/stats/score_adjustment.h"

#include <gtest/gtest.h>

#include <vector>

namespace svnx {
namespace {

TEST(AdjustedValue, RescalesLinearly) {
    struct Case {
        const char* name;
        // The value and mean are whole percentages. Negative values are codes and must bypass the
        // formula: -1 would otherwise become 70 + 2 * (-61), cut to 0, and turn a missing score
        // into a mark.
        int value, mean, sdTenths;
        Adjustment adjustment;
        int expected;
    };
    const std::vector<Case> cases = {
        // Average 60, SD 10 to SD 20, average 70: 70 + 2 (v - 60).
        {"75 becomes 100", 75, 60, 100, {200, 70}, 100},
        {"40 becomes 30", 40, 60, 100, {200, 70}, 30},
        {"20 would be -10: 0", 20, 60, 100, {200, 70}, 0},
        {"no score stays", -1, 60, 100, {200, 70}, -1},
        {"excused stays", -2, 60, 100, {200, 70}, -2},
        // 50 + (v - 60) / 2: 50.5 and 49.5 both round up.
        {"half up above", 61, 60, 40, {20, 50}, 51},
        {"half up below", 59, 60, 40, {20, 50}, 50},
        // No upper limit.
        {"above 100", 60, 50, 100, {400, 90}, 130},
        // SD 1.7 to 17: 70 + (v - 55) * 10.
        {"tenths", 58, 55, 17, {170, 70}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adjustedValue(c.value, c.mean, c.sdTenths, c.adjustment), c.expected);
    }
}

TEST(AdjustedRawScore, TenthsOfTheMaximum) {
    struct Case {
        // The result is percent * maxScore / 10 with halves up: 77 * 15 / 10 = 115.5 gives 116.
        int percent, maxScore, tenths;
    };
    const std::vector<Case> cases = {
        {100, 20, 200},                  // 20
        {77, 15, 116},                   // 11.55 -> 11.6
        {33, 7, 23},                     // 2.31 -> 2.3
        {0, 50, 0},     {130, 10, 130},  // 13: above the maximum, as the percentage is above 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(adjustedRawScoreTenths(c.percent, c.maxScore), c.tenths)
            << c.percent << "% of " << c.maxScore;
}

TEST(AdjustmentDialogue, StepsWrapAndEnd) {
    AdjustmentDraft draft = startAdjustmentDraft({11, 1});
    // Each step continues from the draft the previous one left, so the order matters. The
    // deviation runs from 1.0 to 40.0 and the average from 1 to 99, both wrapping at either end.
    // Esc on the average only goes back to the deviation.
    const std::vector<std::pair<AdjustKey, AdjustmentDraft>> steps = {
        {AdjustKey::Left, {10, 1, AdjustField::Sd}},
        {AdjustKey::Left, {400, 1, AdjustField::Sd}},
        {AdjustKey::Left, {399, 1, AdjustField::Sd}},
        {AdjustKey::Right, {400, 1, AdjustField::Sd}},
        {AdjustKey::Right, {10, 1, AdjustField::Sd}},
        {AdjustKey::Enter, {10, 1, AdjustField::Average}},
        {AdjustKey::Left, {10, 99, AdjustField::Average}},
        {AdjustKey::Right, {10, 1, AdjustField::Average}},
        {AdjustKey::Right, {10, 2, AdjustField::Average}},
        {AdjustKey::Esc, {10, 2, AdjustField::Sd}},
        {AdjustKey::Other, {10, 2, AdjustField::Sd}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        applyAdjustmentKey(draft, steps[i].first);
        EXPECT_EQ(draft, steps[i].second) << "step " << i;
    }
    // On the first field, Esc leaves the dialogue; Enter accepts only from the second.
    EXPECT_EQ(applyAdjustmentKey(draft, AdjustKey::Esc), AdjustStep::Cancelled);
    draft.field = AdjustField::Average;
    EXPECT_EQ(applyAdjustmentKey(draft, AdjustKey::Enter), AdjustStep::Accepted);
}

TEST(AdjustmentDialogue, RemembersTheAcceptedSdAndTheLastAverage) {
    AdjustmentMemory memory;
    EXPECT_EQ(startAdjustmentDraft(memory), (AdjustmentDraft{170, 70, AdjustField::Sd}));
    // Cancelling still keeps the average, 60, but not the deviation, which stays at 17.0 until a
    // draft is accepted.
    rememberAdjustment(memory, {250, 60, AdjustField::Average}, AdjustStep::Cancelled);
    EXPECT_EQ(memory.sdTenths, 170);
    EXPECT_EQ(memory.average, 60);
    rememberAdjustment(memory, {250, 65, AdjustField::Average}, AdjustStep::Accepted);
    EXPECT_EQ(memory.sdTenths, 250);
    EXPECT_EQ(memory.average, 65);
}

}  // namespace
}  // namespace svnx
