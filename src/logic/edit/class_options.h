// Rules of the class options: the trend period's arrow keys, the cursor colour step and the
// category that holds student numbers.
#pragma once

#include <string_view>

namespace svnx {

inline constexpr int TREND_PERIOD_MIN = 1;
inline constexpr int TREND_PERIOD_MAX = 89;

enum class TrendPeriodKey { Left, Right, Enter, Esc, Other };
enum class TrendPeriodStep {
    Changed,    // the period shown moved
    Accepted,   // Enter: keep what is shown
    Cancelled,  // Esc: the period stays as it was
    Ignored,
};

struct TrendPeriodDraft {
    int period = 3;
};
// Left takes one off (1 goes to 89), Right adds one (89 goes to 1).
TrendPeriodStep applyKey(TrendPeriodDraft& draft, TrendPeriodKey key);

// The next Edit cursor colour: 0..7, 7 wrapping to 0.
int nextCursorColour(int colour);

// A category whose abbreviation is "SN" in any mix of cases holds student numbers.
bool holdsStudentNumbers(std::string_view abbreviation);

// A category text as the dialogue accepts it: 1..maxLength text characters.
bool validCategoryText(std::string_view text, std::size_t maxLength);

}  // namespace svnx
