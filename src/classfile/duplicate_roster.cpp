// "Duplicate Roster Details".
#include "classfile/duplicate_roster.h"

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Turns the loaded class record into the start of a new one by asking two yes/no questions and
// clearing the record with options built from the answers. The heading is drawn once, while the
// loop redraws the questions so that Esc at the second leads back to the first. The result is left
// in lastKey: 27 when the whole record was emptied, 0 when the roster was kept.
constexpr int AVERAGES_ROW = 5, ATTENDANCE_ROW = 8, CAUTION_COL = 30;

void drawHead(ProgramContext& ctx) {
    const ClassRecord& record = ctx.classRecord;
    const std::string loaded = "File loaded: " + record.className;
    drawScreenHeading(ctx, {"Duplicate Roster Details", Role::LightGreen, true, 3, {loaded}});
    // A class without tests also has no averages to lose, so the caution needs at least one test
    // besides a total weight of exactly 0.
    if (record.testCount > 0 && record.totalWeight == 0.0f) {
        const std::uint8_t bright = colourAttr(ctx, Role::BrightWhite, Role::Blue);
        putText(ctx, 3, CAUTION_COL, "[CAUTION: `Total Marks' will NOT be forwarded;", bright);
        putText(ctx, 4, CAUTION_COL, "suggest first converting to individual weights]", bright);
    }
}

// Asks at the cursor; nullopt for Esc.
std::optional<bool> ask(ProgramContext& ctx) {
    bool yes = false;
    if (askYesNo(ctx, yes, Role::Blue, Role::Red) == ascii::Esc) return std::nullopt;
    return yes;
}

}  // namespace

void duplicateRosterDetails(ProgramContext& ctx) {
    drawHead(ctx);
    for (;;) {
        clearWindow(ctx, 5, 2, 8, 79, 0, Role::Blue);
        setColour(ctx, Role::White, Role::Blue);
        locate(ctx, AVERAGES_ROW, 3);
        printBullet(ctx);
        print(ctx, "Do you wish to forward the student averages from this file into the");
        printAt(ctx, AVERAGES_ROW + 1, 5, "next file? ");
        const std::optional<bool> forward = ask(ctx);
        if (!forward) {
            // Cleared without options, so the roster goes too.
            clearClassRecord(ctx.classRecord);
            setLastKey(ctx, ascii::Esc);
            return;
        }
        setColour(ctx, Role::White, Role::Blue);
        locate(ctx, ATTENDANCE_ROW, 3);
        printBullet(ctx);
        print(ctx, "Do you wish to forward the attendance records? ");
        const std::optional<bool> attendance = ask(ctx);
        if (!attendance) continue;  // rows 4..8 cleared, asked again from the first question
        // Both answers hold a value here, because the nullopt cases have already returned or
        // started the loop again.
        clearClassRecord(ctx.classRecord, {.keepRoster = true,
                                           .forwardAverages = *forward,
                                           .keepAttendance = *attendance,
                                           .today = ctx.toolkit.today[1]});
        // Keeps a key left from the questions from being taken for the Esc result.
        setLastKey(ctx, 0);
        return;
    }
}

}  // namespace svnx
