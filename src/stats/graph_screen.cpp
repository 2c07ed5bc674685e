// The graph screens: the figures come from logic/stats/graphs.h; this file draws them at the
// screen's rows and columns and runs the keys, the graph menu, Graph Help and the adjusted
// data tables.
#include "stats/graph_screen.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "logic/marks/marks_calculator.h"
#include "logic/text/decimal_text.h"
#include "services/exit_dialogue.h"
#include "services/file_services.h"
#include "services/print_channel.h"
#include "stats/class_stats_window.h"
#include "stats/new_sd_and_average_dialogue.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Screen pages: the image of the Edit screen that lists the students (the Test screen), shown
// under the adjusted tables so that the names stand beside the numbers, and the page the graph
// is kept in while Graph Help or a table covers it.
constexpr int STUDENT_LIST_PAGE = pageOf(EditScreen::Test);
// The Class Stats window saves into this same page, so it must not be opened while the page still
// holds a covered graph. Help and the tables restore the graph before they return to the key loop.
constexpr int GRAPH_PAGE = 4;

constexpr std::uint8_t FULL_BLOCK = 0xDB;    // the original data and the student's bars
constexpr std::uint8_t MEDIUM_SHADE = 0xB1;  // the class's and the adjusted bars
constexpr std::uint8_t DOUBLE_H = 0xCD;
constexpr std::uint8_t ARROW_UP = 24, ARROW_DOWN = 25;
constexpr char LINE_H = '\xC4', TEE_DOWN = '\xC2', TEE_RIGHT = '\xC3', TEE_LEFT = '\xB4',
               LINE_V = '\xB3', CORNER = '\xBF';

// --- Student graph layout ---
constexpr int AXIS_COL = 12;
// These 42 rows hold 21 tests of two rows each, the student's bar below the class's.
constexpr int AXIS_TOP = 3, AXIS_BOTTOM = 44;
constexpr int SCALE_ROW = 45, SCALE_LABEL_ROW = 46;
constexpr int NAME_COL = 5, NAME_WIDTH = 6, MARK_COL = 11;
constexpr int BAR_COL = 13, BAR_LAST_COL = 62;  // 50 characters: 100%
constexpr int LEGEND_COL = 65;
constexpr int DATES_ROW = 35, FIRST_DATE_ROW = 37, LAST_DATE_ROW = 38, ARROW_COL = 64;
constexpr int TREND_TITLE_ROW = 40, CLASS_TREND_ROW = 42, STUDENT_TREND_ROW = 43;
constexpr int TREND_COL = 73;
constexpr int CAPTION_ROW = 48;

// --- Frequency graph layout ---
constexpr int COUNT_TOP = 3, COUNT_BOTTOM = 43, FREQUENCY_AXIS_ROW = 44;
// Rows 3 to 43 make 41, one row per score counted.
constexpr int COUNT_LIMIT = 41;  // the tallest count the axis shows as a bar
constexpr int PANEL_COL = 61, COLON_COL = 68, VALUE_COL = 70;
constexpr int STATS_FIRST_ROW = 28, ADJUSTED_TITLE_ROW = 36, ADJUSTED_FIRST_ROW = 38;

// --- Adjusted tables ---
constexpr int TABLE_LEFT_COL = 25, TABLE_RIGHT_COL = 64;

constexpr std::string_view NOT_AVAILABLE = "N/A  ";
constexpr std::string_view NO_VALUE_TEXT = "*";

constexpr std::string_view MENU_ANOTHER = "Graph another item.";
constexpr std::string_view MENU_TRY = "Try a different SD and average.";
constexpr std::string_view MENU_LOOK = "Look at the adjusted data.";
constexpr std::string_view MENU_HELP = "Look at Graph help screen.";
constexpr std::string_view MENU_RETURN = "Return to Edit screens.";
constexpr std::string_view MENU_PRINT = "Print this graph to file.";

constexpr std::string_view HELP_LINES[] = {
    "Select the item you want  to graph from an edit screen (student, test,",
    "or class) and press Alt-G.  From a student or test graph, you can page",
    "forward or  backward, just as in Edit.  Press  Esc for a list of other",
    "options.  The  last twenty-one  cumulative averages are displayed on a",
    "student graph.  If there  are  more than 21,a white down arrow appears",
    "next to  the start and  end dates; scroll up and down with the up/down",
    "arrows.",
    "Read the  appropriate  section in the manual to interpret graphs corr-",
    "ectly and to make the best use of them. NOTE: if you re-position tests",
    "so they are out order,Student Cumulative Average graphs no longer have",
    "any meaning;same goes for trend analyses and correlation coefficients.",
    "Pg Dn or F9: Page backward.        Pg Up or F10: Page forward.",
    "Ctrl-S: Toggle sound on and off.   Alt-C: Class statistics.",
    "Prt Sc: Hard copy of any screen.   Alt-F: Print graph to File.",
    "Alt-G, Alt-E: Graph another item.  Alt-H or F1: Help (this screen).",
    "Alt-P: Change trend Period.        Alt-Q: Quit to DOS or Main Menu.",
    "Alt-R: Print a Report.             Alt-S, Ctrl-F3: Save file (class).",
    "Ctrl-F1: Quick save to floppy A: Ctrl-F2: Quick save to floppy B:",
    "Press Prt Sc to print this help screen. Esc returns to the graph.",
};
constexpr int HELP_FIRST_ROW = 3, HELP_COL = 5;

// What a key means on a graph, apart from which key it was. Several keys may share a meaning, and
// a key without a binding becomes Other.
enum class GraphKey {
    Menu,
    Edit,
    Next,
    Previous,
    ScrollLater,
    ScrollEarlier,
    EraseArrows,
    ClassStats,
    TrendPeriod,
    Help,
    PrintToFile,
    Save,
    QuickSaveA,
    QuickSaveB,
    Quit,
    Reports,
    Lock,
    Other,
};

// The scan codes of Ctrl-F1, Ctrl-F2 and Ctrl-F3 follow one another without a gap.
constexpr std::uint8_t CTRL_F2 = scan::CtrlF1 + 1, CTRL_F3 = scan::CtrlF1 + 2;

// Each binding is a character and a scan code; extended keys have character 0. Up leads to later
// tests and Down to earlier ones because the student graph puts its earliest test at the bottom.
constexpr KeyBinding<GraphKey> KEYS[] = {
    {{ascii::Esc, 0}, GraphKey::Menu},
    {{0, scan::AltG}, GraphKey::Menu},
    {{0, scan::AltE}, GraphKey::Edit},
    {{0, scan::PgUp}, GraphKey::Next},
    {{0, scan::F10}, GraphKey::Next},
    {{0, scan::PgDn}, GraphKey::Previous},
    {{0, scan::F9}, GraphKey::Previous},
    {{0, scan::Up}, GraphKey::ScrollLater},
    {{0, scan::Down}, GraphKey::ScrollEarlier},
    {{' ', 0}, GraphKey::EraseArrows},
    {{0, scan::AltC}, GraphKey::ClassStats},
    {{0, scan::AltP}, GraphKey::TrendPeriod},
    {{0, scan::AltH}, GraphKey::Help},
    {{0, scan::F1}, GraphKey::Help},
    {{0, scan::AltF}, GraphKey::PrintToFile},
    {{0, scan::AltS}, GraphKey::Save},
    {{0, CTRL_F3}, GraphKey::Save},
    {{0, scan::CtrlF1}, GraphKey::QuickSaveA},
    {{0, CTRL_F2}, GraphKey::QuickSaveB},
    {{0, scan::AltQ}, GraphKey::Quit},
    {{0, scan::AltR}, GraphKey::Reports},
    {{0, scan::Alt0}, GraphKey::Lock},
};

GraphKey meaningOf(Key key) {
    // Enhanced keyboards report their separate cursor keys with 0xE0 in place of 0. Folding the
    // two together lets one binding serve both.
    if (key.ascii == 0xE0) key.ascii = 0;
    return KeyMap(KEYS).find(key).value_or(GraphKey::Other);
}

// The extended keys that still work while the lock is on; every plain key is refused.
constexpr std::uint8_t LOCKED_KEYS[] = {scan::AltE, scan::AltG, scan::AltH, scan::AltC, scan::F1,
                                        scan::F9,   scan::F10,  scan::Home, scan::Up,   scan::PgUp,
                                        scan::Down, scan::PgDn, scan::Alt0};

// Tests the raw key before its meaning is looked up. Esc is a plain key and so is refused; while
// the lock is on, the graph menu is reached with Alt-G.
bool worksWhileLocked(Key key) {
    if (key.ascii == 0xE0) key.ascii = 0;
    if (key.ascii != 0) return false;
    return std::find(std::begin(LOCKED_KEYS), std::end(LOCKED_KEYS), key.scan) !=
           std::end(LOCKED_KEYS);
}

// Cuts trailing blanks and keeps leading ones; a text of blanks alone becomes empty, which
// drawDates relies on to notice a missing date.
std::string trimmed(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Text already as wide as the field or wider comes back uncut, so a long number pushes past its
// column rather than losing digits.
std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The added blanks wipe out what a longer, earlier text left on the screen. Longer text is not
// cut.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string signedPercent(int points) {
    return (points > 0 ? "+" : "") + std::to_string(points) + "%";
}

std::string coefficientText(const std::optional<int>& thousandths) {
    if (!thousandths) return std::string(NOT_AVAILABLE);
    return (*thousandths > 0 ? "+" : "") + scaledText(*thousandths, 3);
}

// The value is held as a whole number with the given count of decimals: tenths are passed with 1,
// plain percentages with 0. No value gives an asterisk without a percent sign.
std::string percentOrNone(const std::optional<int>& value, int decimals) {
    return value ? scaledText(*value, decimals) + "%" : std::string(NO_VALUE_TEXT);
}

std::string failingText(const FrequencyStats& s) {
    if (!s.failingTenths) return std::string(NO_VALUE_TEXT);
    return scaledText(*s.failingTenths, 1) + "% (" + std::to_string(s.failingCount) + ")";
}

// One visit to the graphs, from the first drawing to the key that leaves. The record, the hooks
// and the lock flag are references and must outlive it; the flag belongs to the caller, so a lock
// set here is still on afterwards. A student graph works from series_ and window_, a frequency
// graph from stats_ and, while an adjustment is active, adjusted_.
class GraphScreen {
  public:
    GraphScreen(ProgramContext& ctx, GraphItem item, bool& locked, const GraphHooks& hooks)
        : ctx_(ctx), record_(ctx.classRecord), item_(item), locked_(locked), hooks_(hooks) {}

    GraphExit run();

  private:
    bool studentGraph() const { return item_.kind == GraphKind::Student; }
    std::uint8_t attr(Role fg) const { return colourAttr(ctx_, fg, Role::Blue); }
    // In monochrome the student's bars are bright white in place of red.
    std::uint8_t studentAttr() const {
        return attr(ctx_.monochrome ? Role::BrightWhite : Role::Red);
    }
    // Foreground and background are the same role, so the dots of the shade character do not stand
    // out and the bar looks solid green.
    std::uint8_t shadeAttr() const { return colourAttr(ctx_, Role::Green, Role::Green); }

    void compute();
    void drawAll();
    void drawData();
    void drawTitle();

    void drawStudentFixed();
    void drawStudentBars();
    void drawTestLines(int index, int test);
    void drawBar(int row, int value, std::uint8_t barAttr, std::uint8_t ch);
    void drawDates();
    void drawTrends();
    void scrollBars(int rows);
    void scroll(bool earlier);

    void drawFrequencyFixed();
    void drawFrequencyBars();
    void drawStatistics();
    void drawAdjustedPanel();

    void page(bool forward);
    bool graphMenu(GraphExit& exit);
    void tryAdjustment();
    void adjustedTables();
    void help();
    void lockKey();
    void save(GraphKey key);

    ProgramContext& ctx_;
    const ClassRecord& record_;
    GraphItem item_;
    bool& locked_;
    const GraphHooks& hooks_;

    StudentSeries series_;
    // The run of tests shown on a student graph. It is set once in run() and then changed by
    // scrolling alone, so paging to another student keeps the same tests in view.
    TestWindow window_;
    FrequencyStats stats_;
    Adjustment adjustment_;
    // Holds figures for the current item just while adjustment_ is active; compute() does not
    // clear it, so check the adjustment before reading it.
    FrequencyStats adjusted_;
};

// Works out the figures of the current item. Any adjustment is dropped first, as it was made for
// the item shown before and would otherwise be drawn beside the wrong data.
void GraphScreen::compute() {
    adjustment_ = {};
    if (studentGraph()) {
        series_ = studentSeries(record_, item_.item);
        return;
    }
    stats_ = frequencyStats(record_, ctx_.setup, item_);
}

// ---- Drawing ----------------------------------------------------------------------------

void GraphScreen::drawTitle() {
    std::string title;
    switch (item_.kind) {
        case GraphKind::Student: {
            const int s = item_.item;
            title = trimmed(record_.students[s].name) + " (" +
                    std::to_string(record_.students[s].average) + "% " +
                    trimmed(record_.letterGrades[s]) + "): Cumulative Average";
            break;
        }
        case GraphKind::Test: {
            const TestEntry& test = record_.tests[item_.item];
            title = trimmed(test.name) + " (" + sevenDigitText(test.weight) +
                    "%): Frequency Distribution";
            break;
        }
        case GraphKind::Class:
            title = trimmed(record_.className) + ": Frequency Distribution";
            break;
    }
    // The qualifier is needed: inside the class, the member of the same name hides the toolkit
    // function.
    svnx::drawTitle(ctx_, title, studentGraph() ? Role::Yellow : Role::LightCyan);
}

// Redraws everything on a cleared work area. It is needed when the fixed part changes as well,
// such as the trend heading after a new period; paging gets by with drawData.
void GraphScreen::drawAll() {
    clearWorkArea(ctx_);
    if (studentGraph())
        drawStudentFixed();
    else
        drawFrequencyFixed();
    drawData();
}

// Draws the changing part over what is already there, without clearing first. Each routine called
// here must therefore blank whatever a longer bar or text of the previous item may have left.
void GraphScreen::drawData() {
    drawTitle();
    if (studentGraph()) {
        drawStudentBars();
        drawDates();
        drawTrends();
        return;
    }
    drawFrequencyBars();
    drawStatistics();
    drawAdjustedPanel();
}

void GraphScreen::drawStudentFixed() {
    const std::uint8_t green = attr(Role::LightGreen);
    const std::string_view label = "TEST";
    // One letter on every other row, so the word reads downwards on rows 19 to 25.
    for (std::size_t i = 0; i < label.size(); ++i)
        putText(ctx_, 19 + 2 * static_cast<int>(i), 3, label.substr(i, 1), green);
    putText(ctx_, CAPTION_ROW, 4, "[" + trimmed(record_.className) + "]",
            colourAttr(ctx_, Role::BrightWhite, Role::Red));
    if (isWeightedMode(record_))
        putText(ctx_, CAPTION_ROW, 22, "WEIGHTED AVERAGE AS A PERCENTAGE", green);
    else
        putText(ctx_, CAPTION_ROW, 27, "AVERAGE AS A PERCENTAGE", green);

    const std::uint8_t axis = attr(Role::LightBlue);
    // Even rows get the tick, since the student's line with the test's name stands on an even row;
    // the class's odd rows get the plain line.
    for (int row = AXIS_TOP; row <= AXIS_BOTTOM; ++row)
        putText(ctx_, row, AXIS_COL, std::string(1, row % 2 == 1 ? LINE_V : TEE_LEFT), axis);
    // A start character and ten groups of five cover columns 12 to 62, a tick every 10%. The last
    // tick is then replaced by the corner at 100%.
    std::string scale(1, TEE_RIGHT);
    for (int i = 0; i < 10; ++i) scale += std::string(4, LINE_H) + TEE_DOWN;
    scale.back() = CORNER;
    putText(ctx_, SCALE_ROW, AXIS_COL, scale, axis);
    putText(ctx_, SCALE_LABEL_ROW, AXIS_COL, "0", axis);
    // Two-digit labels end right under their ticks: 10 stands in columns 16 and 17, and its tick
    // is in column 12 + 5 = 17.
    for (int k = 1; k <= 9; ++k)
        putText(ctx_, SCALE_LABEL_ROW, 16 + 5 * (k - 1), std::to_string(10 * k), axis);
    putText(ctx_, SCALE_LABEL_ROW, 60, "100", axis);

    const std::uint8_t grey = attr(Role::White);
    const std::uint8_t yellow = attr(Role::Yellow);
    putText(ctx_, 5, LEGEND_COL, std::string(4, static_cast<char>(MEDIUM_SHADE)), shadeAttr());
    putText(ctx_, 5, LEGEND_COL + 4, " Class", grey);
    putText(ctx_, 7, LEGEND_COL, std::string(4, static_cast<char>(FULL_BLOCK)), studentAttr());
    putText(ctx_, 7, LEGEND_COL + 4, " Student", grey);
    putText(ctx_, 9, 68, "*", attr(Role::BrightWhite));
    putText(ctx_, 9, 69, " No Score", grey);
    putText(ctx_, 11, 68, "x", yellow);
    putText(ctx_, 11, 69, " Excused NS", grey);
    putText(ctx_, DATES_ROW, LEGEND_COL, "Dates:", yellow);
    putText(ctx_, DATES_ROW + 1, LEGEND_COL, std::string(5, static_cast<char>(DOUBLE_H)), yellow);

    const int period = ctx_.setup.trendPeriod;
    // The trend block appears just when the class has more tests than the period covers.
    if (period < record_.testCount) {
        const std::string heading = "Last " + std::to_string(period) + " tests: ";
        putText(ctx_, TREND_TITLE_ROW, LEGEND_COL, heading, yellow);
        // The line is as long as the heading without its colon: 12 characters for "Last 5 tests",
        // 13 once the period has two digits.
        putText(ctx_, TREND_TITLE_ROW + 1, LEGEND_COL,
                std::string(period >= 10 ? 13 : 12, static_cast<char>(DOUBLE_H)) + " ", yellow);
        putText(ctx_, CLASS_TREND_ROW, 67, "Class:", grey);
        putText(ctx_, STUDENT_TREND_ROW, 65, "Student:", grey);
    }
}

// Writes all 50 cells of the bar's row, filled or blank, so a shorter bar fully replaces a longer
// one.
void GraphScreen::drawBar(int row, int value, std::uint8_t barAttr, std::uint8_t ch) {
    constexpr int width = BAR_LAST_COL - BAR_COL + 1;
    // Above 100% the scale is used up: 49 filled cells and a ">" in the last show that the value
    // goes on.
    if (value > 100) {
        putText(ctx_, row, BAR_COL, std::string(width - 1, static_cast<char>(ch)), barAttr);
        putText(ctx_, row, BAR_LAST_COL, ">", attr(Role::BrightWhite));
        return;
    }
    const int length = barLength(value);
    putText(ctx_, row, BAR_COL,
            std::string(static_cast<std::size_t>(length), static_cast<char>(ch)), barAttr);
    putText(ctx_, row, BAR_COL + length, std::string(static_cast<std::size_t>(width - length), ' '),
            attr(Role::White));
}

// Test `index` of the window (0 the earliest): the student's line on row 44 - 2 * index, the
// class's on the row above.
void GraphScreen::drawTestLines(int index, int test) {
    // Index 0 lands on row 44 and index 20 on row 4, which leaves row 3 for the last class bar.
    const int row = AXIS_BOTTOM - 2 * index;
    std::string name = trimmed(record_.tests[test].name);
    // Six characters fill columns 5 to 10 and keep column 11 free for the mark.
    if (name.size() > NAME_WIDTH) name.resize(NAME_WIDTH);
    putText(ctx_, row, NAME_COL, rightAligned(name, NAME_WIDTH), attr(Role::White));
    // The two special values are stored in the score itself, so they are recognised by exact
    // comparison. An ordinary score writes a blank, which removes the mark a previous student may
    // have had there.
    const float raw = record_.rawScores(item_.item, test);
    if (raw == NO_SCORE)
        putText(ctx_, row, MARK_COL, "*", attr(Role::BrightWhite));
    else if (raw == EXCUSED)
        putText(ctx_, row, MARK_COL, "x", attr(Role::Yellow));
    else
        putText(ctx_, row, MARK_COL, " ", attr(Role::White));
    const auto t = static_cast<std::size_t>(test);
    drawBar(row, series_.student[t], studentAttr(), FULL_BLOCK);
    // The class's row carries no name or mark, so columns 5 to 11 are blanked up to the axis.
    putText(ctx_, row - 1, NAME_COL, std::string(MARK_COL - NAME_COL + 1, ' '), attr(Role::White));
    drawBar(row - 1, series_.classWithout[t], shadeAttr(), MEDIUM_SHADE);
}

void GraphScreen::drawStudentBars() {
    for (int test = window_.first; test <= window_.last; ++test)
        drawTestLines(test - window_.first, test);
    // Rows above a window of fewer than 21 tests stay empty.
    const int shown = window_.last - window_.first + 1;
    // With five tests shown, the top one uses rows 36 and 35, and blanking runs from row 34 up to
    // row 3. With 21 tests the start is row 2 and nothing is blanked.
    for (int row = AXIS_BOTTOM - 2 * shown; row >= AXIS_TOP; --row) {
        putText(ctx_, row, NAME_COL - 1, std::string(AXIS_COL - NAME_COL + 1, ' '),
                attr(Role::White));  // columns 4..11: the axis in column 12 stays
        putText(ctx_, row, BAR_COL, std::string(BAR_LAST_COL - BAR_COL + 1, ' '),
                attr(Role::White));
    }
}

void GraphScreen::drawDates() {
    // A test without a date is shown by its name, so the range still has both its ends.
    auto dateOrName = [&](int test) {
        const std::string date = trimmed(record_.tests[test].date);
        return date.empty() ? trimmed(record_.tests[test].name) : date;
    };
    const std::uint8_t arrow = attr(Role::BrightWhite);
    // The arrow names the key that leads on: down beside the start for earlier tests, up beside
    // the end for later ones. When there is nothing further, a blank removes it.
    putText(ctx_, FIRST_DATE_ROW, ARROW_COL,
            std::string(1, static_cast<char>(window_.earlierExist() ? ARROW_DOWN : ' ')), arrow);
    putText(ctx_, FIRST_DATE_ROW, LEGEND_COL, padded(dateOrName(window_.first) + " to", 13),
            attr(Role::White));
    putText(ctx_, LAST_DATE_ROW, ARROW_COL,
            std::string(1, static_cast<char>(window_.laterExist() ? ARROW_UP : ' ')), arrow);
    putText(ctx_, LAST_DATE_ROW, LEGEND_COL, padded(dateOrName(window_.last), 10),
            attr(Role::White));
}

void GraphScreen::drawTrends() {
    // The changes are worked out for the tests in view, so they have to be drawn again after each
    // scroll.
    const WindowTrend trend = windowTrend(series_, window_, ctx_.setup.trendPeriod);
    if (!trend.shown) return;
    // Seven characters are written whatever the value, so that "+12%" is fully covered by a
    // following "0%".
    auto text = [](const std::optional<int>& change) {
        return padded(change ? signedPercent(*change) : std::string(NOT_AVAILABLE), 7);
    };
    putText(ctx_, CLASS_TREND_ROW, TREND_COL, text(trend.classChange), attr(Role::White));
    putText(ctx_, STUDENT_TREND_ROW, TREND_COL, text(trend.studentChange), attr(Role::White));
}

// Moves the bar area (names, marks and bars; the axis stays) up (rows > 0) or down.
void GraphScreen::scrollBars(int rows) {
    // Copies cells within the drawing grid, which saves redrawing twenty tests for each step. The
    // rows left free at one end keep their old contents until the caller draws the new test over
    // them.
    ScreenGrid& grid = drawTarget(ctx_);
    auto moveRow = [&](int to, int from) {
        for (int col = NAME_COL - 1; col <= BAR_LAST_COL; ++col)
            if (col != AXIS_COL) grid.at(to, col) = grid.at(from, col);
    };
    if (rows > 0) {
        // Going from the top down reads each row before it is overwritten: row 3 takes row 5, and
        // row 5 then takes row 7. The other direction has to start at the bottom for the same
        // reason.
        for (int row = AXIS_TOP; row + rows <= AXIS_BOTTOM; ++row) moveRow(row, row + rows);
    } else {
        for (int row = AXIS_BOTTOM; row + rows >= AXIS_TOP; --row) moveRow(row, row + rows);
    }
}

void GraphScreen::scroll(bool earlier) {
    // scrollWindow changes window_ itself, so it is not called when the window cannot scroll. If
    // it reports no move, the screen stays as it is.
    if (!window_.scrollable() || !scrollWindow(window_, earlier)) return;
    if (earlier) {
        // One test is two rows. Earlier tests come in at the bottom, so the picture moves up and
        // the new first test is drawn as index 0; for later tests it moves down and the new last
        // test is drawn at the top.
        scrollBars(2);
        drawTestLines(0, window_.first);
    } else {
        scrollBars(-2);
        drawTestLines(window_.last - window_.first, window_.last);
    }
    drawDates();
    drawTrends();
}

void GraphScreen::drawFrequencyFixed() {
    const std::uint8_t cyan = attr(Role::LightCyan);
    const std::string_view label = "FREQUENCY";
    for (std::size_t i = 0; i < label.size(); ++i)
        putText(ctx_, 16 + 2 * static_cast<int>(i), 3, label.substr(i, 1), cyan);
    if (item_.kind == GraphKind::Test)
        putText(ctx_, CAPTION_ROW, 4, "[" + trimmed(record_.className) + "]",
                colourAttr(ctx_, Role::BrightWhite, Role::Red));
    putText(ctx_, CAPTION_ROW, 18, "PERCENTAGE IN INTERVALS OF 10", cyan);

    const std::uint8_t grey = attr(Role::White);
    const std::uint8_t axis = attr(Role::Magenta);
    // The number beside a row is the count a bar reaching it stands for: row 43 is 1, row 3 is 41.
    for (int row = COUNT_TOP; row <= COUNT_BOTTOM; ++row) {
        putText(ctx_, row, 6, rightAligned(std::to_string(FREQUENCY_AXIS_ROW - row), 2), grey);
        putText(ctx_, row, 8, std::string(1, TEE_LEFT), axis);
    }
    std::string scale(1, TEE_RIGHT);
    // Five columns per interval, the same step as the bars and the interval labels use.
    for (int i = 0; i < INTERVALS; ++i) scale += std::string(4, LINE_H) + TEE_DOWN;
    scale.back() = CORNER;
    putText(ctx_, FREQUENCY_AXIS_ROW, 8, scale, axis);
    // Each interval reads as its lower bound over its upper bound; the last, 90 and above,
    // over -100.
    for (int k = 0; k < INTERVALS; ++k) {
        putText(ctx_, FREQUENCY_AXIS_ROW + 1, 9 + 5 * k, std::to_string(10 * k), grey);
        const std::string upper = k + 1 < INTERVALS ? std::to_string(10 * k + 9) : "100";
        putText(ctx_, FREQUENCY_AXIS_ROW + 2, 8 + 5 * k, "-" + upper, grey);
    }

    const std::uint8_t yellow = attr(Role::Yellow);
    putText(ctx_, 5, PANEL_COL, std::string(2, static_cast<char>(FULL_BLOCK)), yellow);
    putText(ctx_, 5, PANEL_COL + 2, " Original data", grey);
    putText(ctx_, 7, PANEL_COL, std::string(2, static_cast<char>(MEDIUM_SHADE)), shadeAttr());
    putText(ctx_, 7, PANEL_COL + 2, " Adjusted data", grey);
    putText(ctx_, 26, PANEL_COL, "Statistics", yellow);
    putText(ctx_, 27, PANEL_COL, std::string(10, static_cast<char>(DOUBLE_H)), yellow);
    std::vector<std::string_view> labels = {
        "Average:", "Median:", "SD:", "Range:", "Scores:", "Failing:"};
    // The correlation coefficient is listed for a test and not for the class. drawStatistics makes
    // the same choice, and its values must keep the order of these labels.
    if (item_.kind == GraphKind::Test) labels.push_back("C.Coeff:");
    // Labels are set right-aligned so that their colons meet in column 68; "Median:" has seven
    // characters and starts in column 62.
    for (std::size_t i = 0; i < labels.size(); ++i)
        putText(ctx_, STATS_FIRST_ROW + static_cast<int>(i),
                COLON_COL + 1 - static_cast<int>(labels[i].size()), labels[i], grey);
}

void GraphScreen::drawFrequencyBars() {
    const std::uint8_t yellow = attr(Role::Yellow);
    const std::uint8_t white = attr(Role::BrightWhite);
    const std::uint8_t blank = attr(Role::White);
    const std::string full(2, static_cast<char>(FULL_BLOCK));
    const std::string shade(2, static_cast<char>(MEDIUM_SHADE));
    for (int k = 1; k <= INTERVALS; ++k) {
        // Intervals count from 1 here. The first bar fills columns 9 to 12 and the tenth columns
        // 54 to 57, each between two ticks of the axis.
        const int col = 5 * k + 4;
        const int count = stats_.counts.interval[static_cast<std::size_t>(k)];
        // The rows a count fills, from row 43 up; a count too tall for the axis leaves row 3
        // to its number.
        auto filled = [](int n, int row) {
            // A count of 3 fills rows 41 to 43. A count of 50 starts at row 4, with its number
            // above it.
            const int top = n > COUNT_LIMIT ? COUNT_TOP + 1 : COUNT_BOTTOM + 1 - n;
            return n > 0 && row >= top;
        };
        // The whole height is written, blanks included, so the bar of the item shown before
        // disappears without clearing the area.
        for (int row = COUNT_TOP; row <= COUNT_BOTTOM; ++row) {
            const bool on = filled(count, row);
            putText(ctx_, row, col, on ? full + full : std::string(4, ' '), on ? yellow : blank);
        }
        // The number takes the left two columns of row 3, and the right two are filled, since the
        // bar itself stops at row 4.
        if (count > COUNT_LIMIT) {
            putText(ctx_, COUNT_TOP, col, std::to_string(count), white);
            putText(ctx_, COUNT_TOP, col + 2, full, yellow);
        }
        // The pass above has just repainted all four columns, so the adjusted bars of a dropped
        // adjustment are already gone.
        if (!adjustment_.active()) continue;
        const int adjusted = adjusted_.counts.interval[static_cast<std::size_t>(k)];
        // The adjusted bar takes over the right half of the column. Blanks above it cut the
        // original bar back to its left half, so the two stand side by side at their own heights.
        for (int row = COUNT_TOP; row <= COUNT_BOTTOM; ++row) {
            const bool on = filled(adjusted, row);
            putText(ctx_, row, col + 2, on ? shade : std::string(2, ' '), on ? shadeAttr() : blank);
        }
        if (adjusted > COUNT_LIMIT)
            putText(ctx_, COUNT_TOP, col + 2, std::to_string(adjusted), white);
    }
}

void GraphScreen::drawStatistics() {
    const FrequencyStats& s = stats_;
    std::vector<std::string> values = {
        s.average ? std::to_string(*s.average) + "%" : std::string(NO_VALUE_TEXT),
        percentOrNone(s.medianTenths, 1),
        s.sdTenths ? scaledText(*s.sdTenths, 1) : std::string(NO_VALUE_TEXT),
        percentOrNone(s.range, 0),
        std::to_string(s.counts.scores),
        failingText(s),
    };
    if (item_.kind == GraphKind::Test) values.push_back(coefficientText(s.coefficientThousandths));
    // Padded to ten characters, a value covers columns 70 to 79 and whatever stood there.
    for (std::size_t i = 0; i < values.size(); ++i)
        putText(ctx_, STATS_FIRST_ROW + static_cast<int>(i), VALUE_COL, padded(values[i], 10),
                attr(Role::White));
}

void GraphScreen::drawAdjustedPanel() {
    // Cleared before the check, so that the panel vanishes when paging has dropped the adjustment.
    fillRectangle(ctx_, Role::Blue, ADJUSTED_TITLE_ROW - 1, PANEL_COL, COUNT_BOTTOM, 79);
    if (!adjustment_.active()) return;
    const std::uint8_t green = attr(Role::LightGreen);
    putText(ctx_, ADJUSTED_TITLE_ROW, PANEL_COL, "Adjusted Stats", green);
    putText(ctx_, ADJUSTED_TITLE_ROW + 1, PANEL_COL, std::string(14, static_cast<char>(DOUBLE_H)),
            green);
    const FrequencyStats& a = adjusted_;
    // The average and the deviation are the ones the teacher chose, shown as entered; the other
    // lines come from the figures computed with them.
    std::vector<std::pair<std::string_view, std::string>> lines = {
        {"Average: ", std::to_string(adjustment_.average) + "%"},
        {"Median: ", percentOrNone(a.medianTenths, 1)},
        {"SD: ", scaledText(adjustment_.sdTenths, 1)},
        {"Range: ", percentOrNone(a.range, 0)},
        {"Failing: ", failingText(a)},
    };
    if (item_.kind == GraphKind::Test)
        lines.emplace_back("C.Coeff: ", coefficientText(a.coefficientThousandths));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = ADJUSTED_FIRST_ROW + static_cast<int>(i);
        const std::string text = std::string(lines[i].first) + lines[i].second;
        // These labels end in a colon and a blank, hence 2 where the upper panel adds 1: "Average:
        // " starts in column 61 and has its colon in column 68.
        putText(ctx_, row, COLON_COL + 2 - static_cast<int>(lines[i].first.size()), text,
                attr(Role::White));
    }
}

// ---- Keys -------------------------------------------------------------------------------

void GraphScreen::page(bool forward) {
    // A class graph has no neighbour to page to, and the key is ignored without a beep.
    if (!studentGraph() && item_.kind != GraphKind::Test) return;
    const GraphItem next = pagedItem(record_, item_, forward);
    // With no other item to go to, everything stays as it is, an active adjustment included.
    if (next == item_) return;
    item_ = next;
    compute();
    drawData();
}

// Asks for a new deviation and average and draws the result beside the original. The graph behind
// is already uncovered, as graphMenu removes its box before calling this.
void GraphScreen::tryAdjustment() {
    // A missing deviation counts as zero, so an item without figures is turned away here too.
    if (stats_.sdTenths.value_or(0) <= 0) {
        setMessage(
            ctx_, {"Cannot calculate new values when the", "original standard deviation is zero."});
        messageBox(ctx_, Role::Yellow, Role::Red, BoxMode::Error, false, 0, 0, 0, 0, "");
        click(ctx_);
        return;
    }
    const Adjustment chosen = askNewSdAndAverage(ctx_);
    // Leaving the dialogue without a choice keeps the adjustment that was active before.
    if (!chosen.active()) return;
    adjustment_ = chosen;
    // Worked out from the original figures in stats_, not from the last adjustment, so repeated
    // tries do not build on one another.
    adjusted_ = adjustedFrequencyStats(record_, ctx_.setup, item_, stats_, adjustment_);
    drawFrequencyBars();
    drawAdjustedPanel();
}

// Lists each student's value before and after the adjustment. It is offered in the menu just while
// an adjustment is active, and stats_ must still belong to the current item.
void GraphScreen::adjustedTables() {
    const bool testTable = item_.kind == GraphKind::Test;
    const Role titleColour = testTable ? Role::LightMagenta : Role::LightRed;
    // The graph has to be saved before the student list replaces it. The list is whatever image
    // the Test screen's page holds at this moment.
    saveScreen(ctx_, GRAPH_PAGE);
    restoreScreen(ctx_, STUDENT_LIST_PAGE);
    svnx::drawTitle(ctx_, testTable ? "Adjusted Test Scores" : "Adjusted Student Averages",
                    titleColour);
    fillRectangle(ctx_, Role::Blue, 2, 2, 3, 79);
    // Clears the number columns right of both name columns, leaving the students' names standing.
    fillRectangle(ctx_, Role::Blue, 5, 24, 49, 40);
    fillRectangle(ctx_, Role::Blue, 5, 63, 49, 79);
    const std::uint8_t grey = attr(Role::White);
    putText(ctx_, 2, 3, "Press `Prt Sc' to print, Alt-F prints to a file. ESC returns to graph.",
            attr(Role::LightCyan));
    const std::string name =
        testTable ? trimmed(record_.tests[item_.item].name) : trimmed(record_.className);
    putText(ctx_, 3, 3, name, attr(titleColour));
    putText(ctx_, 3, 43, "SD: " + scaledText(adjustment_.sdTenths, 1), grey);
    putText(ctx_, 3, 51, "Average:" + std::to_string(adjustment_.average), grey);
    if (testTable) {
        putText(ctx_, 3, 13, "Max Sc:" + std::to_string(record_.tests[item_.item].maxScore), grey);
        putText(ctx_, 3, 25, "Per Adj Adj.RawS", grey);
        putText(ctx_, 3, 64, "Per Adj Adj.RawS", grey);
    } else {
        putText(ctx_, 3, 24, "SAvg Adj.SAvg", grey);
        putText(ctx_, 3, 63, "SAvg Adj.SAvg", grey);
    }
    putText(ctx_, SCREEN_ROWS, 2,
            testTable ? "   `Per' = original %, `Adj' = adjusted %, `Adj.RawS' = adjusted raw "
                        "score.   "
                      : "   `SAvg' = current student average, `Adj.SAvg' = average after "
                        "adjustment.   ",
            colourAttr(ctx_, Role::Yellow, Role::Brown));

    // Both lists are indexed by student number, so entry 0 is passed over and the same index gives
    // a student's value before and after.
    const std::vector<std::int16_t> values = graphValues(record_, item_);
    const std::vector<std::int16_t> adjusted = adjustedValues(values, stats_, adjustment_);
    const int maxScore = testTable ? record_.tests[item_.item].maxScore : 0;
    for (std::size_t s = 1; s < values.size(); ++s) {
        const int n = static_cast<int>(s);
        // Students up to HALF_ENTRIES go into the left column and the rest into the right one, on
        // the rows where their names stand.
        const int row = entryRow(n);
        const int col = n <= HALF_ENTRIES ? TABLE_LEFT_COL : TABLE_RIGHT_COL;
        const int before = values[s], after = adjusted[s];
        // A raised value stands on green, a lowered one on red, and an unchanged one in plain
        // grey.
        const std::uint8_t adjustedAttr =
            after > before   ? colourAttr(ctx_, Role::BrightWhite, Role::Green)
            : after < before ? colourAttr(ctx_, Role::BrightWhite, Role::Red)
                             : grey;
        if (testTable) {
            // A negative percentage means there is no score to adjust. All three columns then show
            // the same mark, built as one text whose fields fall at offsets 0, 4 and 9, as the
            // numbers below do.
            if (before < 0) {
                const std::string mark = before == EXCUSED_PERCENT ? "x" : "*";
                putText(ctx_, row, col,
                        rightAligned(mark, 3) + " " + rightAligned(mark, 3) + "  " +
                            rightAligned(mark, 4),
                        grey);
                continue;
            }
            putText(ctx_, row, col, rightAligned(std::to_string(before), 3), grey);
            putText(ctx_, row, col + 4, rightAligned(std::to_string(after), 3), adjustedAttr);
            // The raw score is worked back from the adjusted percentage and the test's maximum,
            // and comes in tenths.
            putText(ctx_, row, col + 9,
                    rightAligned(scaledText(adjustedRawScoreTenths(after, maxScore), 1), 4), grey);
        } else {
            auto text = [](int v) {
                return rightAligned(v < 0 ? std::string(NO_VALUE_TEXT) : std::to_string(v), 3);
            };
            putText(ctx_, row, col, text(before), grey);
            // A student without an average stays grey, since comparing two missing values would
            // say nothing.
            putText(ctx_, row, col + 7, text(after), before < 0 ? grey : adjustedAttr);
        }
    }
    // Keys other than Esc and Alt-F are ignored, so the table cannot lead on to another screen.
    for (;;) {
        const Key key = readKey(ctx_, false);
        if (key.ascii == ascii::Esc) break;
        if (key.ascii == 0 && key.scan == scan::AltF) printScreenToFile(ctx_);
    }
    click(ctx_);
    restoreScreen(ctx_, GRAPH_PAGE);
    // The restored image shows the clock as it was when the graph was saved, so the clock has to
    // be drawn anew.
    invalidateClock(ctx_);
}

void GraphScreen::help() {
    saveScreen(ctx_, GRAPH_PAGE);
    clearWorkArea(ctx_);
    svnx::drawTitle(ctx_, "Graph Help", Role::Yellow);
    for (std::size_t i = 0; i < std::size(HELP_LINES); ++i)
        putText(ctx_, HELP_FIRST_ROW + static_cast<int>(i), HELP_COL, HELP_LINES[i],
                attr(Role::White));
    // Esc alone ends the help; other keys are read and dropped.
    while (readKey(ctx_, false).ascii != ascii::Esc) {
    }
    click(ctx_);
    restoreScreen(ctx_, GRAPH_PAGE);
    invalidateClock(ctx_);
}

// Returns true when the graphs are to be left, and sets exit just in that case. Otherwise the
// choice has been carried out and the graph goes on.
bool GraphScreen::graphMenu(GraphExit& exit) {
    // The list varies with the graph and the adjustment, so an item's number is not fixed. The
    // choice is therefore turned back into its text and compared by that.
    std::vector<std::string_view> items = {MENU_ANOTHER};
    if (!studentGraph()) items.push_back(MENU_TRY);
    if (adjustment_.active()) items.push_back(MENU_LOOK);
    items.insert(items.end(), {MENU_HELP, MENU_RETURN, MENU_PRINT});
    std::size_t longest = 0;
    for (std::string_view item : items) longest = std::max(longest, item.size());
    // The longest item decides the width: "Try a different SD and average." has 31 characters,
    // giving a width of 38, a left edge at 21 and text from column 27.
    const int width = static_cast<int>(longest) + 7;
    const int left = 40 - width / 2;
    const int count = static_cast<int>(items.size());
    std::string_view chosen;
    {
        clearMessage(ctx_);
        messageBox(ctx_, Role::Black, Role::Cyan, BoxMode::Empty, false, 22, left, 25 + count,
                   width, "");
        // The block ends this object's life before the choice is acted on. The chosen action then
        // draws on, or prints, the graph and not the menu box.
        BoxOnScreen box(ctx_);
        setListItems(ctx_, std::vector<std::string>(items.begin(), items.end()));
        MenuOptions options;
        options.firstRow = 23;
        options.textColumn = left + 6;
        options.textFg = Role::Black;
        options.textBg = Role::Cyan;
        const int item = verticalMenu(ctx_, options).item;
        // A result outside the list, as when the menu is given up, leaves the text empty; it
        // matches no item and the graph stays.
        if (item >= 1 && item <= count) chosen = items[static_cast<std::size_t>(item - 1)];
    }
    setColour(ctx_, Role::White, Role::Blue);
    if (chosen == MENU_ANOTHER || chosen == MENU_RETURN) {
        exit = GraphExit::ToEdit;
        return true;
    }
    if (chosen == MENU_TRY) tryAdjustment();
    if (chosen == MENU_LOOK) adjustedTables();
    if (chosen == MENU_HELP) help();
    if (chosen == MENU_PRINT) printScreenToFile(ctx_);
    return false;
}

// Turns the lock on at once, but off just when the unlock hook agrees. With no password in force,
// or no hook to ask, it beeps and changes nothing, so a lock that could not be released is not
// set.
void GraphScreen::lockKey() {
    if (!hooks_.passwordInForce || !hooks_.passwordInForce()) {
        beep(ctx_, false);
        return;
    }
    if (!locked_) {
        locked_ = true;
        // Written on the title row and left for 18 ticks; showing the clock afterwards takes the
        // row's right end back.
        putText(ctx_, 1, 71, "LOCK ON", colourAttr(ctx_, Role::BrightWhite, Role::Black));
        delayTicks(ctx_, 18);
    } else if (hooks_.unlock && hooks_.unlock()) {
        locked_ = false;
    }
    invalidateClock(ctx_);
    showClock(ctx_);
}

// A class looked at read-only (another program has it open) is not saved from here either.
void GraphScreen::save(GraphKey key) {
    if (ctx_.readOnly) {
        beep(ctx_, false);
        return;
    }
    if (key == GraphKey::Save)
        saveClass(ctx_);
    else
        saveClassCopy(ctx_, key == GraphKey::QuickSaveA ? 'A' : 'B');
}

// Computes, draws and then handles one key at a time until one of them leaves. The figures must be
// ready before the first drawing, and for a student the window too.
GraphExit GraphScreen::run() {
    compute();
    // The test count is held within 0 to MAX_TESTS before the window is laid over it.
    if (studentGraph()) window_ = openingWindow(std::clamp<int>(record_.testCount, 0, MAX_TESTS));
    drawAll();
    for (;;) {
        const Key key = readKey(ctx_, false);
        // The lock is checked ahead of the key's meaning, so none of the actions below needs to
        // know about it.
        if (locked_ && !worksWhileLocked(key)) {
            beep(ctx_, false);
            continue;
        }
        switch (meaningOf(key)) {
            case GraphKey::Menu: {
                GraphExit exit = GraphExit::ToEdit;
                if (graphMenu(exit)) return exit;
                break;
            }
            case GraphKey::Edit:
                return GraphExit::ToEdit;
            case GraphKey::Next:
            case GraphKey::Previous:
                page(meaningOf(key) == GraphKey::Next);
                break;
            case GraphKey::ScrollLater:
            case GraphKey::ScrollEarlier:
                // Frequency graphs have nothing to scroll and ignore the arrows silently.
                if (studentGraph()) scroll(meaningOf(key) == GraphKey::ScrollEarlier);
                break;
            case GraphKey::EraseArrows:
                if (studentGraph()) {
                    // Blanks the two arrows and leaves the window alone, for instance to have them
                    // off a printout; the next drawing of the dates brings them back.
                    putText(ctx_, FIRST_DATE_ROW, ARROW_COL, " ", attr(Role::White));
                    putText(ctx_, LAST_DATE_ROW, ARROW_COL, " ", attr(Role::White));
                }
                break;
            case GraphKey::ClassStats:
                showClassStats(ctx_);
                if (studentGraph()) {
                    series_ = studentSeries(record_, item_.item);
                    drawData();
                }
                break;
            case GraphKey::TrendPeriod:
                // The hook runs for every kind of graph, but just the student graph shows trends
                // and is redrawn. It needs drawAll because the heading names the period.
                if (hooks_.changeTrendPeriod && hooks_.changeTrendPeriod() && studentGraph()) {
                    series_ = studentSeries(record_, item_.item);
                    drawAll();
                }
                break;
            case GraphKey::Help:
                help();
                break;
            case GraphKey::PrintToFile:
                printScreenToFile(ctx_);
                break;
            case GraphKey::Save:
            case GraphKey::QuickSaveA:
            case GraphKey::QuickSaveB:
                save(meaningOf(key));
                break;
            case GraphKey::Quit:
                exitPrompt(ctx_, ExitMode::ExitOrQuit);
                // The prompt leaves its answer in lastKey; any value but 1 returns to the graph.
                if (ctx_.toolkit.lastKey == 1) return GraphExit::Quit;
                break;
            case GraphKey::Reports:
                return GraphExit::Reports;
            case GraphKey::Lock:
                lockKey();
                break;
            case GraphKey::Other:
                beep(ctx_, false);
                break;
        }
    }
}

}  // namespace

// Runs the graphs over an Edit screen and says where to go next. The caller's screen is kept in
// editPage and put back whichever way the graphs end; the lock flag is read and changed in place.
GraphExit showGraphs(ProgramContext& ctx, GraphItem item, int editPage, bool& locked,
                     const GraphHooks& hooks) {
    // A refusal is reported before anything is saved or drawn, so the Edit screen needs no
    // restoring.
    if (const auto refusal = graphRefusal(ctx.classRecord, item)) {
        setMessage(ctx, std::vector<std::string>(refusal->begin(), refusal->end()));
        messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
        click(ctx);
        return GraphExit::ToEdit;
    }
    saveScreen(ctx, editPage);
    GraphExit exit = GraphExit::ToEdit;
    {
        GraphScreen screen(ctx, item, locked, hooks);
        exit = screen.run();
    }
    restoreScreen(ctx, editPage);
    invalidateClock(ctx);
    setColour(ctx, Role::White, Role::Blue);
    return exit;
}

}  // namespace svnx
