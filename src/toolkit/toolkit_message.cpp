// The message box over the shared message lines.
//
// Modes: 0 draws only the empty box at the given place; 1 prints the lines at the box's
// left column + 3 and leaves the box showing; 2 and more centre the box (top row 23) and the
// lines (the longest line starts at the left column + 3). Mode 2 is the error box: yellow on red,
// it waits for a key (stored in lastKey) and takes itself away again. Every other mode leaves the
// box on the screen, to be taken away by the next box or by the caller restoring page 3.
#include <algorithm>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

constexpr int BOX_PAGE = 3;
constexpr std::uint8_t SHADOW_ATTR = 0x08;  // grey on black

void drawBox(UiContext& ctx, int top, int left, int bottom, int right, std::uint8_t border,
             std::uint8_t inside, std::string_view title) {
    ScreenGrid& grid = drawTarget(ctx);
    auto put = [&](int row, int col, std::uint8_t ch, std::uint8_t attr) {
        if (ScreenGrid::inside(row, col)) grid.at(row, col) = Cell{ch, attr};
    };
    for (int row = top; row <= bottom; ++row) {
        for (int col = left; col <= right; ++col) {
            std::uint8_t ch = ' ';
            std::uint8_t attr = inside;
            const bool edgeRow = row == top || row == bottom;
            const bool edgeCol = col == left || col == right;
            if (edgeRow && edgeCol)
                ch = row == top ? (col == left ? 0xC9 : 0xBB) : (col == left ? 0xC8 : 0xBC);
            else if (edgeRow)
                ch = 0xCD;
            else if (edgeCol)
                ch = 0xBA;
            if (edgeRow || edgeCol) attr = border;
            put(row, col, ch, attr);
        }
    }
    // Shadow: two columns on the right and one row below, darkened.
    for (int row = top + 1; row <= bottom + 1; ++row)
        for (int col = right + 1; col <= right + 2; ++col)
            if (ScreenGrid::inside(row, col)) grid.at(row, col).attr = SHADOW_ATTR;
    for (int col = left + 2; col <= right; ++col)
        if (ScreenGrid::inside(bottom + 1, col)) grid.at(bottom + 1, col).attr = SHADOW_ATTR;
    if (!title.empty()) {
        const std::string text = "[" + std::string(title) + "]";
        const int start = left + (right - left + 1 - static_cast<int>(text.size())) / 2 + 1;
        for (std::size_t i = 0; i < text.size(); ++i)
            put(top, start + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), border);
    }
}

}  // namespace

int centredBoxLineColumn(int longest, int length) {
    return 37 - longest / 2 + 3 + (longest - length) / 2;
}

void setMessage(UiContext& ctx, std::initializer_list<std::string_view> lines) {
    int slot = 1;
    for (std::string_view line : lines)
        if (slot <= MESSAGE_LINES) toolkitState(ctx).messageLines[slot++] = std::string(line);
}

void messageBox(UiContext& ctx, Role fgRole, Role bgRole, BoxMode boxMode, bool withBeep, int top,
                int left, int bottom, int width, std::string_view title) {
    auto& lines = toolkitState(ctx).messageLines;
    const int mode = static_cast<int>(boxMode);
    if (toolkitState(ctx).boxShowing) restoreScreen(ctx, BOX_PAGE);
    saveScreen(ctx, BOX_PAGE);

    if (mode == 2) {
        fgRole = Role::Yellow;
        bgRole = Role::Red;
    }
    int longest = 0;
    for (int i = 1; i <= MESSAGE_LINES; ++i)
        longest = std::max(longest, static_cast<int>(lines[i].size()));
    if (mode >= 1) width = longest + 4;
    if (mode >= 2) {
        left = 37 - longest / 2;
        top = 23;
    }
    if (mode >= 1) {
        bottom = top + 4;
        for (int i = 2; i <= MESSAGE_LINES; ++i)
            if (!lines[i].empty()) bottom += 2;
    }
    // A box drawn empty (mode 0) is `width` columns wide in all; a box with lines has the
    // lines' width plus a margin of two on each side inside its border.
    const int right = mode == 0 ? left + width - 1 : left + width + 1;

    const std::uint8_t fg = toolkitState(ctx).colours[fgRole];
    const std::uint8_t bg = toolkitState(ctx).colours[bgRole];
    const std::uint8_t brightFg = (fg < 8 && fg != 0) ? static_cast<std::uint8_t>(fg + 8) : fg;
    const std::uint8_t inside = static_cast<std::uint8_t>(bg * 16 + fg);
    const std::uint8_t border = static_cast<std::uint8_t>(bg * 16 + brightFg);
    drawBox(ctx, top, left, bottom, right, border, inside, title);

    if (mode >= 1) {
        for (int i = 1, row = top + 2; i <= MESSAGE_LINES; ++i, row += 2) {
            if (lines[i].empty()) break;
            const int length = static_cast<int>(lines[i].size());
            const int col = mode >= 2 ? centredBoxLineColumn(longest, length) : left + 3;
            putText(ctx, row, col, lines[i], inside);
            lines[i].clear();
        }
    }
    for (int i = 1; i <= MESSAGE_LINES; ++i) lines[i].clear();

    // Keys typed before the box appeared are dropped; a key pressed once it shows, even while
    // the beep still sounds (the beep shows the screen first), answers it.
    if (mode == 2) flushKeys(ctx);
    if (withBeep) beep(ctx, false);
    if (mode == 2) {
        const Key key = waitNextKey(ctx);
        toolkitState(ctx).lastKey =
            key.ascii != 0 ? key.ascii : static_cast<std::int16_t>(key.scan);
        restoreScreen(ctx, BOX_PAGE);
        toolkitState(ctx).boxShowing = false;
    } else {
        toolkitState(ctx).boxShowing = true;
    }
}

}  // namespace svnx
