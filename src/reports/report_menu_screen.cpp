// The "Print a Report" menu, its hot keys and the "Select" box of other options.
#include "reports/report_menu_screen.h"

#include <optional>
#include <string>

#include "logic/reports/report_menu_rules.h"
#include "logic/reports/report_option_rules.h"
#include "reports/choose_printer_screen.h"
#include "reports/report_help_screen.h"
#include "reports/report_runner.h"
#include "reports/report_step_screen.h"
#include "services/exit_dialogue.h"
#include "services/file_services.h"
#include "services/print_channel.h"
#include "stats/class_stats_window.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The row above the first item: item n stands on row 5 + n, so the sixteenth is on row 21.
constexpr int MENU_FIRST_ROW = 5;  // items from row 6
constexpr int MENU_TEXT_COL = 12;  // sixteen items: the text starts three columns to the left
constexpr int REDIRECT_ROW = 46;
constexpr int PRINTER_ROW = 48;
// The letters offered to the menu component. Each has its row in HOT_KEY_ACTIONS, and a new letter
// needs one too, or it would be returned with no action to carry out. The three signs for the Ctrl
// keys are in that table but not here.
constexpr std::string_view HOT_KEYS = "CEFGHQS";

constexpr int SELECT_TOP = 20;
constexpr int SELECT_LEFT = 24;
constexpr int SELECT_BOTTOM = 29;
constexpr int SELECT_WIDTH = 34;
// The six choices take rows 22 to 27, inside a box from row 20 to row 29. More choices need a
// taller box.
constexpr int SELECT_FIRST_ROW = 21;  // choices from row 22
constexpr int SELECT_TEXT_COL = 30;

// Shared by the hot keys and the "Select" box, so that both end in the same switch in perform.
enum class MenuAction {
    ClassStats,
    BackToEdit,
    PrintToFile,
    Help,
    ExitOrQuit,
    Save,
    QuickCopyA,
    QuickCopyB,
    ExitToMainMenu,
    QuitProgram,
    ChoosePrinter,
};

// What the menu does after an action: show itself again, enter afresh (after a new printer),
// or return to the Edit screens.
enum class AfterAction { ShowAgain, Reenter, Return };

struct HotKey {
    char letter;  // as the menu component returns it; "^", "_", "`" for Ctrl-F1..F3
    MenuAction action;
};
// Both E and G lead back to the Edit screens, and S and the sign for Ctrl-F3 both save the class.
constexpr HotKey HOT_KEY_ACTIONS[] = {
    {'C', MenuAction::ClassStats},  {'E', MenuAction::BackToEdit}, {'G', MenuAction::BackToEdit},
    {'F', MenuAction::PrintToFile}, {'H', MenuAction::Help},       {'Q', MenuAction::ExitOrQuit},
    {'S', MenuAction::Save},        {'`', MenuAction::Save},       {'^', MenuAction::QuickCopyA},
    {'_', MenuAction::QuickCopyB},
};

struct SelectChoice {
    std::string_view text;
    MenuAction action;
};
// The order matters: selectBox turns item n of the box into entry n - 1 here. It also names the
// six texts one by one, so an added entry must be added there as well.
constexpr SelectChoice SELECT_CHOICES[] = {
    {"Exit to the Main Menu.", MenuAction::ExitToMainMenu},
    {"Quit Scorvane.", MenuAction::QuitProgram},
    {"Return to Edit screens.", MenuAction::BackToEdit},
    {"Read Report help screen.", MenuAction::Help},
    {"Print report to a file.", MenuAction::PrintToFile},
    {"Choose another printer.", MenuAction::ChoosePrinter},
};

// The destination when nothing is redirected, for example "LPT2" for port 2. It serves both as the
// starting value and as the value a redirect is recognised by.
std::string portDestination(const ProgramContext& ctx) {
    return "LPT" + std::to_string(ctx.setup.lptPort);
}

void drawReportMenu(ProgramContext& ctx) {
    clearWorkArea(ctx);
    drawReportTitle(ctx, "Print a Report");
    stepLine(ctx, 3, "Use the arrow and Enter keys to select a report, or press Esc for a list");
    printAt(ctx, 4, STEP_TEXT_COL, "of other options.");
    // A destination other than the printer's own port means the output was redirected, and the
    // teacher is told where it goes.
    if (ctx.print.destination != portDestination(ctx))
        stepLine(ctx, REDIRECT_ROW, "Output re-directed to " + ctx.print.destination);
    stepLine(ctx, PRINTER_ROW,
             "Printer setup: " + ctx.setup.printerName + " at " + portDestination(ctx));
}

// Leaving the class, for the Main Menu (mode ExitOrQuit or ExitToMainMenu) or the program
// (which does not come back); false when the teacher stayed.
bool leaveClass(ProgramContext& ctx, ExitMode mode) {
    exitPrompt(ctx, mode);
    // The answer to the exit prompt is read from the last key pressed, so no other key may be read
    // between the prompt and this test.
    if (ctx.toolkit.lastKey == ascii::Esc) return false;
    // Set only once the teacher has agreed to leave; the caller of runReportMenu looks for this
    // value.
    ctx.print.printMode = PrintMode::LeaveClass;
    invalidateClock(ctx);
    ctx.print.destination.clear();
    return true;
}

// Carries out one action and tells the menu how to go on. Cases that break show the menu again;
// going back to Edit and leaving the class return from it, and both clear the destination.
AfterAction perform(ProgramContext& ctx, MenuAction action) {
    switch (action) {
        case MenuAction::ClassStats:
            showClassStats(ctx);
            break;
        case MenuAction::BackToEdit:
            ctx.print.destination.clear();
            return AfterAction::Return;
        case MenuAction::PrintToFile:
            askPrintFile(ctx, PrintMode::Report);
            // A failure while choosing the file must not outlast this action, so the mode goes
            // back to ordinary report printing and the menu carries on.
            if (ctx.print.printMode == PrintMode::Failed) ctx.print.printMode = PrintMode::Report;
            break;
        case MenuAction::Help:
            showReportHelp(ctx);
            break;
        case MenuAction::ExitOrQuit:
            if (leaveClass(ctx, ExitMode::ExitOrQuit)) return AfterAction::Return;
            break;
        case MenuAction::ExitToMainMenu:
            if (leaveClass(ctx, ExitMode::ExitToMainMenu)) return AfterAction::Return;
            break;
        case MenuAction::QuitProgram:
            if (leaveClass(ctx, ExitMode::Quit)) return AfterAction::Return;
            break;
        case MenuAction::Save:
            saveClass(ctx);
            break;
        case MenuAction::QuickCopyA:
            saveClassCopy(ctx, 'A');
            break;
        case MenuAction::QuickCopyB:
            saveClassCopy(ctx, 'B');
            break;
        case MenuAction::ChoosePrinter:
            choosePrinter(ctx);
            // The printer's port may be another one now, so the menu is entered afresh and the
            // destination is set from the setup again. This also drops a redirect to a file.
            return AfterAction::Reenter;
    }
    return AfterAction::ShowAgain;
}

// The "Select" box of other options, the cursor on the choice made last time; nothing after
// Esc.
std::optional<MenuAction> selectBox(ProgramContext& ctx) {
    clearMessage(ctx);
    messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Empty, false, SELECT_TOP, SELECT_LEFT,
               SELECT_BOTTOM, SELECT_WIDTH, "Select");
    BoxOnScreen box(ctx);
    setListItems(ctx, {SELECT_CHOICES[0].text, SELECT_CHOICES[1].text, SELECT_CHOICES[2].text,
                       SELECT_CHOICES[3].text, SELECT_CHOICES[4].text, SELECT_CHOICES[5].text});
    MenuOptions o;
    // The mode is one more than the item the cursor starts on: after choice 3 it is 4.
    o.mode = ctx.reportMenu.lastSelectChoice + 1;
    o.firstRow = SELECT_FIRST_ROW;
    o.textColumn = SELECT_TEXT_COL;
    o.textFg = Role::Black;
    o.textBg = Role::Cyan;
    const MenuResult chosen = verticalMenu(ctx, o);
    // The box is closed before the action runs, because actions draw screens of their own.
    box.close();
    // Item 0 has to be caught before the lookup below, where it would give index -1. The
    // remembered choice is left as it was.
    if (chosen.item == 0) return std::nullopt;
    ctx.reportMenu.lastSelectChoice = chosen.item;
    return SELECT_CHOICES[chosen.item - 1].action;
}

// The menu from its screen on; returns how it ended.
AfterAction showReportMenu(ProgramContext& ctx, const ReportJob& base) {
    for (;;) {
        // Drawn on each pass, since the action or report of the pass before has written over the
        // screen.
        drawReportMenu(ctx);
        std::vector<std::string> texts;
        for (const auto& item : REPORT_MENU_ITEMS) texts.emplace_back(item.text);
        setListItems(ctx, texts);
        MenuOptions o;
        o.mode = ctx.reportMenu.lastReport + 1;
        o.firstRow = MENU_FIRST_ROW;
        o.textColumn = MENU_TEXT_COL;
        o.hotKeys = std::string(HOT_KEYS);
        const MenuResult chosen = verticalMenu(ctx, o);

        std::optional<MenuAction> action;
        // A hot key is looked at before the item, so it acts whatever item the cursor is on.
        if (chosen.hotKey != 0) {
            for (const HotKey& hot : HOT_KEY_ACTIONS)
                if (hot.letter == chosen.hotKey) action = hot.action;
        } else if (chosen.item == 0 && chosen.key.ascii == ascii::Esc) {
            action = selectBox(ctx);
        }
        // Still empty after Esc in the "Select" box; the item is 0 then, and the test below shows
        // the menu again.
        if (action) {
            const AfterAction after = perform(ctx, *action);
            if (after != AfterAction::ShowAgain) return after;
            continue;
        }
        if (chosen.item == 0) continue;  // a key that ended the menu without a choice

        ctx.reportMenu.lastReport = chosen.item;
        // The item number is used directly as the enum value, so the order of REPORT_MENU_ITEMS
        // and the numbering of ReportItem must agree.
        const auto item = static_cast<ReportItem>(chosen.item);
        if (item == ReportItem::ChooseAnotherPrinter) {
            choosePrinter(ctx);
            return AfterAction::Reenter;
        }
        // A fresh copy for each report, so answers given for one do not carry over to the next.
        ReportJob job = base;
        job.quality = PrintQuality::Draft;
        runReport(ctx, item, job);
    }
}

}  // namespace

void runReportMenu(ProgramContext& ctx) {
    for (;;) {
        // Done on entry and after a printer was chosen, but not between reports, so a redirect to
        // a file holds for the reports that follow it.
        ctx.print.destination = portDestination(ctx);
        todayTexts(ctx);
        ReportJob base;
        base.dateText = ctx.toolkit.today[FIRST_DATE_FORM];
        if (showReportMenu(ctx, base) == AfterAction::Return) return;
    }
}

}  // namespace svnx
