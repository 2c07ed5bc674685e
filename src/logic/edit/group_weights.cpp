/*
 * Turns a chosen group of tests and a typed number into a new set of weights, then writes that set
 * into the class. A WeightGroup comes filled from allTestsGroup, or starts from emptyGroup and is
 * built key by key in applySelectKey; its sum and rest must be final before an entry is judged.
 * The typed text passes through weightEntryValue and judgeEntry, and an accepted value goes to
 * scaleGroup or weightsFromMaxima, which work on a copy. The messages are drawn from that copy
 * before applyGroupWeights stores it and recomputes the scores.
 */
#include "logic/edit/group_weights.h"

#include <cmath>

#include "logic/edit/cell_entry.h"
#include "logic/edit/edit_layout.h"
#include "logic/marks/marks_calculator.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view GROUP_WORD = "group";
constexpr std::string_view TOTAL_WORD = "total";

// From the right half the bar goes to the same line on the left. From the left it goes to the same
// line on the right, or to the last test when that line is past the end.
int otherHalf(int test, int testCount) {
    if (test > HALF_ENTRIES) return test - HALF_ENTRIES;
    return test + HALF_ENTRIES <= testCount ? test + HALF_ENTRIES : testCount;
}

// The largest weight so far, a later one taking its place only when strictly larger.
void followLargest(const std::array<float, TEST_SLOTS>& weights, int t, int& largest) {
    // 0 stands for no test yet, since tests count from 1. Weights of 10, 20, 20 give test 2, the
    // earlier of the equals.
    if (largest == 0 ||
        weights[static_cast<std::size_t>(t)] > weights[static_cast<std::size_t>(largest)])
        largest = t;
}

}  // namespace

float roundTenth(float x) {
    // Halves go upwards for negative numbers too: 0.25 becomes 0.3 but -0.25 becomes -0.2. Storing
    // each step in a float keeps the work in single precision.
    const float tenths = x * 10.0f;
    const float shifted = tenths + 0.5f;
    return std::floor(shifted) / 10.0f;
}

// The marked test is needed because weightsFromMaxima divides by the sum of the maxima.
bool groupWeightsPossible(const ClassRecord& record) {
    return record.testCount >= 2 && markedTests(record).count > 0;
}

WeightGroup allTestsGroup(const ClassRecord& record) {
    WeightGroup group;
    for (int t = 1; t <= record.testCount; ++t) {
        group.selected[static_cast<std::size_t>(t)] = true;
        // Scaling cannot lift a weight of 0, so these tests are counted apart for leastDifference
        // to leave out.
        if (record.tests[t].weight == 0.0f) ++group.zeroCount;
    }
    group.sum = record.totalWeight;
    group.count = record.testCount;
    group.rest = 0.0f;
    group.allTests = true;
    return group;
}

WeightGroup emptyGroup() {
    return WeightGroup{};
}

SelectStep applySelectKey(WeightGroup& group, const ClassRecord& record, SelectKey key) {
    const int count = record.testCount;
    const auto bar = static_cast<std::size_t>(group.bar);
    const float weight = record.tests[group.bar].weight;
    switch (key) {
        case SelectKey::Down:
            group.bar = group.bar < count ? group.bar + 1 : 1;
            return SelectStep::Moved;
        case SelectKey::Up:
            group.bar = group.bar > 1 ? group.bar - 1 : count;
            return SelectStep::Moved;
        case SelectKey::Right:
        case SelectKey::Left:
            group.bar = otherHalf(group.bar, count);
            return SelectStep::Moved;
        case SelectKey::Space:
            if (group.selected[bar]) {
                group.selected[bar] = false;
                // Rounding after each change keeps float drift out of the sum, which judgeEntry
                // later compares with the typed value for exact equality.
                group.sum = roundTenth(group.sum - weight);
                --group.count;
                return SelectStep::Deselected;
            }
            // A weight of 0 stays 0 whatever the factor, so the test would add nothing to the
            // group.
            if (weight == 0.0f) return SelectStep::ZeroRefused;
            group.selected[bar] = true;
            ++group.count;
            group.sum = roundTenth(group.sum + weight);
            return SelectStep::Selected;
        case SelectKey::Enter:
            if (group.count == 0) return SelectStep::StartOver;
            group.rest = roundTenth(record.totalWeight - group.sum);
            group.zeroCount = 0;
            return SelectStep::Chosen;
        case SelectKey::Esc:
            return SelectStep::StartOver;
        case SelectKey::Other:
            break;
    }
    return SelectStep::Ignored;
}

MarkedTests markedTests(const ClassRecord& record) {
    MarkedTests marked;
    for (int t = 1; t <= record.testCount; ++t) {
        if (record.tests[t].maxScore > 0) {
            ++marked.count;
            marked.sum += record.tests[t].maxScore;
        }
    }
    return marked;
}

int lowestTotalWeight(const ClassRecord& record) {
    // The result is above 0.3 points per marked test: 5 tests give floor(1.5) + 1 = 2, and 10
    // tests give 3 + 1 = 4.
    return static_cast<int>(std::floor(markedTests(record).count * 0.3)) + 1;
}

std::string newWeightPrompt(const ClassRecord& record, const WeightGroup& group) {
    std::string prompt =
        "Enter a new " + std::string(group.allTests ? TOTAL_WORD : GROUP_WORD) + " weight (";
    if (!isWeightedMode(record))
        return prompt + std::to_string(lowestTotalWeight(record)) + "% - 100%):";
    return prompt + "0% - " + singleText(100.0f - group.rest) + "%):";
}

std::optional<float> weightEntryValue(std::string_view text) {
    // A blank entry must stay distinct from a typed 0: judgeEntry takes a blank as leaving, while
    // 0 is a weight a group can be scaled to.
    if (trimText(text).empty()) return std::nullopt;
    const double value = leadingNumber(text);
    return static_cast<float>(std::floor(value * 10.0 + 0.5) / 10.0);
}

float leastDifference(const WeightGroup& group) {
    const int k = group.count - group.zeroCount;
    return static_cast<float>(std::floor(2.0 * k + 0.5) / 10.0);
}

EntryVerdict judgeEntry(const ClassRecord& record, const WeightGroup& group,
                        std::optional<float> value) {
    if (!isWeightedMode(record)) {
        if (!value) return EntryVerdict::EndCommand;
        if (*value < static_cast<float>(lowestTotalWeight(record)) || *value > 100.0f)
            return EntryVerdict::ErrorTone;
        return EntryVerdict::Scale;
    }
    // Checked before the least difference, since an unchanged value could otherwise come out as
    // TooClose.
    if (!value || *value == group.sum) return EntryVerdict::StartOver;
    if (*value > roundTenth(100.0f - group.rest)) return EntryVerdict::OverHundred;
    // With three tests above 0 summing to 30.5, the least difference is 0.6: 31.0 is TooClose,
    // 31.1 goes on to Scale.
    if (roundTenth(std::fabs(*value - group.sum)) < leastDifference(group))
        return EntryVerdict::TooClose;
    return EntryVerdict::Scale;
}

ScaledWeights scaleGroup(const ClassRecord& record, const WeightGroup& group, float value) {
    ScaledWeights scaled;
    for (int t = 1; t <= record.testCount; ++t)
        scaled.weights[static_cast<std::size_t>(t)] = record.tests[t].weight;
    const float factor = value / group.sum;
    scaled.factorZero = factor == 0.0f;
    float sum = 0.0f;
    for (int t = 1; t <= record.testCount; ++t) {
        float& weight = scaled.weights[static_cast<std::size_t>(t)];
        // Tests outside the group keep the weight copied above, and so do group tests already at
        // 0, which must not count as reduced.
        if (!group.selected[static_cast<std::size_t>(t)] || weight <= 0.0f) continue;
        const float scaledWeight = weight * factor;
        weight = roundTenth(scaledWeight);
        if (weight == 0.0f) ++scaled.reducedToZero;
        sum += weight;
        followLargest(scaled.weights, t, scaled.largest);
    }
    sum = roundTenth(sum);
    // Three tests of 10 raised from 30 to 40 become 13.3 each, 39.9 in all, so the error is -0.1
    // and the first of them ends at 13.4.
    scaled.error = roundTenth(sum - value);
    if (scaled.error != 0.0f && scaled.largest > 0) {
        float& largest = scaled.weights[static_cast<std::size_t>(scaled.largest)];
        if (scaled.error < 0.0f) {
            scaled.correction = Correction::AddToLargest;
            largest = roundTenth(largest - scaled.error);
        } else if (largest >= scaled.error) {
            scaled.correction = Correction::SubtractFromLargest;
            largest = roundTenth(largest - scaled.error);
        } else {
            // Ten tests of 0.5 taken from 5 to 0.6 round to 0.1 each, 1.0 in all; the error of 0.4
            // is more than the largest weight can give up, so the weights stay uncorrected.
            scaled.correction = Correction::Unable;
        }
    }
    scaled.totalWeight = roundTenth(group.rest + value);
    return scaled;
}

ScaledWeights weightsFromMaxima(const ClassRecord& record, float value) {
    ScaledWeights scaled;
    const MarkedTests marked = markedTests(record);
    float sum = 0.0f;
    for (int t = 1; t <= record.testCount; ++t) {
        float& weight = scaled.weights[static_cast<std::size_t>(t)];
        const std::int16_t maxScore = record.tests[t].maxScore;
        if (maxScore <= 0) {
            weight = 0.0f;
            continue;
        }
        const float product = static_cast<float>(maxScore) * value;
        // Three maxima of 10 at value 100 give 33.3 each; the 0.1 missing from their sum of 99.9
        // goes to the first, making it 33.4.
        const double share = static_cast<double>(product) / marked.sum;
        weight = static_cast<float>(std::floor(share * 10.0 + 0.5) / 10.0);
        sum += weight;
        followLargest(scaled.weights, t, scaled.largest);
    }
    // Left unrounded, unlike in scaleGroup: roundTenth below removes a mere float remainder.
    // `correction` stays None, so correctionLines has nothing to say about this step.
    scaled.error = sum - value;
    if (scaled.error != 0.0f && scaled.largest > 0) {
        float& largest = scaled.weights[static_cast<std::size_t>(scaled.largest)];
        largest = roundTenth(largest - scaled.error);
        if (largest < 0.0f) largest = 0.0f;
    }
    // Added up afresh rather than taken from `value`, because stopping the largest weight at 0 can
    // leave the sum above `value`.
    float total = 0.0f;
    for (int t = 1; t <= record.testCount; ++t)
        total += scaled.weights[static_cast<std::size_t>(t)];
    scaled.totalWeight = roundTenth(total);
    return scaled;
}

std::vector<std::string> accuracyLines(const WeightGroup& group) {
    return {"There's not a large enough difference to", "accurately adjust this group of weights.",
            "A difference of at least " + singleText(leastDifference(group)) + "% either way",
            "is required for reasonable accuracy."};
}

std::vector<std::string> cautionLines(const ScaledWeights& scaled) {
    const std::string what =
        scaled.factorZero ? "All weights" : std::to_string(scaled.reducedToZero) + " weight(s)";
    return {what + " will reduce to zero.", "Press Enter to proceed anyway, or Esc to abort."};
}

std::vector<std::string> correctionLines(const ClassRecord& record, const ScaledWeights& scaled) {
    const std::string e = singleText(std::fabs(scaled.error));
    const std::string name =
        scaled.largest > 0 ? trimTrailingBlanks(record.tests[scaled.largest].name) : "";
    const std::vector<std::string> after = {"You may wish to make further adjustments",
                                            "in this group on an individual basis.",
                                            "Press Enter to proceed, or Esc to abort operation."};
    std::vector<std::string> lines;
    switch (scaled.correction) {
        case Correction::None:
            return {};
        case Correction::AddToLargest:
            lines = {"A cumulative rounding error of -" + e + "%",
                     "will be corrected by adding " + e + "% to " + name + "."};
            break;
        case Correction::SubtractFromLargest:
            lines = {"A cumulative rounding error of +" + e + "%",
                     "will be corrected by subtracting " + e + "% from " + name + "."};
            break;
        case Correction::Unable:
            // Returned without the shared closing lines, since those offer Enter to proceed.
            return {"Unable to subtract cumulative rounding error of +" + e + "%,",
                    "because the largest weight in this group is too small. Try a",
                    "slightly different weight or make adjustments individually.",
                    "Press any key to revert to original weights."};
    }
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

void applyGroupWeights(ClassRecord& record, const SetupRecord& setup, const WeightGroup& group,
                       const ScaledWeights& scaled, bool fromMaxima) {
    for (int t = 1; t <= record.testCount; ++t)
        record.tests[t].weight = scaled.weights[static_cast<std::size_t>(t)];
    record.totalWeight = scaled.totalWeight;
    // The slots between the two areas hold no students. With nobody offline the second range is
    // 91..90, that is, empty.
    const int ranges[2][2] = {{1, record.onlineCount},
                              {FIRST_OFFLINE_SLOT, MAX_ONLINE + record.offlineCount}};
    for (const auto& range : ranges) {
        for (int t = 1; t <= record.testCount; ++t)
            if (fromMaxima || group.selected[static_cast<std::size_t>(t)])
                computeWeightedScores(record, t, range[0], range[1]);
        // Averages wait until the changed tests have their new contributions, and the letter
        // grades follow the averages.
        computeStudentAverages(record, range[0], range[1]);
        computeLetterGrades(record, setup, range[0], range[1]);
    }
    record.changesMade = true;
}

}  // namespace svnx
