/*
 * Draws the Student and Test screens of the class from the class record, the setup and the cursor
 * position, and changes none of these. Each public drawing function names the screen it is for,
 * and an EditTarget sends its output to the display when that screen is showing and to its stored
 * page when it is not. Thus both screens can be kept up to date while one is seen. drawEditFrame
 * wipes the whole screen, so header, lines and cursor have to be drawn after it.
 */
#include "edit/edit_painter.h"

#include <array>
#include <string>
#include <string_view>

#include "logic/edit/cell_entry.h"
#include "logic/marks/letter_grades.h"
#include "logic/marks/marks_calculator.h"
#include "logic/text/text_helpers.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr char DIVIDER_LEFT = static_cast<char>(0xC7);   // "╟"
constexpr char DIVIDER_RIGHT = static_cast<char>(0xB6);  // "╢"
constexpr char LINE_H = static_cast<char>(0xC4);         // "─"
constexpr char LINE_V = static_cast<char>(0xB3);         // "│"
constexpr char TEE_DOWN = static_cast<char>(0xC2);       // "┬"
constexpr char TEE_UP_DOUBLE = static_cast<char>(0xCF);  // "╧"
constexpr int MIDDLE_COL = 41;
// Both kinds of list line add up to this length, and blank lines use it too. From column 3 a line
// ends in column 40, just before the middle line in column 41; one character more would overwrite
// it.
constexpr int LINE_LENGTH = 38;  // a list line with the blank after it: base .. base + 37

struct Label {
    int row;
    int col;
    std::string_view text;
};

constexpr std::array<Label, 5> STUDENT_LABELS{{
    {2, 3, "Class:"},
    {2, 18, "Name:"},
    {3, 3, "SAvg:"},
    {3, 13, "LG:"},
    {3, 19, "Max RawS Per Wgt% TAvg  "},
}};
// Has no blanks at its end, unlike the left heading: its 22 characters fill columns 58 to 79, and
// column 80 belongs to the frame.
constexpr Label STUDENT_RIGHT_HEADING{3, 58, "Max RawS Per Wgt% TAvg"};
constexpr std::array<Label, 7> TEST_LABELS{{
    {2, 3, "Class:"},
    {2, 18, "Test:"},
    {2, 30, "Topic:"},
    {3, 3, "Wgt:"},
    {3, 13, "TAvg:"},
    {3, 24, "Max:    Per SAvg"},
    {3, 63, "Max:    Per SAvg"},
}};
constexpr Label TEST_DATE_LABEL{3, 43, "TDate:"};

// The frame text leaves blanks for the other screen's name, which is written over them in its own
// colour. On the Student screen the blanks begin 28 characters into the frame, and 19 + 28 gives
// gapCol 47. A change to the frame text moves that column.
struct Title {
    std::string_view frame;
    Role frameRole;
    int gapCol;
    std::string_view gap;
    Role gapRole;
};
constexpr int TITLE_COL = 19;
constexpr int READ_ONLY_COL = 5;
constexpr Title STUDENT_TITLE{"  Student Screen [Alt-Z for            ]  ", Role::Yellow, 47,
                              "Test Screen", Role::LightCyan};
constexpr Title TEST_TITLE{"  Test Screen [Alt-Z for               ]  ", Role::LightCyan, 44,
                           "Student Screen", Role::Yellow};

// As wide as the columns they stand over: 6 for the test name, 8 for the date, and 22 for the
// student name in the hint below.
constexpr std::string_view STUDENT_HINT_1 = "[Test]", STUDENT_HINT_2 = "[SpcBar]";
constexpr std::string_view TEST_HINT = "[    Student Name    ]";

std::uint8_t normalAttr(const ProgramContext& ctx) {
    return colourAttr(ctx, Role::White, Role::Blue);
}

void put(ProgramContext& ctx, int row, int col, std::string_view text) {
    putText(ctx, row, col, text, normalAttr(ctx));
}
// The padding wipes what is left of a longer text drawn there before, so a header or line can be
// redrawn without clearing it.
void putLeft(ProgramContext& ctx, int row, int col, std::string_view text, int width) {
    put(ctx, row, col, padRight(text, static_cast<std::size_t>(width)));
}
void putRight(ProgramContext& ctx, int row, int col, std::string_view text, int width) {
    put(ctx, row, col, padLeft(text, static_cast<std::size_t>(width)));
}

std::string weightText(float weight) {
    return singleText(weight);
}

// currentStudent is used as an index without a check, so it must be a valid place in the students
// array even when the class is empty.
void drawStudentHeader(ProgramContext& ctx, const EditNavigation& nav) {
    const ClassRecord& record = ctx.classRecord;
    const SetupRecord& setup = ctx.setup;
    const int s = nav.currentStudent;
    const StudentEntry& student = record.students[s];
    const std::uint8_t label = colourAttr(ctx, Role::LightCyan, Role::Blue);
    putLeft(ctx, 2, 9, record.className, 8);
    putLeft(ctx, 2, 23, student.name, 22);
    // Category labels end in columns 49 and 66; the space before them is cleared first.
    put(ctx, 2, 45, std::string(5, ' '));
    put(ctx, 2, 62, std::string(5, ' '));
    const std::string abbr1 = setup.category1Abbreviation + ":";
    const std::string abbr2 = setup.category2Abbreviation + ":";
    // The start is counted back from the column after the colon: "SN:" has 3 characters, so it
    // fills 47 to 49. With three characters and the colon a label takes 4 columns, which the 5
    // cleared ones cover.
    putText(ctx, 2, 50 - static_cast<int>(abbr1.size()), abbr1, label);
    putText(ctx, 2, 67 - static_cast<int>(abbr2.size()), abbr2, label);
    putLeft(ctx, 2, 50, student.category1, 12);
    putLeft(ctx, 2, 67, student.category2, 12);
    // A negative average means there is none yet to show, and a star stands in for it without a
    // percent sign.
    putLeft(ctx, 3, 8, student.average < 0 ? "*" : intText(student.average) + "%", 4);
    putLeft(ctx, 3, 16, record.letterGrades[s], 2);
    const bool weighted = isWeightedMode(record);
    // Both labels are 7 characters long and fill columns 43 to 49, so the total can start in
    // column 50 in either mode.
    putText(ctx, 3, 43, weighted ? "TotWgt:" : "TotMks:",
            colourAttr(ctx, weighted ? Role::LightCyan : Role::LightMagenta, Role::Blue));
    putLeft(ctx, 3, 50,
            weighted ? weightText(record.totalWeight) + "%" : longText(record.totalMarks), 6);
}

void drawTestHeader(ProgramContext& ctx, const EditNavigation& nav) {
    const ClassRecord& record = ctx.classRecord;
    const TestEntry& test = record.tests[nav.currentTest];
    putLeft(ctx, 2, 9, record.className, 8);
    putLeft(ctx, 2, 23, test.name, 6);
    putLeft(ctx, 2, 36, test.description, 43);
    putLeft(ctx, 3, 7, weightText(test.weight) + "%", 5);
    putLeft(ctx, 3, 18, averageText(test.average), 4);
    // The maximum is written twice, once behind the "Max:" label of each half of the list.
    putRight(ctx, 3, 28, maxScoreText(test.maxScore), 3);
    putRight(ctx, 3, 67, maxScoreText(test.maxScore), 3);
    putLeft(ctx, 3, 49, test.date, 8);
}

void drawTestLineOfStudentScreen(ProgramContext& ctx, const EditNavigation& nav, int t) {
    const ClassRecord& record = ctx.classRecord;
    const int row = entryRow(t), b = entryBase(t);
    // Entries past the last test are drawn as blanks, so the line of a removed test disappears
    // when the list is drawn again.
    if (t > record.testCount) {
        put(ctx, row, b, std::string(LINE_LENGTH, ' '));
        return;
    }
    const TestEntry& test = record.tests[t];
    const int s = nav.currentStudent;
    // The widths and the blanks between them add up to LINE_LENGTH: 6+1+8+1+3+1+4+1+3+1+4+1+3+1 =
    // 38. The columns must stay under the headings; from column 3 the maximum starts in 19, where
    // "Max" stands.
    std::string line =
        padRight(test.name, 6) + " " + padRight(test.date, 8) + " " +
        padLeft(maxScoreText(test.maxScore), 3) + " " + padLeft(rawScoreText(record, s, t), 4) +
        " " + padLeft(percentText(record, s, t), 3) + " " + padLeft(weightText(test.weight), 4) +
        " " + padLeft(averageText(test.average), 3) + " ";
    put(ctx, row, b, line);
}

void drawStudentLineOfTestScreen(ProgramContext& ctx, const EditNavigation& nav, int s) {
    const ClassRecord& record = ctx.classRecord;
    const int row = entryRow(s), b = entryBase(s);
    if (s > record.onlineCount) {
        put(ctx, row, b, std::string(LINE_LENGTH, ' '));
        return;
    }
    const int t = nav.currentTest;
    // Adds up to the same 38 characters: 22+2+4+1+3+2+3+1.
    std::string line = padRight(record.students[s].name, 22) + "  " +
                       padLeft(rawScoreText(record, s, t), 4) + " " +
                       padLeft(percentText(record, s, t), 3) + "  " +
                       padLeft(averageText(record.students[s].average), 3) + " ";
    put(ctx, row, b, line);
}

}  // namespace

// Remembers the draw target in force and selects the one for this screen: 0 when it is showing,
// else its page. The destructor puts the old target back on every way out, so a drawing function
// may return early, and nested targets unwind in order.
EditTarget::EditTarget(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen)
    : ctx_(ctx), saved_(ctx.toolkit.drawTarget) {
    selectDrawTarget(ctx, nav.screen == screen ? 0 : pageOf(screen));
}

EditTarget::~EditTarget() {
    selectDrawTarget(ctx_, saved_);
}

void drawDivider(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen) {
    EditTarget target(ctx, nav, screen);
    const std::uint8_t frame = colourAttr(ctx, Role::Cyan, Role::Blue);
    std::string divider(80, LINE_H);
    divider.front() = DIVIDER_LEFT;
    divider.back() = DIVIDER_RIGHT;
    // Screen columns count from 1 and string positions from 0, hence the 1 taken off: column 41 is
    // position 40.
    divider[MIDDLE_COL - 1] = TEE_DOWN;
    putText(ctx, 4, 1, divider, frame);
    // The whole row has just been drawn anew, so hints from the time the list was empty are
    // already gone.
    if (listCount(nav, screen) > 0) return;
    if (screen == EditScreen::Student) {
        const std::uint8_t hint = colourAttr(ctx, Role::LightCyan, Role::Blue);
        putText(ctx, 4, 3, STUDENT_HINT_1, hint);
        putText(ctx, 4, 10, STUDENT_HINT_2, hint);
    } else {
        putText(ctx, 4, 3, TEST_HINT, colourAttr(ctx, Role::Yellow, Role::Blue));
    }
}

void drawModeLetter(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen) {
    EditTarget target(ctx, nav, screen);
    const char letter = gradeEntryModeLetter(gradeEntryModeOf(ctx.setup.letterGradeEntryPoint));
    putText(ctx, 1, 79, std::string(1, letter), colourAttr(ctx, Role::BrightWhite, Role::Red));
}

void drawEditFrame(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen) {
    {
        EditTarget target(ctx, nav, screen);
        ScreenGrid& grid = drawTarget(ctx);
        // Wipes every cell, including the header values and list lines, which this function does
        // not draw again.
        grid.cells.fill(Cell{' ', normalAttr(ctx)});
        drawScreenFrame(ctx, 3, Role::Cyan);
        const std::uint8_t frame = colourAttr(ctx, Role::Cyan, Role::Blue);
        // Row 4 is left to drawDivider and row 50 gets its own joint below. The braces make a view
        // of exactly one character, since a single char has no terminating zero.
        for (int row = 5; row <= 49; ++row) putText(ctx, row, MIDDLE_COL, {&LINE_V, 1}, frame);
        putText(ctx, 50, MIDDLE_COL, {&TEE_UP_DOUBLE, 1}, frame);
        const bool student = screen == EditScreen::Student;
        const Title& title = student ? STUDENT_TITLE : TEST_TITLE;
        putText(ctx, 1, TITLE_COL, title.frame, colourAttr(ctx, title.frameRole, Role::Blue));
        putText(ctx, 1, title.gapCol, title.gap, colourAttr(ctx, title.gapRole, Role::Blue));
        const std::uint8_t label =
            colourAttr(ctx, student ? Role::LightCyan : Role::Yellow, Role::Blue);
        if (student) {
            for (const Label& l : STUDENT_LABELS) putText(ctx, l.row, l.col, l.text, label);
            putText(ctx, STUDENT_RIGHT_HEADING.row, STUDENT_RIGHT_HEADING.col,
                    STUDENT_RIGHT_HEADING.text, label);
        } else {
            for (const Label& l : TEST_LABELS) putText(ctx, l.row, l.col, l.text, label);
            putText(ctx, TEST_DATE_LABEL.row, TEST_DATE_LABEL.col, TEST_DATE_LABEL.text, label);
        }
    }
    drawDivider(ctx, nav, screen);
    drawModeLetter(ctx, nav, screen);
    // Comes last, as the fill and the frame above would wipe the sign; a second target is needed
    // because the first ended with its block.
    if (ctx.readOnly) {
        // A class another program holds open: looked at, never changed.
        EditTarget target(ctx, nav, screen);
        putText(ctx, 1, READ_ONLY_COL, " READ ONLY ",
                colourAttr(ctx, Role::BrightWhite, Role::Red));
    }
}

void drawHeader(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen) {
    EditTarget target(ctx, nav, screen);
    if (screen == EditScreen::Student)
        drawStudentHeader(ctx, nav);
    else
        drawTestHeader(ctx, nav);
}

void drawLine(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen, int entry) {
    // Numbers outside the list are ignored, so callers may pass a neighbouring entry without
    // checking it.
    if (entry < 1 || entry > LIST_ENTRIES) return;
    EditTarget target(ctx, nav, screen);
    if (screen == EditScreen::Student)
        drawTestLineOfStudentScreen(ctx, nav, entry);
    else
        drawStudentLineOfTestScreen(ctx, nav, entry);
}

void drawAllLines(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen) {
    // Goes through every place in the list, not just the used ones, so leftover lines are blanked
    // too.
    for (int entry = 1; entry <= LIST_ENTRIES; ++entry) drawLine(ctx, nav, screen, entry);
}

std::uint8_t editCursorAttr(const ProgramContext& ctx) {
    const ColourTable& colours = ctx.toolkit.colours;
    // The mask keeps the role within the first eight, so a stored 9 counts as 1. The background
    // goes in the upper four bits: with background 1 and text 15 the attribute is 1 * 16 + 15 =
    // 31.
    const std::uint8_t background = colours[static_cast<Role>(ctx.setup.cursorColour & 7)];
    const std::uint8_t text = ctx.monochrome ? colours[Role::Black] : colours[Role::BrightWhite];
    return static_cast<std::uint8_t>(background * 16 + text);
}

// Changes only the colours of the cell and leaves its characters alone. Switching off gives the
// normal colour, not a remembered one. As drawing a line also sets the normal colour, the cursor
// has to be drawn after the line it stands on.
void drawCursor(ProgramContext& ctx, const EditNavigation& nav, EditScreen screen, bool on) {
    EditTarget target(ctx, nav, screen);
    const CellSpot spot = cellUnderCursor(nav, screen).spot;
    const std::uint8_t attr = on ? editCursorAttr(ctx) : normalAttr(ctx);
    ScreenGrid& grid = drawTarget(ctx);
    // The second condition stops a wide cell at the right edge, so no column outside the grid is
    // touched.
    for (int col = spot.col; col < spot.col + spot.width && col <= SCREEN_COLS; ++col)
        grid.at(spot.row, col).attr = attr;
}

}  // namespace svnx
