/*
 * Small rules for the class options, each worked out from its arguments alone. The trend period's
 * key handler is the one that changes something: it moves the draft it is handed, and the step it
 * returns tells the caller whether that draft moved, is final or is to be dropped.
 */
#include "logic/edit/class_options.h"

#include <algorithm>

#include "logic/text/line_edit.h"

namespace svnx {

TrendPeriodStep applyKey(TrendPeriodDraft& draft, TrendPeriodKey key) {
    switch (key) {
        case TrendPeriodKey::Left:
            draft.period = draft.period <= TREND_PERIOD_MIN ? TREND_PERIOD_MAX : draft.period - 1;
            return TrendPeriodStep::Changed;
        case TrendPeriodKey::Right:
            draft.period = draft.period >= TREND_PERIOD_MAX ? TREND_PERIOD_MIN : draft.period + 1;
            return TrendPeriodStep::Changed;
        case TrendPeriodKey::Enter:
            return TrendPeriodStep::Accepted;
        case TrendPeriodKey::Esc:
            return TrendPeriodStep::Cancelled;
        case TrendPeriodKey::Other:
            break;
    }
    return TrendPeriodStep::Ignored;
}

int nextCursorColour(int colour) {
    return (colour + 1) % 8;
}

bool holdsStudentNumbers(std::string_view abbreviation) {
    // The length is tested first, which keeps both index reads in bounds; "S" and "SNo" fail here.
    return abbreviation.size() == 2 && (abbreviation[0] == 'S' || abbreviation[0] == 's') &&
           (abbreviation[1] == 'N' || abbreviation[1] == 'n');
}

bool validCategoryText(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](char c) {
               // Plain char may be signed, and the cast keeps accented letters at 128..255 instead
               // of negative codes.
               const auto code = static_cast<unsigned char>(c);
               return anyCharacter(code);
           });
}

}  // namespace svnx
