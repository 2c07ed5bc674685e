// A trial rescaling of a test's marks or the class's averages to a new standard deviation and
// average, for display only: nothing adjusted is ever stored in the class record. Standard
// deviations are whole tenths (17.0 is 170), as the statistics keep them.
#pragma once

#include <cstdint>

namespace svnx {

inline constexpr int ADJUST_SD_MIN_TENTHS = 10;   // 1.0
inline constexpr int ADJUST_SD_MAX_TENTHS = 400;  // 40.0
inline constexpr int ADJUST_AVERAGE_MIN = 1;
inline constexpr int ADJUST_AVERAGE_MAX = 99;

// The new SD and average asked for; an SD of 0 means none (the unadjusted marks are shown).
struct Adjustment {
    int sdTenths = 0;
    int average = 0;
    bool active() const { return sdTenths > 0; }
    bool operator==(const Adjustment&) const = default;
};

// The rescaled value of a mark v of 0 or more, with unadjusted mean m and SD S and new SD S'
// and average A: floor(A + (v - m) * S' / S + 0.5), and 0 below 0; worked out exactly in
// whole numbers. No upper limit (it is capped only at the largest 16-bit value). A value
// below 0 (no value) is returned as it is; so is every value while S is not above 0.
std::int16_t adjustedValue(int value, int mean, int sdTenths, const Adjustment& adjustment);

// The raw score of an adjusted percentage on a test, in tenths: adjusted * max / 100 to one
// decimal, halves up; 0 below 0.
int adjustedRawScoreTenths(int adjustedPercent, int maxScore);

// --- The "New SD and Average" dialogue ------------------------------------------------------

enum class AdjustField { Sd, Average };

struct AdjustmentDraft {
    int sdTenths = 170;
    int average = 70;
    AdjustField field = AdjustField::Sd;
    bool operator==(const AdjustmentDraft&) const = default;
};

// What the dialogue remembers for the rest of the program run: the SD accepted last and the
// average chosen last (also when the dialogue was cancelled).
struct AdjustmentMemory {
    int sdTenths = 170;
    int average = 70;
};

enum class AdjustKey { Left, Right, Enter, Esc, Other };

enum class AdjustStep {
    Changed,    // the value of the field shown again
    ToAverage,  // Enter on the SD: the average field is highlighted
    BackToSd,   // Esc on the average: the SD field is highlighted again
    Accepted,   // Enter on the average: both values returned
    Cancelled,  // Esc on the SD: SD 0 returned
    Ignored,
};

AdjustmentDraft startAdjustmentDraft(const AdjustmentMemory& memory);
AdjustStep applyAdjustmentKey(AdjustmentDraft& draft, AdjustKey key);
// The memory after the dialogue ended with the given step (Accepted or Cancelled).
void rememberAdjustment(AdjustmentMemory& memory, const AdjustmentDraft& draft, AdjustStep end);

}  // namespace svnx
