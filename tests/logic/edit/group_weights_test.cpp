/*
 * Sets a new total weight for a group of tests and checks how it is shared out. A group comes from
 * allTestsGroup or from selection keys, judgeEntry decides on the typed total, scaleGroup computes
 * new weights without changing the class, and applyGroupWeights writes them and refreshes the
 * marks. Weights are kept to one decimal, so the rounded shares may miss the total; the difference
 * goes onto the largest weight where that is possible. A class whose tests carry no weight takes
 * another path, with weights made from the maximum scores.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "logic/edit/group_weights.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using test_support::buildClass;
using test_support::TestColumn;

// floor(x * 10 + 0.5) / 10 with every step in single precision.
float tenth(float x) {
    // The intermediate is stored as float so that it rounds like the values it is compared with; a
    // double here could change the last bit and fail EXPECT_EQ. Example: 6.6667 gives 67.167,
    // floor 67, result 6.7.
    const float shifted = x * 10.0f + 0.5f;
    return std::floor(shifted) / 10.0f;
}

// Builds a class with two students and current marks. The change flag is cleared last, so that a
// later true can come only from what the test itself does.
std::unique_ptr<ClassRecord> classWith(const std::vector<TestColumn>& tests) {
    auto record = buildClass(tests, {{5, 5, 5}, {8, 2, 6}});
    deriveAllMarks(*record, SetupRecord{});
    record->changesMade = false;
    return record;
}

// Chooses tests through the same keys a user presses. List at least one test, none twice and none
// of weight 0: Enter on an empty group starts over, a second Space deselects, and weight 0 is
// refused.
WeightGroup selected(const ClassRecord& record, std::vector<int> tests) {
    WeightGroup group = emptyGroup();
    for (int t : tests) {
        group.bar = t;
        EXPECT_EQ(applySelectKey(group, record, SelectKey::Space), SelectStep::Selected);
    }
    EXPECT_EQ(applySelectKey(group, record, SelectKey::Enter), SelectStep::Chosen);
    return group;
}

TEST(GroupWeights, AllOfTenTwentyThirtySetToThirtyHalvesEach) {
    auto record = classWith({{10, 10}, {10, 20}, {10, 30}});
    const WeightGroup group = allTestsGroup(*record);
    EXPECT_EQ(judgeEntry(*record, group, 30.0f), EntryVerdict::Scale);
    const ScaledWeights scaled = scaleGroup(*record, group, 30.0f);
    // The factor is new total over old, 0.5, giving 5, 10 and 15. These add up to 30 exactly, so
    // no correction is due.
    const float f = 30.0f / 60.0f;
    EXPECT_EQ(scaled.weights[1], tenth(10 * f));
    EXPECT_EQ(scaled.weights[2], tenth(20 * f));
    EXPECT_EQ(scaled.weights[3], tenth(30 * f));
    EXPECT_EQ(scaled.weights[3], 15.0f);
    EXPECT_EQ(scaled.correction, Correction::None);
    EXPECT_EQ(scaled.totalWeight, 30.0f);

    // The last argument is false when existing weights were scaled and true when they were made
    // from the maxima.
    applyGroupWeights(*record, SetupRecord{}, group, scaled, false);
    EXPECT_EQ(record->totalWeight, 30.0f);
    EXPECT_TRUE(record->changesMade);
    // Averages follow the new weights: student 1 has 50% everywhere, student 2 80, 20 and 60%
    // with weights 5, 10 and 15: (4 + 2 + 9) / 30 = 50%.
    EXPECT_EQ(record->students[1].average, 50);
    EXPECT_EQ(record->students[2].average, 50);
    // Student 2 has 6 of 10 on test 3, which is 60%, so the weighted score is 60 x 15 / 100 = 9.
    EXPECT_FLOAT_EQ(record->weightedScores(2, 3), 60 * 15.0f / 100);
}

TEST(GroupWeights, TheRoundingErrorComesOffTheFirstOfTheLargestWeights) {
    auto record = classWith({{10, 10}, {10, 10}, {10, 10}, {10, 5}});
    const WeightGroup group = selected(*record, {1, 2, 3});
    EXPECT_EQ(group.sum, 30.0f);
    // The rest is the weight outside the group, here test 4. It is left as it is and added again
    // for the class total: 20 + 5 = 25.
    EXPECT_EQ(group.rest, 5.0f);
    const ScaledWeights scaled = scaleGroup(*record, group, 20.0f);
    const float each = tenth(10 * (20.0f / 30.0f));  // 6.7
    EXPECT_EQ(each, 6.7f);
    // Three shares of 6.7 make 20.1, one tenth above the 20 asked for. Rounding the sum and then
    // the difference removes float noise that would otherwise show up in the error.
    const float error = tenth(tenth(3 * each) - 20.0f);  // +.1
    EXPECT_EQ(scaled.error, error);
    EXPECT_EQ(scaled.correction, Correction::SubtractFromLargest);
    // The three weights are equal, so the tie goes to the lowest test number.
    EXPECT_EQ(scaled.largest, 1);
    EXPECT_EQ(scaled.weights[1], tenth(each - error));  // 6.6
    EXPECT_EQ(scaled.weights[2], each);
    EXPECT_EQ(scaled.weights[3], each);
    EXPECT_EQ(scaled.weights[4], 5.0f);
    EXPECT_EQ(scaled.totalWeight, 25.0f);
    EXPECT_EQ(
        correctionLines(*record, scaled),
        (std::vector<std::string>{
            "A cumulative rounding error of +.1%", "will be corrected by subtracting .1% from T1.",
            "You may wish to make further adjustments", "in this group on an individual basis.",
            "Press Enter to proceed, or Esc to abort operation."}));
}

TEST(GroupWeights, ANegativeErrorIsAddedAndOneTooLargeCannotBeTaken) {
    // 3 x 10 set to 10: each 3.3, sum 9.9, error -.1 goes onto the first.
    auto record = classWith({{10, 10}, {10, 10}, {10, 10}});
    const ScaledWeights down = scaleGroup(*record, allTestsGroup(*record), 10.0f);
    EXPECT_EQ(down.correction, Correction::AddToLargest);
    // The error is negative here, so its size is added: 3.3 + 0.1 = 3.4, and 3.4 + 3.3 + 3.3 gives
    // the 10 asked for.
    EXPECT_EQ(down.weights[1], tenth(tenth(10 * (10.0f / 30.0f)) + 0.1f));
    EXPECT_EQ(correctionLines(*record, down)[1], "will be corrected by adding .1% to T1.");

    // Five weights of .1 set to .3: each stays .1 (floor(.6 + .5) / 10), the sum .5 is .2 too
    // much, and the largest weight is only .1.
    auto tiny = classWith({{10, 0.1f}, {10, 0.1f}, {10, 0.1f}, {10, 0.1f}, {10, 0.1f}});
    const ScaledWeights up = scaleGroup(*tiny, allTestsGroup(*tiny), 0.3f);
    const float each = tenth(0.1f * (0.3f / tiny->totalWeight));
    EXPECT_EQ(each, 0.1f);
    EXPECT_EQ(up.error, tenth(tenth(5 * each) - 0.3f));
    // Taking 0.2 from a weight of 0.1 would leave it below zero, so no correction is made and the
    // text offers a return to the old weights.
    EXPECT_EQ(up.correction, Correction::Unable);
    EXPECT_EQ(
        correctionLines(*tiny, up),
        (std::vector<std::string>{"Unable to subtract cumulative rounding error of +.2%,",
                                  "because the largest weight in this group is too small. Try a",
                                  "slightly different weight or make adjustments individually.",
                                  "Press any key to revert to original weights."}));
}

// Two weighted tests need a change of 2 x 0.2 = 0.4. From a sum of 50 that makes 50.3 too close,
// while 50.4 and 49.6, exactly at the limit, are accepted.
TEST(GroupWeights, TheLeastDifferenceIsTwoTenthsPerWeightedTest) {
    auto record = classWith({{10, 20}, {10, 30}, {10, 0}});
    const WeightGroup two = selected(*record, {1, 2});
    EXPECT_EQ(leastDifference(two), 0.4f);
    EXPECT_EQ(judgeEntry(*record, two, 50.3f), EntryVerdict::TooClose);
    EXPECT_EQ(judgeEntry(*record, two, 50.4f), EntryVerdict::Scale);
    EXPECT_EQ(judgeEntry(*record, two, 49.6f), EntryVerdict::Scale);
    EXPECT_EQ(accuracyLines(two)[2], "A difference of at least .4% either way");
    // All tests: the one of weight 0 stays 0 and does not count.
    const WeightGroup all = allTestsGroup(*record);
    EXPECT_EQ(all.zeroCount, 1);
    EXPECT_EQ(leastDifference(all), 0.4f);
    const ScaledWeights scaled = scaleGroup(*record, all, 100.0f);
    EXPECT_EQ(scaled.weights[3], 0.0f);
    // Test 3 was at 0 before, so it must not be counted among the weights the scaling brought down
    // to zero.
    EXPECT_EQ(scaled.reducedToZero, 0);
}

// The upper bound is what the other tests leave free, 100 - 10 = 90, and the bound itself is
// allowed. For the group of all tests nothing is outside, so it rises to 100.
TEST(GroupWeights, EntriesOutsideTheBoundsAreRefused) {
    auto record = classWith({{10, 20}, {10, 30}, {10, 10}});
    const WeightGroup group = selected(*record, {1, 2});  // rest 10
    EXPECT_EQ(newWeightPrompt(*record, group), "Enter a new group weight (0% - 90%):");
    EXPECT_EQ(judgeEntry(*record, group, 90.1f), EntryVerdict::OverHundred);
    EXPECT_EQ(judgeEntry(*record, group, 90.0f), EntryVerdict::Scale);
    EXPECT_EQ(judgeEntry(*record, group, std::nullopt), EntryVerdict::StartOver);
    EXPECT_EQ(judgeEntry(*record, group, 50.0f), EntryVerdict::StartOver);  // unchanged
    EXPECT_EQ(newWeightPrompt(*record, allTestsGroup(*record)),
              "Enter a new total weight (0% - 100%):");
    EXPECT_EQ(weightEntryValue("33.35"), 33.4f);
    // No input must stay distinct from 0, because 0 is a total that can really be asked for.
    EXPECT_EQ(weightEntryValue(""), std::nullopt);
}

// Zero is carried out after a caution, not refused. Both selected weights fall to 0 and the total
// that remains is the 10 of test 3.
TEST(GroupWeights, ZeroReducesEveryWeightAndIsCautioned) {
    auto record = classWith({{10, 20}, {10, 30}, {10, 10}});
    const WeightGroup group = selected(*record, {1, 2});
    const ScaledWeights scaled = scaleGroup(*record, group, 0.0f);
    EXPECT_TRUE(scaled.factorZero);
    EXPECT_EQ(scaled.reducedToZero, 2);
    EXPECT_EQ(cautionLines(scaled),
              (std::vector<std::string>{"All weights will reduce to zero.",
                                        "Press Enter to proceed anyway, or Esc to abort."}));
    EXPECT_EQ(scaled.totalWeight, 10.0f);
}

// Maxima of 10, 20 and 70 add up to 100, so a total of 50 is shared as 5, 10 and 35.
TEST(GroupWeights, TotalMarksBecomeWeightsInProportionToTheMaxima) {
    auto record = buildClass({{10, 0}, {20, 0}, {70, 0}}, {{5, 10, 35}, {10, 20, 7}});
    deriveAllMarks(*record, SetupRecord{});
    // The prompt and verdicts below belong to an unweighted class, so the test stops here if the
    // total is not 0.
    ASSERT_EQ(record->totalWeight, 0.0f);
    const WeightGroup group = allTestsGroup(*record);
    // Three tests need at least floor(0.9) + 1 = 1, so 0.5 is refused. Too high a total also gives
    // the error tone here, where a weighted class reports OverHundred.
    EXPECT_EQ(lowestTotalWeight(*record), static_cast<int>(std::floor(3 * 0.3)) + 1);
    EXPECT_EQ(newWeightPrompt(*record, group), "Enter a new total weight (1% - 100%):");
    EXPECT_EQ(judgeEntry(*record, group, 0.5f), EntryVerdict::ErrorTone);
    EXPECT_EQ(judgeEntry(*record, group, 100.5f), EntryVerdict::ErrorTone);
    // With no old weights to go back to, an empty entry ends the command, while in a weighted
    // class it starts over.
    EXPECT_EQ(judgeEntry(*record, group, std::nullopt), EntryVerdict::EndCommand);
    const ScaledWeights scaled = weightsFromMaxima(*record, 50.0f);
    EXPECT_EQ(scaled.weights[1], 5.0f);
    EXPECT_EQ(scaled.weights[2], 10.0f);
    EXPECT_EQ(scaled.weights[3], 35.0f);
    applyGroupWeights(*record, SetupRecord{}, group, scaled, true);
    EXPECT_EQ(record->totalWeight, 50.0f);
    EXPECT_TRUE(record->totalWeight > 0) << "the class is weighted now";
    // Student 1 has 50% on every test; student 2 100, 100 and 10% with weights 5, 10 and 35:
    // (5 + 10 + 3.5) / 50 = 37%.
    EXPECT_EQ(record->students[1].average, 50);
    EXPECT_EQ(record->students[2].average, 37);
}

TEST(GroupWeights, MaximaThatDoNotShareEvenlyPutTheErrorOnTheLargest) {
    // Maxima 10, 10, 10 and a new total of 10: 3.3 each, sum 9.9, the first gets 3.4.
    auto record = classWith({{10, 0}, {10, 0}, {10, 0}});
    const ScaledWeights scaled = weightsFromMaxima(*record, 10.0f);
    // Worked out in double and narrowed at the end, unlike tenth: 100 / 30 x 10 + 0.5 is 33.83, so
    // the floor gives 3.3.
    const float each = static_cast<float>(std::floor(10.0f * 10.0f / 30.0 * 10 + 0.5) / 10);
    EXPECT_EQ(scaled.weights[2], each);
    EXPECT_EQ(scaled.weights[1], tenth(each - (3 * each - 10.0f)));
    EXPECT_EQ(scaled.totalWeight, tenth(scaled.weights[1] + 2 * each));
}

TEST(GroupWeights, SelectingMovesRoundTheListAndRefusesWeightZero) {
    // Fifty tests, test 7 of weight 0.
    std::vector<TestColumn> tests(50, TestColumn{10, 1});
    // The vector counts from 0 and the tests from 1, so index 6 is test 7.
    tests[6].weight = 0;
    auto record = buildClass(tests, {});
    WeightGroup group = emptyGroup();
    struct Step {
        SelectKey key;
        int bar;
        SelectStep step;
    };
    // The group carries over from row to row, so the order matters. Space is pressed three times
    // on test 1, which leaves it selected for the checks further down.
    const std::vector<Step> steps = {
        {SelectKey::Up, 50, SelectStep::Moved},     // from the first to the last
        {SelectKey::Down, 1, SelectStep::Moved},    // and back
        {SelectKey::Right, 46, SelectStep::Moved},  // the same line of the right half
        {SelectKey::Left, 1, SelectStep::Moved},       {SelectKey::Space, 1, SelectStep::Selected},
        {SelectKey::Space, 1, SelectStep::Deselected}, {SelectKey::Space, 1, SelectStep::Selected},
        {SelectKey::Right, 46, SelectStep::Moved},     {SelectKey::Other, 46, SelectStep::Ignored},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(applySelectKey(group, *record, s.key), s.step);
        EXPECT_EQ(group.bar, s.bar);
    }
    // Right would lead to 6 + 45 = 51, past the last test, so the bar stops at 50.
    group.bar = 6;  // line 6 of the left half: its partner 51 does not exist
    applySelectKey(group, *record, SelectKey::Right);
    EXPECT_EQ(group.bar, 50);
    group.bar = 7;
    EXPECT_EQ(applySelectKey(group, *record, SelectKey::Space), SelectStep::ZeroRefused);
    // A refused test must leave the group alone: it still holds just test 1 with its weight of 1.
    EXPECT_EQ(group.count, 1);
    EXPECT_EQ(group.sum, 1.0f);
    EXPECT_EQ(applySelectKey(group, *record, SelectKey::Esc), SelectStep::StartOver);
    WeightGroup none = emptyGroup();
    // Enter without a selection starts over, so an empty group is not handed on to the scaling,
    // which would divide by a sum of 0.
    EXPECT_EQ(applySelectKey(none, *record, SelectKey::Enter), SelectStep::StartOver);
}

}  // namespace
}  // namespace svnx
