// The quit and exit dialogue, with the offer to save changes.
#include <algorithm>
#include <string_view>

#include "services/exit_dialogue.h"
#include "services/file_services.h"
#include "services/program_end.h"
#include "services/recovery_copy.h"
#include "toolkit/boxed_menu.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// These two values are also the positions of the entries in the boxedMenu call of exitPrompt,
// whose result is used as the choice directly; reordering the entries means changing them too.
constexpr int EXIT_TO_MAIN_MENU = 1;
constexpr int QUIT = 2;
constexpr std::string_view QUIT_LINE = "Quit Scorvane Plus?  Yes  No ";
constexpr std::string_view SAVE_LINE_1 = "Changes have been made to this file.";
constexpr std::string_view SAVE_LINE_2 = "Do you want to save these changes?  Yes  No";

// Column of the "  Yes  No" part of a line of a centred box whose longest line is `longest`,
// so that the yes/no prompt lies exactly over it.
int yesNoColumn(std::string_view line, std::size_t longest) {
    // The line must contain "  Yes  No". In QUIT_LINE that part starts 19 characters in, so the
    // prompt lies 19 columns right of where the centred line begins.
    return centredBoxLineColumn(static_cast<int>(longest), static_cast<int>(line.size())) +
           static_cast<int>(line.find("  Yes  No"));
}

bool askOverBox(ProgramContext& ctx, int row, std::string_view line, bool start) {
    locate(ctx, row, yesNoColumn(line, line.size()));
    bool yes = start;
    const std::uint8_t ending = askYesNo(ctx, yes, Role::Black, Role::Red);
    // Esc counts as no, even while Yes is the marked answer.
    return ending != ascii::Esc && yes;
}

}  // namespace

void exitPrompt(ProgramContext& ctx, ExitMode mode) {
    int choice = QUIT;
    if (mode == ExitMode::QuitConfirm) {
        BoxOnScreen box = informationBox(ctx, {QUIT_LINE});
        // Starts on No, while the save question below starts on Yes: the preset answers neither
        // quit nor drop changes.
        const bool quit = askOverBox(ctx, 25, QUIT_LINE, false);
        box.close();
        if (!quit) {
            setLastKey(ctx, ascii::Esc);
            return;
        }
    } else if (mode == ExitMode::ExitOrQuit) {
        const int chosen = boxedMenu(ctx, 35, {"Exit to the Main Menu.", "Quit Scorvane Plus."});
        if (chosen == 0) {
            setLastKey(ctx, ascii::Esc);
            return;
        }
        choice = chosen;
    } else {
        choice = mode == ExitMode::ExitToMainMenu ? EXIT_TO_MAIN_MENU : QUIT;
    }

    if (ctx.classRecord.changesMade) {
        BoxOnScreen box = informationBox(ctx, {SAVE_LINE_1, SAVE_LINE_2});
        locate(ctx, 27, yesNoColumn(SAVE_LINE_2, std::max(SAVE_LINE_1.size(), SAVE_LINE_2.size())));
        bool save = true;
        const std::uint8_t ending = askYesNo(ctx, save, Role::Black, Role::Red);
        box.close();
        if (ending == ascii::Esc) {
            setLastKey(ctx, ascii::Esc);
            return;
        }
        if (save) {
            saveClass(ctx);
            // saveClass has no return value; a cancelled or failed save shows in lastKey alone.
            // Returning here keeps the program running with the changes still in memory.
            if (ctx.toolkit.lastKey == ascii::Esc) return;
        } else {
            // A successful save removes the recovery copy itself; without a save it has to be done
            // here.
            removeRecoveryCopy(ctx);  // the teacher chose to lose the changes
        }
    }

    if (choice == EXIT_TO_MAIN_MENU) {
        setLastKey(ctx, 1);
        return;
    }
    // Reached only when there were no changes, or they were saved or given up.
    endProgram(ctx);
}

}  // namespace svnx
