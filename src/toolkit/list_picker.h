// The scrolling list picker: a framed window over the list buffer's items 1..count with a
// highlight bar, paging keys and "More" marks above and below.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui_context.h"

namespace svnx {

struct PickerOptions {
    int top = 0;  // the list area: items occupy rows top..bottom; the border runs around them
    int left = 0;
    int bottom = 0;
    int width = 0;  // window width, borders included
    Role textFg = Role::Black, textBg = Role::Cyan;
    Role barFg = Role::BrightWhite, barBg = Role::Blue;
    Role titleColour = Role::Yellow;
    std::string title;              // empty: no title
    std::uint8_t alsoChosenBy = 0;  // an extended key (scan code) that chooses like Enter
};

struct PickerResult {
    int item = 0;             // the chosen item (Enter or Alt-D)
    bool cancelled = false;   // ended with Esc
    bool byOtherKey = false;  // chosen with the options' alsoChosenBy key
};

// Starts on item 1. Ends with Enter (the bar flashes), with Alt-D in a 68-column picker away
// from item 1 (lastKey becomes 32), or with Esc. The window stays on the screen for the caller
// to remove (restoring page 3).
PickerResult pickFromList(UiContext& ctx, int count, const PickerOptions& options);

}  // namespace svnx
