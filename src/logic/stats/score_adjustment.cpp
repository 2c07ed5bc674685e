/*
 * Rescales marks to a new mean and spread in whole-number arithmetic, and runs the two-field
 * dialogue in which the new values are picked. A draft starts from the memory, is changed one key
 * at a time, and goes to rememberAdjustment with the step that ended it. Accepted and Cancelled
 * end the dialogue; after the other steps the draft stays open.
 */
#include "logic/stats/score_adjustment.h"

#include <algorithm>
#include <limits>

#include "logic/text/decimal_text.h"

namespace svnx {

std::int16_t adjustedValue(int value, int mean, int sdTenths, const Adjustment& adjustment) {
    if (value < 0 || sdTenths <= 0) return static_cast<std::int16_t>(value);
    // A + (v - m) * S'/S with both SDs in tenths: (A * S + (v - m) * S') / S, halves up.
    const std::int64_t numerator = static_cast<std::int64_t>(adjustment.average) * sdTenths +
                                   static_cast<std::int64_t>(value - mean) * adjustment.sdTenths;
    // Value 80 with mean 60, SD 150, new SD 100 and average 70 gives (70 * 150 + 20 * 100) / 150 =
    // 83.3, so 83.
    const std::int64_t adjusted = roundedQuotient(numerator, sdTenths);
    // The clamp must come before the narrowing cast, or a large result could turn negative and
    // read as no value.
    return static_cast<std::int16_t>(
        std::clamp<std::int64_t>(adjusted, 0, std::numeric_limits<std::int16_t>::max()));
}

// 83 percent of 45 is 3735 / 10 = 373.5, which rounds up to 374 tenths.
int adjustedRawScoreTenths(int adjustedPercent, int maxScore) {
    // adjusted * max * 10 / 100 tenths.
    const std::int64_t tenths =
        roundedQuotient(static_cast<std::int64_t>(adjustedPercent) * maxScore, 10);
    return tenths < 0 ? 0 : static_cast<int>(tenths);
}

// The field keeps its default, so the dialogue opens on the SD.
AdjustmentDraft startAdjustmentDraft(const AdjustmentMemory& memory) {
    AdjustmentDraft draft;
    draft.sdTenths = memory.sdTenths;
    draft.average = memory.average;
    return draft;
}

AdjustStep applyAdjustmentKey(AdjustmentDraft& draft, AdjustKey key) {
    const bool onSd = draft.field == AdjustField::Sd;
    switch (key) {
        // Both fields wrap round: an SD of 400 steps on to 10, an average of 99 to 1.
        case AdjustKey::Right:
            if (onSd) {
                ++draft.sdTenths;
                if (draft.sdTenths > ADJUST_SD_MAX_TENTHS) draft.sdTenths = ADJUST_SD_MIN_TENTHS;
            } else {
                draft.average =
                    draft.average >= ADJUST_AVERAGE_MAX ? ADJUST_AVERAGE_MIN : draft.average + 1;
            }
            return AdjustStep::Changed;
        case AdjustKey::Left:
            if (onSd) {
                --draft.sdTenths;
                if (draft.sdTenths < ADJUST_SD_MIN_TENTHS) draft.sdTenths = ADJUST_SD_MAX_TENTHS;
            } else {
                draft.average =
                    draft.average <= ADJUST_AVERAGE_MIN ? ADJUST_AVERAGE_MAX : draft.average - 1;
            }
            return AdjustStep::Changed;
        case AdjustKey::Enter:
            if (onSd) {
                draft.field = AdjustField::Average;
                return AdjustStep::ToAverage;
            }
            return AdjustStep::Accepted;
        case AdjustKey::Esc:
            if (onSd) return AdjustStep::Cancelled;
            draft.field = AdjustField::Sd;
            return AdjustStep::BackToSd;
        case AdjustKey::Other:
            break;
    }
    return AdjustStep::Ignored;
}

void rememberAdjustment(AdjustmentMemory& memory, const AdjustmentDraft& draft, AdjustStep end) {
    // Enter, Esc, Esc therefore keeps a changed average but drops a changed SD.
    if (end == AdjustStep::Accepted) memory.sdTenths = draft.sdTenths;
    if (end == AdjustStep::Accepted || end == AdjustStep::Cancelled) memory.average = draft.average;
}

}  // namespace svnx
