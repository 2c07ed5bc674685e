// The moves of the scrolling list picker: a window of `visible` rows over items 1..count, the
// current item and the first item shown. The bar is always on the row of the current item.
#pragma once

namespace svnx {

enum class PickerMove { Down, Up, Home, End, PageDown, PageUp };

struct PickerState {
    int count = 1;    // n, at least 1
    int visible = 1;  // v, the rows of the list area
    int current = 1;  // c
    int first = 1;    // f

    int barRow() const { return current - first; }  // 0 is the top row of the list area
    bool moreAbove() const { return first > 1; }
    bool moreBelow() const { return first + visible - 1 < count; }
    bool operator==(const PickerState&) const = default;
};

// Applies one move; false when the move does nothing from here.
bool applyPickerMove(PickerState& state, PickerMove move);

}  // namespace svnx
