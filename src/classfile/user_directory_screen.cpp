// "Select SVN Plus User Directory".
#include "classfile/user_directory_screen.h"

#include <vector>

#include "classfile/create_user_directory_dialogue.h"
#include "classfile/user_directories.h"
#include "logic/classfile/user_directory_rules.h"
#include "services/exit_dialogue.h"
#include "services/program_end.h"
#include "toolkit/boxes.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view TITLE = "Select SVN Plus User Directory";
constexpr std::string_view HELP_LINE =
    "Use the arrow keys/PgUp/PgDn, and Enter to select your User Directory,";
constexpr std::string_view NEW_USER_LINE =
    "or select NEW-USER if your directory isn't listed (maximum 300 users).";
constexpr std::string_view NO_NEW_USER_LINE =
    "or contact network supervisor if you are a new user. To quit press Esc.";

// The list's window: rows 7..46, columns 25..54.
PickerOptions listArea() {
    PickerOptions area;
    area.top = 7;
    area.left = 25;
    area.bottom = 46;
    area.width = 30;
    area.textFg = Role::White;
    area.textBg = Role::Blue;
    area.barFg = Role::Black;
    area.barBg = Role::White;
    return area;
}

// The subdirectories of the program directory, read again until they can be; Esc at the error
// ends the program.
std::vector<std::string> readSubdirectories(ProgramContext& ctx) {
    for (;;) {
        // The search pattern below is relative to the current directory, so each attempt first
        // goes back to the program directory.
        returnToProgramDirectory(ctx);
        const auto found = ctx.platform.files->find("*.*", attr::Directory);
        if (found.ok()) {
            std::vector<std::string> names;
            // The attribute is tested again for each entry, so plain files are dropped if the
            // search returns them. Refusing names with a dot removes "." and "..", and also
            // directories with an extension.
            for (const DirEntry& e : found.value)
                if ((e.attributes & attr::Directory) != 0 && e.name.find('.') == std::string::npos)
                    names.push_back(e.name);
            // Finding no subdirectories is not an error: the list is then empty.
            return names;
        }
        // Enter repeats the search; every other key ends the program.
        if (errorBox(ctx, {"Error reading " + ctx.settings.programDrive,
                           "Press Enter to re-try or Esc to exit."}) != ascii::Enter)
            endProgram(ctx);
    }
}

void drawScreen(ProgramContext& ctx, bool offerNewUser) {
    drawScreenHeading(ctx, {TITLE,
                            Role::Yellow,
                            true,
                            3,
                            {HELP_LINE, offerNewUser ? NEW_USER_LINE : NO_NEW_USER_LINE}});
}

}  // namespace

// Each round reads the directories afresh, so a pass after a cancelled quit or creation shows the
// current state. Only a chosen or newly made directory leaves the loop by the return at its end.
void selectUserDirectory(ProgramContext& ctx) {
    // The program file's hidden attribute works as a switch: while it is set, NEW-USER is not
    // offered. The one value goes to the list, the help line and userDirectoryPick, which must
    // agree on what an item number means.
    const bool offerNewUser = !ctx.platform.machine->programFileHidden();
    for (;;) {
        const std::vector<std::string> names =
            userDirectoryList(readSubdirectories(ctx), offerNewUser);
        drawScreen(ctx, offerNewUser);
        // Must come before pickFromList, which is given the count of the toolkit's list.
        setListItems(ctx, names);
        const PickerResult pick = pickFromList(ctx, ctx.toolkit.listCount, listArea());
        std::string directory;
        switch (userDirectoryPick(pick.item, pick.cancelled, offerNewUser)) {
            case UserDirectoryPick::AskToQuit:
                setLastKey(ctx, 0);
                exitPrompt(ctx, ExitMode::QuitConfirm);
                // Reached when exitPrompt returns; this continues the outer loop, so the list is
                // read and drawn again.
                continue;
            case UserDirectoryPick::CreateNew:
                directory = createUserDirectory(ctx, names);
                // An empty path means no directory was made, and the list is shown again.
                if (directory.empty()) continue;
                break;
            case UserDirectoryPick::Existing:
                // Picker items count from 1 and names from 0, so item 3 is names[2].
                directory =
                    userDirectoryPath(ctx.settings, names[static_cast<std::size_t>(pick.item - 1)]);
                break;
        }
        // loadSetup enters this drive and directory to read the setup file, so the selection has
        // to be made before it runs.
        ctx.data.startDrive = ctx.settings.programDrive;
        ctx.data.startDirectory = directory;
        return;
    }
}

}  // namespace svnx
