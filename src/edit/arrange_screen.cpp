/*
 * Reorders the online students by an item chosen from a picker and, for some items, shows the
 * values they were arranged by over the Test screen until Esc. The picked number serves both as
 * index into the picker's texts and as the ArrangeItem. arrangeStudents returns keys that the
 * overlay matches to list positions, so they are drawn only after the list has been redrawn in its
 * new order. The screen is saved between that redraw and the overlay, and restored from the same
 * page. ctx.arrange keeps the last choice and the random generator's state from one call to the
 * next.
 */
#include "edit/arrange_screen.h"

#include <string>
#include <vector>

#include "edit/edit_painter.h"
#include "edit/edit_session.h"
#include "logic/edit/arrange.h"
#include "logic/text/text_helpers.h"
#include "services/print_channel.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The picker's box and items.
constexpr int PICKER_TOP = 16, PICKER_LEFT = 26, PICKER_BOTTOM = 33, PICKER_WIDTH = 27;
constexpr int PICKER_FIRST_ROW = 17, PICKER_TEXT_COL = 33;
// saveScreen and restoreScreen must both use this page, or Esc would bring back some other screen.
constexpr int OVERLAY_PAGE = 4;
constexpr std::string_view OVERLAY_TITLE = "[Alt-F prints to file, Esc to clear]";

// The random order's generator (splitmix64), seeded once from the time of day.
double nextUnit(ProgramContext& ctx) {
    ArrangeMemory& memory = ctx.arrange;
    if (!memory.seeded) {
        const DateTime now = ctx.clock().now();
        // Hundredths of a second since midnight: 14:30:15.50 gives 52215 * 100 + 50 = 5221550.
        memory.randomState = static_cast<std::uint64_t>(
            ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
        memory.seeded = true;
    }
    // The stored state only moves on by a fixed step, wrapping at 64 bits; the mixing below works
    // on the copy in z and must not be written back.
    std::uint64_t z = (memory.randomState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is
    // at least 0 and always below 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ULL << 53);
}

// The list columns an overlay clears, per half (offsets from the base column).
struct ClearedColumns {
    // Both ends are included.
    int first, last;
};
ClearedColumns clearedColumns(ArrangeItem item) {
    switch (item) {
        case ArrangeItem::Average:
        case ArrangeItem::TotalNoScores:
        case ArrangeItem::NoScoresWithoutExcused:
            return {24, 32};
        case ArrangeItem::TestResults:
            return {34, 36};
        default:
            return {24, 36};
    }
}

void centredAt40(ProgramContext& ctx, int row, const std::string& text, std::uint8_t attr) {
    // A text of 10 characters starts at column 35 and fills 35 to 44.
    putText(ctx, row, 40 - static_cast<int>(text.size()) / 2, text, attr);
}

// Where the three counts are shown, the one arranged by comes first and the other two follow.
// Items that reach the default case get no heading.
void columnHeadings(ProgramContext& ctx, ArrangeItem item, std::uint8_t attr) {
    std::string heading;
    int offset = 0;
    switch (item) {
        case ArrangeItem::Absences:
            heading = "AB  UA  LA";
            offset = 25;
            break;
        case ArrangeItem::Unauthorised:
            heading = "UA  LA  AB";
            offset = 25;
            break;
        case ArrangeItem::Lates:
            heading = "LA  AB  UA";
            offset = 25;
            break;
        case ArrangeItem::TotalNoScores:
            heading = "   NS  AB  UA SAvg";
            offset = 20;
            break;
        case ArrangeItem::NoScoresWithoutExcused:
            heading = "NS-EX  AB  UA SAvg";
            offset = 20;
            break;
        case ArrangeItem::TestResults:
            heading = " TLG";
            offset = 33;
            break;
        default:
            return;
    }
    // Both halves of the list use the same offset from their own base column.
    putText(ctx, 3, LEFT_BASE + offset, heading, attr);
    putText(ctx, 3, RIGHT_BASE + offset, heading, attr);
}

void drawValuesOverlay(ProgramContext& ctx, ArrangeItem item, const std::string& itemText,
                       const std::vector<std::string>& values) {
    const std::uint8_t yellow = colourAttr(ctx, Role::Yellow, Role::Blue);
    // For TestResults only row 2 is cleared, so what stands on row 3 stays apart from the headings
    // written there.
    clearWindow(ctx, 2, 2, item == ArrangeItem::TestResults ? 2 : 3, 79, 0, Role::Blue);
    const ClearedColumns cleared = clearedColumns(item);
    clearWindow(ctx, LIST_FIRST_ROW, LEFT_BASE + cleared.first, LIST_LAST_ROW,
                LEFT_BASE + cleared.last, 0, Role::Blue);
    // The right half's lines reach one column further, to the frame.
    clearWindow(ctx, LIST_FIRST_ROW, RIGHT_BASE + cleared.first, LIST_LAST_ROW,
                RIGHT_BASE + cleared.last + 1, 0, Role::Blue);
    std::string title = "Arranged By " + itemText;
    if (item == ArrangeItem::TestResults) title += " (Test Letter Grade)";
    if (item == ArrangeItem::Average) title += " (Letter Grade)";
    const int i = static_cast<int>(item);
    // Items up to number 4 have their title on row 3; the later ones move it to row 2, above the
    // row where columnHeadings writes.
    centredAt40(ctx, i <= 4 ? 3 : 2, title, yellow);
    columnHeadings(ctx, item, yellow);
    int offset = 23;
    if (item == ArrangeItem::TestResults) offset = 32;
    if (item == ArrangeItem::TotalNoScores || item == ArrangeItem::NoScoresWithoutExcused)
        offset = 22;
    const std::uint8_t value = editCursorAttr(ctx);
    // Element 0 is not shown, because list positions count from 1. The size is made an int before
    // the subtraction, so an empty vector gives -1 and the loop does not run.
    for (int s = static_cast<int>(values.size()) - 1; s >= 1; --s) {
        const CellPosition at = listCellPosition(s);
        putText(ctx, at.row, at.col + offset, values[static_cast<std::size_t>(s)], value);
    }
}

void drawTrendOverlay(ProgramContext& ctx, const ClassRecord& record, int currentTest, int period,
                      const std::vector<int>& keys) {
    const std::uint8_t yellow = colourAttr(ctx, Role::Yellow, Role::Blue);
    const std::uint8_t white = colourAttr(ctx, Role::White, Role::Blue);
    clearWindow(ctx, 2, 36, 2, 79, 0, Role::Blue);
    putText(ctx, 2, 30, "Trend period:", yellow);
    // Relies on currentTest - period being a valid test index. With test 8 and a period of 3, the
    // line names tests 5 and 8.
    const std::string text = " " + trimTrailingBlanks(record.tests[currentTest - period].name) +
                             " to " + trimTrailingBlanks(record.tests[currentTest].name) +
                             " (previous " + std::to_string(period) + " tests)";
    putText(ctx, 2, 43, text, white);
    putText(ctx, 3, 23, "Trend(%)", yellow);
    putText(ctx, 3, 62, "Trend(%)", yellow);
    for (int s = static_cast<int>(keys.size()) - 1; s >= 1; --s) {
        const int key = keys[static_cast<std::size_t>(s)];
        const CellPosition at = listCellPosition(s);
        std::uint8_t attr = white;
        // Rises are shown on green and falls on red, while zero keeps the plain white on blue.
        if (key > 0) attr = colourAttr(ctx, Role::BrightWhite, Role::Green);
        if (key < 0) attr = colourAttr(ctx, Role::BrightWhite, Role::Red);
        // std::to_string writes a minus sign but no plus, so the plus is added here: 5 becomes
        // "+5" and is padded to 4 columns.
        const std::string shown = key > 0 ? "+" + std::to_string(key) : std::to_string(key);
        putText(ctx, at.row, at.col + 24, padLeft(shown, 4), attr);
    }
}

// The overlay waits: Alt-F prints the screen to a file, Esc puts the Test screen back.
void waitOnOverlay(ProgramContext& ctx) {
    for (;;) {
        const Key key = readKey(ctx, false);
        // Alt-F arrives as a scan code with a zero character, so both parts are tested.
        if (key.ascii == 0 && key.scan == scan::AltF) {
            printScreenToFile(ctx);
            continue;
        }
        if (key.ascii == ascii::Esc) break;
    }
    // Brings back the page that arrangeStudentsKey saved before it drew the overlay.
    restoreScreen(ctx, OVERLAY_PAGE);
    click(ctx);
}

}  // namespace

void arrangeStudentsKey(EditSession& s) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    // With fewer than two students there is no order to change.
    if (record.onlineCount < 2) return;
    // The rest of the work is drawn on the Test screen, so the Student screen is left first.
    if (s.navigation().screen == EditScreen::Student) s.apply(NavKey::Zoom);
    // Drawn with false here and with true again on both ways out below; a new early return must do
    // the same.
    drawCursor(ctx, s.navigation(), EditScreen::Test, false);

    // Built once, so the picker's texts, the arranging and the overlay all refer to the same test
    // and trend period.
    const ArrangeSettings settings{s.navigation().currentTest, ctx.setup.trendPeriod,
                                   ctx.setup.category1Title, ctx.setup.category2Title};
    const auto texts = arrangePickerTexts(record, settings);
    int choice = 0;
    {
        messageBox(ctx, Role::Red, Role::Black, BoxMode::Empty, false, PICKER_TOP, PICKER_LEFT,
                   PICKER_BOTTOM, PICKER_WIDTH, "Arrange By");
        const BoxOnScreen box(ctx);
        // Element 0 is not a choice. Leaving it out makes item n of the menu correspond to
        // texts[n].
        std::vector<std::string> items(texts.begin() + 1, texts.end());
        setListItems(ctx, items);
        MenuOptions menu;
        // A remembered choice below 1 counts as 1, so the mode is at least 2; a last choice of 5
        // gives 6.
        menu.mode = std::max(ctx.arrange.lastChoice, 1) + 1;
        menu.firstRow = PICKER_FIRST_ROW;
        menu.textColumn = PICKER_TEXT_COL;
        menu.textFg = Role::Red;
        menu.textBg = Role::Black;
        menu.highlightFg = Role::Black;
        menu.highlightBg = Role::White;
        const MenuResult result = verticalMenu(ctx, menu);
        if (result.key.ascii == ascii::Esc) click(ctx);
        choice = result.key.ascii == ascii::Esc ? 0 : result.item;
    }
    // The range is tested first because choice then indexes texts. Esc, turned into 0 above, and
    // an unavailable item both end here, with the order and the remembered choice unchanged.
    if (choice < 1 || choice > ARRANGE_ITEMS ||
        !arrangeItemAvailable(texts[static_cast<std::size_t>(choice)])) {
        drawCursor(ctx, s.navigation(), EditScreen::Test, true);
        return;
    }
    ctx.arrange.lastChoice = choice;
    const auto item = static_cast<ArrangeItem>(choice);
    const std::string& text = texts[static_cast<std::size_t>(choice)];

    std::vector<int> keys;
    {
        clearMessage(ctx);
        setMessage(ctx, {"Arranging by " + text + "..."});
        messageBox(ctx, Role::LightMagenta, Role::Black, BoxMode::Centred, false, 0, 0, 0, 0, "");
        const BoxOnScreen box(ctx);
        // Changes the order of the students in the record itself. The callback supplies random
        // numbers from the generator kept in ctx.arrange.
        keys = arrangeStudents(record, item, settings, [&ctx] { return nextUnit(ctx); });
    }
    // The old number may now belong to a different student, so the selection goes back to the
    // first before everything is redrawn.
    s.navigation().currentStudent = 1;
    s.redrawAll();
    drawCursor(ctx, s.navigation(), EditScreen::Test, false);

    if (arrangeShowsOverlay(item)) {
        // Saved after the redraw, so that Esc on the overlay uncovers the list in its new order.
        saveScreen(ctx, OVERLAY_PAGE);
        drawTitle(ctx, OVERLAY_TITLE, Role::BrightWhite);
        if (item == ArrangeItem::Trend)
            drawTrendOverlay(ctx, record, settings.currentTest, settings.trendPeriod, keys);
        else
            drawValuesOverlay(
                ctx, item, text,
                arrangeOverlayValues(record, ctx.setup, item, settings.currentTest, keys));
        waitOnOverlay(ctx);
    }
    drawCursor(ctx, s.navigation(), EditScreen::Test, true);
    invalidateClock(ctx);
}

}  // namespace svnx
