/*
 * Works out the class-wide figures when the window opens, turns them into fifteen label and value
 * pairs and draws these over the saved screen. The rows above the correlation coefficient appear
 * first; then a slow pass computes the coefficient behind a spinner, and the remaining rows
 * follow. After that a key loop waits for Esc, and the saved screen page and the box flag are put
 * back. The text colour is drawn from a seed, which comes from the clock unless the caller passes
 * one.
 */
#include "stats/class_stats_window.h"

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "logic/stats/class_statistics.h"
#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"
#include "services/print_channel.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The graph screen keeps its own image in the same page. It opens this window from its main key
// loop, where that image is no longer needed, so the two do not collide.
constexpr int SAVED_PAGE = 4;
constexpr int BOX_TOP = 16, BOX_LEFT = 20, BOX_BOTTOM = 34, BOX_RIGHT = 60;
// The empty box is drawn the full width from its left column to its right column.
constexpr int BOX_WIDTH = BOX_RIGHT - BOX_LEFT + 1;
constexpr std::string_view TITLE = "Class Stats";
constexpr int FIRST_ROW = 18;
constexpr int COLON_COL = 45;  // every label's colon
constexpr int VALUE_COL = 47;  // every value's first column
// Tied to the order in linesOf: row 24 is entry 24 - 18 = 6, counted from 0, which must stay the
// coefficient's line.
constexpr int COEFFICIENT_ROW = 24;
constexpr std::string_view NOT_AVAILABLE = "N/A";
constexpr std::string_view NO_VALUE_TEXT = "*";
// The spinner of the correlation pass: "▌▀▐▄", one step per test.
constexpr std::array<char, 4> SPINNER{'\xDD', '\xDF', '\xDE', '\xDC'};

struct Line {
    std::string label;  // ends in ":" or ": "; its colon falls in COLON_COL
    std::string value;
};

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// Zero gets no sign, and a negative number brings its own minus.
std::string signedPercent(int points) {
    return (points > 0 ? "+" : "") + number(points) + "%";
}

std::string coefficientText(const std::optional<int>& thousandths) {
    if (!thousandths) return std::string(NOT_AVAILABLE);
    return (*thousandths > 0 ? "+" : "") + scaledText(*thousandths, 3);
}

// The window's rows 18..32, the average correlation coefficient (row 24) as given.
std::array<Line, 15> linesOf(const ClassStatistics& s, int trendPeriod,
                             const std::string& coefficient) {
    const auto& average = s.average;
    const auto& median = s.median;
    // The share in brackets is added just when there is one to show; otherwise the bare count
    // stands.
    std::string unauthorised = number(s.attendance.unauthorisedAbsences);
    if (s.unauthorisedShareTenths)
        unauthorised += " (" + scaledText(*s.unauthorisedShareTenths, 1) + "%)";
    // Entry i is drawn on row 18 + i. The three counts at the top carry a leading blank, which
    // puts their first digit in column 48, one to the right of the other values.
    return {{
        {"Students online:", " " + number(s.onlineCount)},
        {"Students offline:", " " + number(s.offlineCount)},
        {"Number of tests:", " " + number(s.testCount)},
        {"Class average: ", average ? number(average->average) + "%" : std::string(NO_VALUE_TEXT)},
        {"Class median: ",
         median ? scaledText(median->medianTenths, 1) + "%" : std::string(NO_VALUE_TEXT)},
        {"SD of student averages: ", s.standardDeviationTenths
                                         ? scaledText(*s.standardDeviationTenths, 1)
                                         : std::string(NO_VALUE_TEXT)},
        {"Avg C.Coeff. all tests: ", coefficient},
        {"Range of averages: ", median
                                    ? number(median->range) + "% (" + number(median->smallest()) +
                                          "-" + number(median->largest()) + ")"
                                    : std::string(NO_VALUE_TEXT)},
        {"Percentage failing: ", average ? scaledText(average->failingTenths, 1) + "% (" +
                                               number(average->failingCount) + ")"
                                         : std::string(NO_VALUE_TEXT)},
        {"Trend (last " + number(trendPeriod) + " tests): ",
         s.trend ? signedPercent(*s.trend) : std::string(NOT_AVAILABLE)},
        {"Total `no scores': ",
         number(s.noScores.percent) + "% (" + number(s.noScores.noScores) + ")"},
        {"Excused `no scores': ", number(s.noScores.excused)},
        {"Total absences: ", number(s.attendance.absences)},
        {"Unauth'd absences: ", unauthorised},
        {"Total times late: ", number(s.attendance.lates)},
    }};
}

// Places a label so that its last colon lands in COLON_COL. In "Class average: " the colon has
// index 13, so the label starts in column 32. The label must contain a colon.
int labelColumn(const std::string& label) {
    const auto colon = static_cast<int>(label.rfind(':'));
    return COLON_COL - colon;
}

Role textColour(const ProgramContext& ctx, std::uint32_t seed) {
    if (ctx.monochrome) return Role::BrightWhite;
    std::mt19937 random(seed);
    // Both ends of the distribution are included, so bright white can be drawn too.
    std::uniform_int_distribution<int> bright(static_cast<int>(Role::LightGreen),
                                              static_cast<int>(Role::BrightWhite));
    return static_cast<Role>(bright(random));
}

std::uint32_t clockSeed(const ProgramContext& ctx) {
    const DateTime now = ctx.platform.clock->now();
    // Hundredths of a second since midnight: 10:30:15.50 gives 3,781,550. A whole day stays below
    // 8,640,000 and fits easily; the product with the ticks may wrap, which is harmless in
    // unsigned arithmetic.
    const auto timeOfDay = static_cast<std::uint32_t>(
        ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths);
    return (ctx.platform.clock->ticks() * 2654435761u) ^ timeOfDay;
}

}  // namespace

void showClassStats(ProgramContext& ctx) {
    showClassStats(ctx, clockSeed(ctx));
}

void showClassStats(ProgramContext& ctx, std::uint32_t colourSeed) {
    const bool boxWasShowing = ctx.toolkit.boxShowing;
    saveScreen(ctx, SAVED_PAGE);
    // A key still waiting from before would abandon the correlation pass at its first test.
    flushKeys(ctx);
    const Role colour = textColour(ctx, colourSeed);
    messageBox(ctx, colour, Role::Black, BoxMode::Empty, false, BOX_TOP, BOX_LEFT, BOX_BOTTOM,
               BOX_WIDTH, TITLE);
    const std::uint8_t attr = colourAttr(ctx, colour, Role::Black);

    const ClassRecord& record = ctx.classRecord;
    const ClassStatistics stats = classStatistics(record, ctx.setup);
    // The coefficient starts as an empty text, so its label can be shown before its value is
    // known.
    auto lines = linesOf(stats, ctx.setup.trendPeriod, "");
    auto show = [&](std::size_t i) {
        const int row = FIRST_ROW + static_cast<int>(i);
        putText(ctx, row, labelColumn(lines[i].label), lines[i].label, attr);
        putText(ctx, row, VALUE_COL, lines[i].value, attr);
    };

    constexpr auto coefficientLine = static_cast<std::size_t>(COEFFICIENT_ROW - FIRST_ROW);
    for (std::size_t i = 0; i < coefficientLine; ++i) show(i);
    show(coefficientLine);

    // The costly pass: a spinner step per test; a key abandons it at once. The display is
    // brought up to date at most once a clock tick, so a fast pass costs no terminal writes.
    std::optional<int> coefficient;
    // Without a class average the pass is skipped and the coefficient reads N/A.
    if (stats.average) {
        std::uint32_t shownAt = ctx.platform.clock->ticks();
        // The callback runs once per test; returning true asks the pass to stop, false lets it go
        // on.
        coefficient = averageCorrelationThousandths(record, [&](int test) {
            if (pollKey(ctx)) {
                flushKeys(ctx);
                return true;
            }
            // Tests count from 1, so test 1 takes the first spinner character and test 5 takes it
            // again.
            const char step = SPINNER[static_cast<std::size_t>(test - 1) % SPINNER.size()];
            putText(ctx, COEFFICIENT_ROW, VALUE_COL, std::string(1, step), attr);
            if (const std::uint32_t now = ctx.platform.clock->ticks(); now != shownAt) {
                shownAt = now;
                ctx.platform.console->present();
            }
            return false;
        });
    }
    // Replaces the last spinner character, which stands in the value's first column.
    lines[coefficientLine].value = coefficientText(coefficient);
    show(coefficientLine);
    for (std::size_t i = coefficientLine + 1; i < lines.size(); ++i) show(i);

    for (;;) {
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Esc) break;
        if (key.extended() && key.scan == scan::AltF) printScreenToFile(ctx);
    }

    restoreScreen(ctx, SAVED_PAGE);
    // Put back as it was found, since a box of the caller's may have been on the screen already.
    setBoxShowing(ctx, boxWasShowing);
    click(ctx);
    setColour(ctx, Role::White, Role::Blue);
}

}  // namespace svnx
