/*
 * Shows a scrolling list in a box and returns the item chosen from it. The caller fills the
 * toolkit's listItems first, counted from 1. A PickerState holds the first shown and the current
 * item; move keys change it through applyPickerMove, and drawList repaints the rows from it. A
 * choosing key flashes the bar before the result is returned, while Esc returns at once as
 * cancelled. Neither way out takes the box away.
 */
#include "toolkit/list_picker.h"
#include "toolkit/toolkit_access.h"

#include <array>
#include <optional>

#include "logic/reports/list_picker.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Each flash waits twice, so a choice takes 2 * (2 + 2) = 8 ticks before the picker returns.
constexpr int FLASH_TICKS = 2;
constexpr int FLASHES = 2;
// Alt-D chooses only in a picker of exactly this width; in others it is passed over.
constexpr int ALT_D_WIDTH = 68;
constexpr std::int16_t ALT_D_LAST_KEY = 32;
constexpr std::string_view MORE_ABOVE = "\x18 More \x18";
constexpr std::string_view MORE_BELOW = "\x19 More \x19";
// As long as the two marks, eight characters, so that drawing it wipes a mark completely.
constexpr std::string_view NO_MORE = "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD";
// The colours a row takes when the teacher marks it with Alt-D.
constexpr Role MARK_FG = Role::Yellow, MARK_BG = Role::Red;

constexpr KeyBinding<PickerMove> MOVE_KEYS[] = {
    {{0, scan::Down}, PickerMove::Down},     {{0, scan::Right}, PickerMove::Down},
    {{0, scan::Up}, PickerMove::Up},         {{0, scan::Left}, PickerMove::Up},
    {{0, scan::Home}, PickerMove::Home},     {{0, scan::End}, PickerMove::End},
    {{0, scan::PgDn}, PickerMove::PageDown}, {{0, scan::PgUp}, PickerMove::PageUp},
};

std::optional<PickerMove> moveFor(Key key) {
    return KeyMap(MOVE_KEYS).find(key);
}

// Changes only the colours and leaves the characters, so a row can be recoloured without its text.
// Cells outside the grid are skipped.
void colourRow(UiContext& ctx, int row, const PickerOptions& o, std::uint8_t attr) {
    ScreenGrid& grid = drawTarget(ctx);
    for (int col = o.left; col <= o.left + o.width - 1; ++col)
        if (ScreenGrid::inside(row, col)) grid.at(row, col).attr = attr;
}

void drawList(UiContext& ctx, const PickerState& s, const PickerOptions& o,
              std::uint8_t borderAttr) {
    const std::uint8_t text = colourAttr(ctx, o.textFg, o.textBg);
    // Without the lower bound of 0, a width under 2 would become a huge unsigned length.
    const std::size_t inner = static_cast<std::size_t>(std::max(o.width - 2, 0));
    for (int row = o.top; row <= o.bottom; ++row) {
        // With the list scrolled to item 5 and its top at row 10, row 12 shows item 7. Rows past
        // the last item are filled with blanks, which clears what stood there.
        const int item = s.first + (row - o.top);
        const std::string& itemText =
            item <= s.count ? toolkitState(ctx).listItems[static_cast<std::size_t>(item)] : "";
        putText(ctx, row, o.left + 1, padRight(itemText, inner), text);
        colourRow(ctx, row, o, text);
        // The border cells of the row keep the border colour.
        drawTarget(ctx).at(row, o.left).attr = borderAttr;
        drawTarget(ctx).at(row, o.left + o.width - 1).attr = borderAttr;
    }
    // Centres the eight characters: left 10 and width 40 give column 26. A title of 20 characters
    // ends in column 33 with its brackets, so titleEnd is 34 and the top mark moves to column 35.
    const int markCol = o.left + o.width / 2 - 4;
    // A long title keeps the top mark to its right.
    const int titleEnd = o.title.empty() ? 0 : o.left + 2 + static_cast<int>(o.title.size()) + 2;
    putText(ctx, o.top - 1, std::max(markCol, titleEnd + 1), s.moreAbove() ? MORE_ABOVE : NO_MORE,
            borderAttr);
    putText(ctx, o.bottom + 1, markCol, s.moreBelow() ? MORE_BELOW : NO_MORE, borderAttr);
    // The bar comes last because the loop gives every row the plain text colour. It also covers
    // the row's two border cells.
    colourRow(ctx, o.top + s.barRow(), o, colourAttr(ctx, o.barFg, o.barBg));
}

}  // namespace

PickerResult pickFromList(UiContext& ctx, int count, const PickerOptions& o) {
    messageBox(ctx, o.textFg, o.textBg, BoxMode::Empty, false, o.top - 1, o.left, o.bottom + 1,
               o.width, "");
    // The border colour of the box: its top-left corner.
    const std::uint8_t borderAttr = drawTarget(ctx).at(o.top - 1, o.left).attr;
    if (!o.title.empty()) {
        const std::string text = "[" + o.title + "]";
        // At the left of the top border, clear of the "More" mark in its middle.
        const int col = o.left + 2;
        // The upper four bits of an attribute are its background, so the title keeps the border's
        // background and changes only the foreground.
        putText(ctx, o.top - 1, col, text,
                static_cast<std::uint8_t>((borderAttr & 0xF0) |
                                          toolkitState(ctx).colours[o.titleColour]));
    }
    // A count of 0 is raised to 1 so that the bar has a row to stand on; Enter then returns item
    // 1.
    PickerState state{std::max(count, 1), o.bottom - o.top + 1, 1, 1};
    drawList(ctx, state, o, borderAttr);

    PickerResult result;
    for (;;) {
        const Key key = readKey(ctx, false);
        if (const std::optional<PickerMove> move = moveFor(key)) {
            // A move that changes nothing, reported by applyPickerMove as false, needs no repaint.
            if (applyPickerMove(state, *move)) drawList(ctx, state, o, borderAttr);
            continue;
        }
        // Alt-D is not taken on the first item.
        const bool altD =
            key.ascii == 0 && key.scan == scan::AltD && o.width == ALT_D_WIDTH && state.current > 1;
        if (key.ascii == ascii::Esc) {
            click(ctx);
            result.cancelled = true;
            return result;
        }
        // This tests the caller's real count, not the raised one in the state, so the extra key
        // cannot choose from an empty list.
        const bool otherKey =
            o.alsoChosenBy != 0 && key.ascii == 0 && key.scan == o.alsoChosenBy && count > 0;
        if (key.ascii != ascii::Enter && !altD && !otherKey) continue;
        click(ctx);
        result.byOtherKey = otherKey;
        // The result has no field set for Alt-D, so the replaced lastKey is what tells it from
        // Enter.
        if (altD) toolkitState(ctx).lastKey = ALT_D_LAST_KEY;
        const int barRow = o.top + state.barRow();
        const std::uint8_t bar = colourAttr(ctx, o.barFg, o.barBg);
        const std::uint8_t reversed = colourAttr(ctx, o.barBg, o.barFg);
        // Each round ends in the bar's own colours, so the chosen row stays highlighted unless
        // Alt-D then marks it.
        for (int flash = 0; flash < FLASHES; ++flash) {
            colourRow(ctx, barRow, o, reversed);
            delayTicks(ctx, FLASH_TICKS);
            colourRow(ctx, barRow, o, bar);
            delayTicks(ctx, FLASH_TICKS);
        }
        if (altD) colourRow(ctx, barRow, o, colourAttr(ctx, MARK_FG, MARK_BG));
        result.item = state.current;
        return result;
    }
}

}  // namespace svnx
