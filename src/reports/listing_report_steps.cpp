/*
 * Asks the questions that belong to particular reports and writes the answers into the report's
 * job. A function here keeps its answers in local variables and copies them to the job after its
 * last question, so leaving with Esc keeps the job as it was. The returned key steers the step
 * runner: Esc moves it back, another key moves it on. Two of the functions ask two questions on
 * one screen and treat Esc on the second as a restart of that screen.
 */
#include "reports/listing_report_steps.h"

#include <array>
#include <string>

#include "logic/reports/listing_report_rules.h"
#include "logic/text/text_helpers.h"
#include "reports/report_step_screen.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int OPTIONS_ROW = 5;
constexpr int OPTIONS_COL = 6;
// The count stands right after its label: SEATS_TEXT has 41 characters and "across: " has 8, so 6
// + 41 + 8 = 55; with "deep: " it is 6 + 41 + 6 = 53. New wording must move these columns too.
constexpr int SEATS_ACROSS_COL = 55;
constexpr int SEATS_DEEP_COL = 53;
constexpr std::string_view SEATS_TEXT = "Use arrow keys to select number of seats ";

constexpr KeyBinding<SeatKey> SEAT_KEYS[] = {{{0, scan::Left}, SeatKey::Fewer},
                                             {{0, scan::Right}, SeatKey::More}};

// One seat count on its row: Left and Right change it in place; Enter or Esc ends it.
std::uint8_t askSeats(ProgramContext& ctx, int row, int col, const SeatLimits& limits, int& seats) {
    const std::uint8_t shown = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    for (;;) {
        // Padding to two places wipes the old second digit, as when 10 becomes 9.
        putText(ctx, row, col, padRight(std::to_string(seats), 2), shown);
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter || key.ascii == ascii::Esc) {
            click(ctx);
            return key.ascii;
        }
        if (const auto change = KeyMap(SEAT_KEYS).find(key))
            seats = stepSeats(seats, limits, *change);
        else
            beep(ctx, false);
    }
}

}  // namespace

std::uint8_t askCategoryChoice(ProgramContext& ctx, ReportJob& job) {
    for (;;) {
        clearStepScreen(ctx, job);
        stepLine(ctx, STEP_QUESTION_ROW,
                 "Include this information? (press Enter to accept default):");
        const std::string first = ctx.setup.category1Title + ":";
        const std::string line = first + "  Yes  No    " + ctx.setup.category2Title + ":  Yes  No ";
        putText(ctx, OPTIONS_ROW, OPTIONS_COL, line, colourAttr(ctx, Role::White, Role::Blue));
        // Each prompt goes just past its title's colon, so the columns follow the length of the
        // titles. With "Tests" and "Work", first has 6 characters, giving 6 + 6 = 12; line has 34
        // and its tail 11, giving 6 + 34 - 11 + 1 = 30.
        const std::array<int, 2> promptCols{
            OPTIONS_COL + static_cast<int>(first.size()),
            OPTIONS_COL + static_cast<int>(line.size() - std::string_view(":  Yes  No ").size()) +
                1};
        // Made inside the outer loop, so a restart puts both answers back to Yes.
        std::array<bool, 2> include{true, true};
        std::uint8_t key = ascii::Enter;
        // Declared outside the inner loop because the Esc test below needs to know which question
        // was open.
        std::size_t i = 0;
        for (; i < include.size(); ++i) {
            locate(ctx, OPTIONS_ROW, promptCols[i]);
            key = askYesNo(ctx, include[i], Role::Blue, Role::Red);
            if (key == ascii::Esc) break;
        }
        if (key == ascii::Esc) {
            if (i == 0) return key;
            continue;  // Esc on the second question starts the step again
        }
        job.includeCategory1 = include[0];
        job.includeCategory2 = include[1];
        return key;
    }
}

std::uint8_t askTestDescriptions(ProgramContext& ctx, ReportJob& job) {
    clearStepScreen(ctx, job);
    bool descriptions = false;
    std::uint8_t key = askYesNoStep(ctx, STEP_QUESTION_ROW,
                                    "Include test description with each test name?", descriptions);
    if (key == ascii::Esc) return key;
    bool headings = true;
    if (descriptions) {
        clearStepScreen(ctx, job);
        key = askYesNoStep(ctx, STEP_QUESTION_ROW, "Include column headings for each student?",
                           headings);
        if (key == ascii::Esc) return key;
    }
    job.testDescriptions = descriptions;
    // headings is still true when its question was passed over, so it counts only together with
    // descriptions.
    job.headingsPerStudent = descriptions && headings;
    // Without this, a near letter answer given before the teacher stepped back would stay in the
    // job.
    if (descriptions) job.quality = PrintQuality::Draft;  // the quality step is passed over
    return key;
}

bool raisingAsked(const ProgramContext& ctx) {
    return raiseBandOf(ctx.setup.passMark).has_value();
}

std::uint8_t askAverageRaising(ProgramContext& ctx, ReportJob& job) {
    const std::optional<RaiseBand> band = raiseBandOf(ctx.setup.passMark);
    // The runner passes this step over by the same test; the check here keeps *band below from
    // being read when there is no band.
    if (!band) {
        job.raiseAverages = false;
        return ascii::Enter;
    }
    clearStepScreen(ctx, job);
    putText(ctx, OPTIONS_ROW, STEP_TEXT_COL, "[for the report only -- doesn't affect your file.]",
            colourAttr(ctx, Role::White, Role::Blue));
    bool raise = true;
    const std::uint8_t key = askYesNoStep(ctx, STEP_QUESTION_ROW, raiseQuestion(*band), raise);
    if (key != ascii::Esc) job.raiseAverages = raise;
    return key;
}

std::uint8_t askSeatsAcrossAndDeep(ProgramContext& ctx, ReportJob& job) {
    const std::uint8_t attr = colourAttr(ctx, Role::White, Role::Blue);
    for (;;) {
        clearStepScreen(ctx, job);
        stepLine(ctx, STEP_QUESTION_ROW, "");
        putText(ctx, STEP_QUESTION_ROW, OPTIONS_COL, std::string(SEATS_TEXT) + "across: 7 ", attr);
        int across = SEATS_START;
        // The 7 in the label is overwritten at once: askSeats first shows the value of across.
        if (askSeats(ctx, STEP_QUESTION_ROW, SEATS_ACROSS_COL, SEATS_ACROSS, across) == ascii::Esc)
            return ascii::Esc;
        putText(ctx, OPTIONS_ROW, OPTIONS_COL, std::string(SEATS_TEXT) + "deep: 7 ", attr);
        int deep = SEATS_START;
        if (askSeats(ctx, OPTIONS_ROW, SEATS_DEEP_COL, SEATS_DEEP, deep) == ascii::Esc)
            continue;  // back to the seats across
        job.seatsAcross = across;
        job.seatsDeep = deep;
        return ascii::Enter;
    }
}

}  // namespace svnx
