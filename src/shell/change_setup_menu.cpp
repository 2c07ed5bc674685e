// "Change Setup": the teacher-wide settings.
#include "shell/change_setup_menu.h"

#include "classfile/cursor_colour_dialogue.h"
#include "classfile/data_location_screens.h"
#include "classfile/modem_dialogue.h"
#include "classfile/password.h"
#include "classfile/teacher_name_dialogue.h"
#include "edit/class_options.h"
#include "logic/text/text_helpers.h"
#include "marks/change_letter_grade_format_screen.h"
#include "reports/choose_printer_screen.h"
#include "services/file_services.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

void drawChangeSetupScreen(ProgramContext& ctx) {
    drawScreenHeading(ctx,
                      {"Change Setup",
                       Role::LightMagenta,
                       false,
                       3,
                       {"Use the arrow keys and Enter to select one of the following, or press a",
                        "number key for immediate execution."}});
}

}  // namespace

// Each pass redraws the screen and rebuilds the list, since the dialogue just left may have drawn
// over it or changed a label. Choosing item 9 is the only return.
void changeSetupMenu(ProgramContext& ctx) {
    for (;;) {
        drawChangeSetupScreen(ctx);
        // The position in this list is the case number below, so the two must be changed together.
        // The third label and case 3 test teacherName the same way, which keeps the wording and
        // the action in step.
        setListItems(
            ctx, {"Printer setup.", "Default data disk location.",
                  ctx.setup.teacherName.empty() ? "Teacher's name." : "Password.",
                  "Letter grade format.", "Optional data categories.", "Modem settings.",
                  "Change Edit cursor color.", "Change trend period.", "Return to the Main Menu."});
        const MenuOptions o{.firstRow = 5, .textColumn = 9, .hotKeys = "Q", .escMeansLast = true};
        MenuResult chosen = verticalMenu(ctx, o);
        if (chosen.hotKey == 'Q') chosen.item = 9;
        switch (chosen.item) {
            case 1:
                choosePrinter(ctx);
                break;
            case 2:
                // Cleared first so that an Esc found after the drive dialogue cannot be one left
                // over from earlier; an Esc there skips the pathname question.
                setLastKey(ctx, 0);
                changeDataDrive(ctx, PathnameMode::Default);
                if (ctx.toolkit.lastKey != ascii::Esc)
                    changeDataPathname(ctx, PathnameMode::Default);
                setLastKey(ctx, 0);
                break;
            case 3:
                if (ctx.setup.teacherName.empty())
                    teacherNameDialogue(ctx);
                else
                    changePassword(ctx);
                break;
            case 4:
                changeLetterGradeFormat(ctx);
                break;
            case 5:
                changeCategories(ctx);
                break;
            case 6:
                modemDialogue(ctx);
                break;
            case 7:
                cursorColourDialogue(ctx);
                break;
            case 8:
                changeTrendPeriod(ctx);
                break;
            case 9:
                // An unchanged setup is not written. saveSetup clears setupChanged only when the
                // write succeeds, so after a failed save the flag stays set and leaving this menu
                // again makes another attempt.
                if (ctx.setup.setupChanged) {
                    setLastKey(ctx, 0);
                    saveSetup(ctx);
                }
                return;
            default:
                break;
        }
    }
}

}  // namespace svnx
