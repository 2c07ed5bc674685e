/*
 * Moves the current item and the window together, so that from a valid state the current item
 * stays among the rows shown.
 */
#include "logic/reports/list_picker.h"

#include <algorithm>

namespace svnx {

bool applyPickerMove(PickerState& s, PickerMove move) {
    const int v = s.visible;
    switch (move) {
        case PickerMove::Down:
            if (s.current >= s.count) return false;
            ++s.current;
            // With 5 rows from item 1, stepping from 5 to 6 moves the window to start at 2.
            if (s.current - s.first >= v) ++s.first;
            return true;
        case PickerMove::Up:
            if (s.current <= 1) return false;
            --s.current;
            if (s.current < s.first) --s.first;
            return true;
        case PickerMove::Home:
            if (s.first == 1 && s.current == 1) return false;
            s.first = s.current = 1;
            return true;
        case PickerMove::End:
            if (s.current == s.count && s.first + v - 1 >= s.count) return false;
            s.first = s.count < v ? 1 : s.count - v + 1;
            s.current = s.count;
            return true;
        case PickerMove::PageDown:
            if (!s.moreBelow()) return false;
            // The last page is kept full: with 12 items and 5 rows, paging from first 6 gives 8,
            // not 11, and item 12 becomes current.
            s.first = std::min(s.first + v, s.count - v + 1);
            s.current = s.first + v - 1;
            return true;
        case PickerMove::PageUp:
            if (!s.moreAbove()) return false;
            s.first = std::max(s.first - v, 1);
            s.current = s.first;
            return true;
    }
    return false;
}

}  // namespace svnx
