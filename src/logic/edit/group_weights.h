// Group weight adjustment (Alt-W): a group of tests gets a new combined weight, the weights
// scaled by one common factor, each rounded to one decimal, the rounding error left over put on
// the largest weight of the group; and a class averaged by total marks gets weights in
// proportion to its maxima. Nothing here changes the class until applyGroupWeights.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

// floor(x * 10 + 0.5) / 10, in single precision.
float roundTenth(float x);

// The group being chosen, and what the new-weight step knows of it.
struct WeightGroup {
    std::array<bool, TEST_SLOTS> selected{};
    int count = 0;      // selected tests
    float sum = 0.0f;   // their weights, rounded after every change
    float rest = 0.0f;  // totalWeight less the group's sum: the tests outside it
    int zeroCount = 0;  // selected tests of weight 0 (all tests taken only)
    bool allTests = false;
    int bar = 1;  // the test the selection bar is on
};

// Whether Alt-W can start: two tests or more, one with a maximum at least.
bool groupWeightsPossible(const ClassRecord& record);

// Every test is the group (the class averaged by total marks, or "adjust ALL weights").
WeightGroup allTestsGroup(const ClassRecord& record);
// An empty group, the bar on test 1.
WeightGroup emptyGroup();

enum class SelectKey { Down, Up, Right, Left, Space, Enter, Esc, Other };
enum class SelectStep {
    Moved,        // the bar moved
    Selected,     // the test under the bar joined the group
    Deselected,   // it left the group
    ZeroRefused,  // a test of weight 0 cannot join
    Chosen,       // Enter with a group: rest is set, go on to the new weight
    StartOver,    // Esc, or Enter with nothing chosen
    Ignored,
};
SelectStep applySelectKey(WeightGroup& group, const ClassRecord& record, SelectKey key);

// The maxima above 0: how many, and their sum.
struct MarkedTests {
    int count = 0;
    std::int32_t sum = 0;
};
MarkedTests markedTests(const ClassRecord& record);
// The lowest total weight a class averaged by total marks may be given.
int lowestTotalWeight(const ClassRecord& record);

std::string newWeightPrompt(const ClassRecord& record, const WeightGroup& group);

// The entry as a number: VAL of the text rounded to one decimal; nothing for an empty entry.
std::optional<float> weightEntryValue(std::string_view text);

enum class EntryVerdict {
    StartOver,    // weighted: empty or unchanged, back to choosing the group
    EndCommand,   // total marks: empty, nothing changed
    ErrorTone,    // total marks: outside L..100
    OverHundred,  // weighted: above 100 less the rest
    TooClose,     // weighted: the change is too small to scale accurately
    Scale,        // go on
};
EntryVerdict judgeEntry(const ClassRecord& record, const WeightGroup& group,
                        std::optional<float> value);
// The least change that can be scaled accurately: 0.2 points per selected test of weight > 0.
float leastDifference(const WeightGroup& group);

enum class Correction { None, AddToLargest, SubtractFromLargest, Unable };

// The weights the group would get (every test's, element t), with what the teacher is told.
struct ScaledWeights {
    std::array<float, TEST_SLOTS> weights{};
    int reducedToZero = 0;  // tests the scaling turns into weight 0
    bool factorZero = false;
    int largest = 0;  // the test the rounding error goes to
    float error = 0.0f;
    Correction correction = Correction::None;
    float totalWeight = 0.0f;
};
ScaledWeights scaleGroup(const ClassRecord& record, const WeightGroup& group, float value);
// Total marks to weighted: each test with a maximum gets value * maxScore / marked sum.
ScaledWeights weightsFromMaxima(const ClassRecord& record, float value);

std::vector<std::string> accuracyLines(const WeightGroup& group);
std::vector<std::string> cautionLines(const ScaledWeights& scaled);
std::vector<std::string> correctionLines(const ClassRecord& record, const ScaledWeights& scaled);

// Stores the new weights and total weight, recomputes the weighted contributions of the
// changed tests (all tests from maxima) and every student's average and letter grade, online
// then offline; sets changesMade.
void applyGroupWeights(ClassRecord& record, const SetupRecord& setup, const WeightGroup& group,
                       const ScaledWeights& scaled, bool fromMaxima);

}  // namespace svnx
