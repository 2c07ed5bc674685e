// The interim list picker (see list_picker_port.h).
#include "classfile/list_picker_port.h"

#include <algorithm>

#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {

// Runs a list over toolkit.listItems[1..count], which the caller must have filled: it paints the
// frame, then redraws the rows, reads a key and moves the bar until Enter or Esc. selected is the
// item under the bar and first the item in the top row, both counted from 1. An empty list shows
// blank rows and can only be left with Esc.
ListPick pickListItem(ProgramContext& ctx, int count, const ListPickerArea& area) {
    const int rows = area.bottom - area.top + 1;
    const int right = area.left + area.width - 1;
    // Two borders and a blank on each side of the text take 4 columns, so a width of 20 leaves 16
    // for the item.
    const std::size_t textWidth = static_cast<std::size_t>(area.width - 4);
    const std::uint8_t normal = colourAttr(ctx, area.textFg, area.textBg);
    const std::uint8_t bar = colourAttr(ctx, area.barFg, area.barBg);
    fillRectangle(ctx, area.textBg, area.top - 1, area.left, area.bottom + 1, right);
    ctx.toolkit.messageLines.fill({});
    // The frame: an empty box around the list area.
    const bool wasShowing = ctx.toolkit.boxShowing;
    // The flag is lowered for this call and put back afterwards, so drawing the frame does not
    // change what the caller knows about its own box.
    ctx.toolkit.boxShowing = false;
    messageBox(ctx, area.textFg, area.textBg, BoxMode::Empty, false, area.top - 1, area.left,
               area.bottom + 1, area.width, area.title);
    ctx.toolkit.boxShowing = wasShowing;

    int selected = 1, first = 1;
    for (;;) {
        // Scrolls just far enough to keep the bar in view: with 10 rows, first 1 and selected 15,
        // the lower limit 6 becomes the new first and the bar is in the bottom row.
        first = std::clamp(first, std::max(1, selected - rows + 1), selected);
        for (int r = 0; r < rows; ++r) {
            const int item = first + r;
            const std::string text =
                item <= count ? ctx.toolkit.listItems[static_cast<std::size_t>(item)] : "";
            putText(ctx, area.top + r, area.left + 1, " " + padRight(text, textWidth) + " ",
                    item == selected ? bar : normal);
        }
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter && count > 0) {
            click(ctx);
            return {selected, false};
        }
        if (key.ascii == ascii::Esc) return {0, true};
        // Also keeps the moves below away from an empty list, where Down would set selected to 0.
        if (!key.extended() || count == 0) {
            beep(ctx, false);
            continue;
        }
        switch (key.scan) {
            case scan::Up:
                selected = std::max(1, selected - 1);
                break;
            case scan::Down:
                selected = std::min(count, selected + 1);
                break;
            case scan::PgUp:
                selected = std::max(1, selected - rows);
                // first moves with selected, so the bar keeps its row: with 10 rows, 25 and 21
                // become 15 and 11.
                first = std::max(1, first - rows);
                break;
            case scan::PgDn:
                selected = std::min(count, selected + rows);
                // Stops at the last full page: 25 items in 10 rows give a first of at most 16, and
                // a list shorter than the window stays at 1.
                first = std::min(std::max(1, count - rows + 1), first + rows);
                break;
            case scan::Home:
                selected = 1;
                break;
            case scan::End:
                // Only selected is set; the clamp at the top of the loop brings first along.
                selected = count;
                break;
            default:
                beep(ctx, false);
                break;
        }
    }
}

}  // namespace svnx
