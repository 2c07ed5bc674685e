// Drawing: colours, the print position, screen pages, windows, the frame and the title.
#include <algorithm>

#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

// Turns text, blanks and box characters into character-and-attribute cells. Cell drawing goes
// through drawTarget, so one call can fill the visible screen or a stored page; the cursor,
// saveScreen and restoreScreen work on the console's own screen whatever target is selected. print
// takes its place and colour from the toolkit state, so locate and setColour or setAttr come
// before it. Rows and columns count from 1. Nothing here presents the console: a change shows once
// a waiting or polling call does so.
constexpr std::uint8_t BOX_DOUBLE_H = 0xCD, BOX_DOUBLE_V = 0xBA, BOX_DOUBLE_TL = 0xC9,
                       BOX_DOUBLE_TR = 0xBB, BOX_DOUBLE_BL = 0xC8, BOX_DOUBLE_BR = 0xBC;
constexpr std::uint8_t BULLET = 16;

// Cells outside the grid are dropped, so text or rectangles that run over an edge are clipped
// there and do not wrap to the next row.
void putCell(ScreenGrid& grid, int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (ScreenGrid::inside(row, col)) grid.at(row, col) = Cell{ch, attr};
}

}  // namespace

std::uint8_t colourAttr(const UiContext& ctx, Role fg, Role bg) {
    return toolkitState(ctx).colours.attr(fg, bg);
}

std::uint8_t cursorAttr(const UiContext& ctx) {
    // The mask keeps the role within 0..7 whatever number is stored: 9, for example, gives role 1.
    const auto cursor = static_cast<Role>(ctx.cursorColour & 7);
    return toolkitState(ctx).colours.attr(Role::BrightWhite, cursor);
}

namespace {

// A page of the screen, made blank when first used.
ScreenGrid& pageGrid(UiContext& ctx, int number) {
    // The number is used as an index unchecked; callers make sure it is 1..SCREEN_PAGES.
    std::unique_ptr<ScreenGrid>& grid = toolkitState(ctx).pages[static_cast<std::size_t>(number)];
    if (!grid) grid = std::make_unique<ScreenGrid>();
    return *grid;
}

}  // namespace

ScreenGrid& drawTarget(UiContext& ctx) {
    const int target = toolkitState(ctx).drawTarget;
    if (target >= 1 && target <= SCREEN_PAGES) return pageGrid(ctx, target);
    return ctx.console().screen();
}

void selectDrawTarget(UiContext& ctx, int page) {
    // A page number out of range selects the visible screen, the same as 0.
    toolkitState(ctx).drawTarget = (page >= 1 && page <= SCREEN_PAGES) ? page : 0;
}

void setColour(UiContext& ctx, Role fg, Role bg) {
    toolkitState(ctx).textAttr = colourAttr(ctx, fg, bg);
}
void setAttr(UiContext& ctx, std::uint8_t attr) {
    toolkitState(ctx).textAttr = attr;
}

void locate(UiContext& ctx, int row, int col) {
    // The print position keeps the values as given, while the hardware cursor is clamped to the
    // screen. Five characters printed at column 78 show three, in columns 78..80, and leave
    // printCol at 83 with the cursor at 80.
    toolkitState(ctx).printRow = row;
    toolkitState(ctx).printCol = col;
    ScreenGrid& screen = ctx.console().screen();
    screen.cursorRow = std::clamp(row, 1, SCREEN_ROWS);
    screen.cursorCol = std::clamp(col, 1, SCREEN_COLS);
}

void showCursor(UiContext& ctx, bool visible, CursorShape shape) {
    ScreenGrid& screen = ctx.console().screen();
    screen.cursorVisible = visible;
    screen.cursorShape = shape;
}

void putText(UiContext& ctx, int row, int col, std::string_view text, std::uint8_t attr) {
    ScreenGrid& grid = drawTarget(ctx);
    for (std::size_t i = 0; i < text.size(); ++i)
        putCell(grid, row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), attr);
}

void print(UiContext& ctx, std::string_view text) {
    // The text goes to the draw target, but the locate that follows moves the console's cursor
    // even when that target is a page.
    putText(ctx, toolkitState(ctx).printRow, toolkitState(ctx).printCol, text,
            toolkitState(ctx).textAttr);
    locate(ctx, toolkitState(ctx).printRow,
           toolkitState(ctx).printCol + static_cast<int>(text.size()));
}

void printAt(UiContext& ctx, int row, int col, std::string_view text) {
    locate(ctx, row, col);
    print(ctx, text);
}

void clearScreen(UiContext& ctx, std::uint8_t attr) {
    ScreenGrid& grid = drawTarget(ctx);
    grid.cells.fill(Cell{' ', attr});
    locate(ctx, 1, 1);
    toolkitState(ctx).lastClockMinute = -1;  // the clock is drawn again at the next key wait
}

void saveScreen(UiContext& ctx, int page) {
    if (page < 1 || page > SCREEN_PAGES) return;
    pageGrid(ctx, page) = ctx.console().screen();
}

void restoreScreen(UiContext& ctx, int page) {
    if (page < 1 || page > SCREEN_PAGES) return;
    ScreenGrid& screen = ctx.console().screen();
    // The page brings back the cells; the cursor stays as the program has it now.
    screen.cells = pageGrid(ctx, page).cells;
}

void clearWindow(UiContext& ctx, int top, int left, int bottom, int right, int lines,
                 Role background) {
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t blank = colourAttr(ctx, Role::White, background);
    const int height = bottom - top + 1;
    for (int row = top; row <= bottom; ++row) {
        const int from = row + lines;
        for (int col = left; col <= right; ++col) {
            if (!ScreenGrid::inside(row, col)) continue;
            if (lines > 0 && lines < height && from <= bottom)
                grid.at(row, col) = grid.at(from, col);
            else
                grid.at(row, col) = Cell{' ', blank};
        }
    }
}

void fillRectangle(UiContext& ctx, Role background, int top, int left, int bottom, int right) {
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t attr = colourAttr(ctx, Role::White, background);
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) putCell(grid, row, col, ' ', attr);
}

void drawScreenFrame(UiContext& ctx, int style, Role colour) {
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t attr = colourAttr(ctx, colour, Role::Blue);
    // Style 4 sets three edge cells and leaves the rest of the frame and the clock as they are.
    // The other styles build on each other: 1 draws the top edge, 2 adds the bottom edge, 3 adds
    // the sides.
    if (style == 4) {
        putCell(grid, 4, 1, BOX_DOUBLE_V, attr);
        putCell(grid, 4, SCREEN_COLS, BOX_DOUBLE_V, attr);
        putCell(grid, SCREEN_ROWS, 41, BOX_DOUBLE_H, attr);
        return;
    }
    // The top edge covers the clock; it is drawn again at the next key wait.
    toolkitState(ctx).lastClockMinute = -1;
    putCell(grid, 1, 1, BOX_DOUBLE_TL, attr);
    for (int col = 2; col < SCREEN_COLS; ++col) putCell(grid, 1, col, BOX_DOUBLE_H, attr);
    putCell(grid, 1, SCREEN_COLS, BOX_DOUBLE_TR, attr);
    if (style >= 2) {
        putCell(grid, SCREEN_ROWS, 1, BOX_DOUBLE_BL, attr);
        for (int col = 2; col < SCREEN_COLS; ++col)
            putCell(grid, SCREEN_ROWS, col, BOX_DOUBLE_H, attr);
        putCell(grid, SCREEN_ROWS, SCREEN_COLS, BOX_DOUBLE_BR, attr);
    }
    if (style >= 3) {
        // The corners belong to the top and bottom edges, so the sides run from row 2 to the row
        // above the last.
        for (int row = 2; row < SCREEN_ROWS; ++row) {
            putCell(grid, row, 1, BOX_DOUBLE_V, attr);
            putCell(grid, row, SCREEN_COLS, BOX_DOUBLE_V, attr);
        }
    }
}

void drawTitle(UiContext& ctx, std::string_view title, Role colour) {
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t frameAttr = colourAttr(ctx, colour, Role::Blue);
    // Columns 9..67 become plain edge again first, so a shorter title leaves nothing of a longer
    // one before it. The stretch ends before the clock, which starts at column 71.
    for (int col = 9; col < 9 + 59; ++col) putCell(grid, 1, col, BOX_DOUBLE_H, frameAttr);
    std::string text(title);
    // A title that begins with a blank brings its own spacing and is used as it stands. Others get
    // two blanks on each side: "Setup" grows to 9 characters, starts at 40 - 4 = 36 and ends in
    // column 44.
    if (text.empty() || text.front() != ' ') text = "  " + text + "  ";
    const int start = 40 - static_cast<int>(text.size()) / 2;
    putText(ctx, 1, start, text, frameAttr);
}

void clearWorkArea(UiContext& ctx) {
    clearWindow(ctx, 2, 2, SCREEN_ROWS - 1, SCREEN_COLS - 1, 0, Role::Blue);
}

void drawScreenHeading(UiContext& ctx, const ScreenHeading& heading) {
    // The order matters: the frame's top edge would overwrite a title drawn before it. The colour
    // set last stays in force, so the caller goes on printing in white on blue.
    clearWorkArea(ctx);
    if (heading.frame) drawScreenFrame(ctx, 3, Role::White);
    drawTitle(ctx, heading.title, heading.titleColour);
    setColour(ctx, Role::White, Role::Blue);
    if (heading.lines.empty()) return;
    locate(ctx, 3, heading.bulletCol);
    printBullet(ctx);
    print(ctx, heading.lines.front());
    // The bullet and its blank take two columns, so the further lines start two columns in and
    // align with the first line's text. With bulletCol 3, all text starts in column 5.
    for (std::size_t i = 1; i < heading.lines.size(); ++i)
        printAt(ctx, 3 + static_cast<int>(i), heading.bulletCol + 2, heading.lines[i]);
}

void printBullet(UiContext& ctx) {
    // The attribute is put back before the blank is printed, so the caller's colour survives and
    // only the bullet itself is highlighted.
    const std::uint8_t saved = toolkitState(ctx).textAttr;
    // The bullet takes the highlight colour on the current background.
    setAttr(ctx,
            static_cast<std::uint8_t>((saved & 0xF0) | toolkitState(ctx).colours[Role::Yellow]));
    print(ctx, std::string{static_cast<char>(BULLET)});
    setAttr(ctx, saved);
    print(ctx, " ");
}

CellPosition listCellPosition(int entry) {
    // Entries fill two columns of 45 rows: entry 1 is at row 5, column 3, entry 45 at row 49, and
    // entry 46 at row 5 again, column 42. Nothing is checked here, so callers keep entries within
    // 1..90 to stay above the bottom edge.
    if (entry <= 45) return {4 + entry, 3};
    return {4 + (entry - 45), 42};
}

}  // namespace svnx
