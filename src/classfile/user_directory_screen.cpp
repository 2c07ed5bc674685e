// "Select SVN Plus User Directory" and "Create New User Directory".
#include "classfile/user_directory_screen.h"

#include <algorithm>
#include <vector>

#include "classfile/location_screen_parts.h"
#include "logic/classfile/data_location.h"
#include "services/exit_dialogue.h"
#include "services/file_service_steps.h"
#include "services/program_end.h"
#include "toolkit/boxes.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view NEW_USER = "NEW-USER";
constexpr std::string_view SAMPLE_CLASS = "CHE-3A1!.SVD";
constexpr int NAME_FIELD_ROW = 27, NAME_FIELD_COL = 21;

[[noreturn]] void endWithMessage(ProgramContext& ctx,
                                 std::initializer_list<std::string_view> lines) {
    errorBox(ctx, lines);
    endProgram(ctx);
}

// Back to the program directory found at start-up; the program ends when it is gone.
void returnToProgramDirectory(ProgramContext& ctx) {
    const StartupSettings& s = ctx.settings;
    if (enterDirectory(*ctx.platform.files, s.programDrive, s.programDirectory) != DosError::None)
        endWithMessage(ctx, {"Check disk/drive and press Enter to try again"});
}

// The subdirectories of the program directory, sorted, after "NEW-USER" when it is offered;
// at most 300 entries.
std::vector<std::string> userDirectories(ProgramContext& ctx, bool offerNewUser) {
    for (;;) {
        returnToProgramDirectory(ctx);
        const auto found = ctx.platform.files->find("*.*", attr::Directory);
        if (found.ok()) {
            std::vector<std::string> subdirectories;
            for (const DirEntry& e : found.value)
                if ((e.attributes & attr::Directory) != 0 && e.name.find('.') == std::string::npos)
                    subdirectories.push_back(e.name);
            std::sort(subdirectories.begin(), subdirectories.end());
            std::vector<std::string> names;
            if (offerNewUser) names.emplace_back(NEW_USER);
            names.insert(names.end(), subdirectories.begin(), subdirectories.end());
            if (names.size() > MAX_USER_DIRECTORIES) names.resize(MAX_USER_DIRECTORIES);
            return names;
        }
        if (errorBox(ctx, {"Error reading " + ctx.settings.programDrive,
                           "Press Enter to re-try or Esc to exit."}) != ascii::Enter)
            endProgram(ctx);
    }
}

void drawScreen(ProgramContext& ctx, bool offerNewUser) {
    drawScreenHeading(
        ctx, {"Select SVN Plus User Directory",
              Role::Yellow,
              true,
              3,
              {"Use the arrow keys/PgUp/PgDn, and Enter to select your User Directory,",
               offerNewUser
                   ? "or select NEW-USER if your directory isn't listed (maximum 300 users)."
                   : "or contact network supervisor if you are a new user. To quit press Esc."}});
}

std::string userDirectoryPath(const StartupSettings& s, std::string_view name) {
    std::string path = s.programDirectory;
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(name);
}

// Copies the sample class from the program directory into the new user directory, keeping
// its date and time. A missing sample class (the teacher may have deleted it) is no error.
void copySampleClass(ProgramContext& ctx, std::string_view directory) {
    Files& files = *ctx.platform.files;
    const std::string source = userDirectoryPath(ctx.settings, SAMPLE_CLASS);
    auto opened = files.open(source, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return;
    const auto bytes = readWholeFile(*opened.value);
    const auto time = opened.value->fileTime();
    if (!bytes.ok() || !time.ok()) return;
    const std::string target = std::string(directory) + "\\" + std::string(SAMPLE_CLASS);
    const std::string temporary = std::string(directory) + "\\^^TEMP^^.SVD";
    auto created = files.create(temporary);
    if (!created.ok()) return;
    File& file = *created.value;
    const bool written =
        file.write(bytes.value) == DosError::None && file.sync() == DosError::None &&
        file.setFileTime(time.value) == DosError::None && file.close() == DosError::None;
    if (!written || files.rename(temporary, target, true) != DosError::None)
        files.remove(temporary);
}

// "Create New User Directory"; the new directory's path, or empty when the teacher leaves
// an empty field.
std::string createUserDirectory(ProgramContext& ctx, const std::vector<std::string>& listed) {
    for (;;) {
        {
            const BoxOnScreen box =
                dialogueBox(ctx, "Create New User Directory", Role::Black, Role::Cyan,
                            {"Enter new User Directory (e.g. \\SMITHJ)", " "});
            for (;;) {
                const NameFieldResult field =
                    directoryNameField(ctx, NAME_FIELD_ROW, NAME_FIELD_COL);
                if (field.name.empty()) return {};
                if (field.endKey == ascii::Esc) continue;
                if (std::find(listed.begin(), listed.end(), field.name) != listed.end()) break;
                returnToProgramDirectory(ctx);
                if (!makeNewDirectory(ctx, field.name)) continue;
                const std::string made = userDirectoryPath(ctx.settings, field.name);
                copySampleClass(ctx, made);
                return made;
            }
        }
        // A name already in the list: said in a box of its own, then the field again.
        errorBox(ctx, {"That directory already exists!"});
    }
}

}  // namespace

void selectUserDirectory(ProgramContext& ctx) {
    const bool offerNewUser = !ctx.platform.machine->programFileHidden();
    for (;;) {
        returnToProgramDirectory(ctx);
        const std::vector<std::string> names = userDirectories(ctx, offerNewUser);
        drawScreen(ctx, offerNewUser);
        setListItems(ctx, names);
        PickerOptions area;
        area.top = 7;
        area.left = 25;
        area.bottom = 46;
        area.width = 30;
        area.textFg = Role::White;
        area.textBg = Role::Blue;
        area.barFg = Role::Black;
        area.barBg = Role::White;
        const PickerResult pick = pickFromList(ctx, ctx.toolkit.listCount, area);
        if (pick.cancelled || pick.item == 0) {
            setLastKey(ctx, 0);
            exitPrompt(ctx, ExitMode::QuitConfirm);
            continue;
        }
        const std::string& name = names[static_cast<std::size_t>(pick.item - 1)];
        std::string directory;
        if (offerNewUser && pick.item == 1) {
            directory = createUserDirectory(ctx, names);
            if (directory.empty()) continue;
        } else {
            directory = userDirectoryPath(ctx.settings, name);
        }
        ctx.data.startDrive = ctx.settings.programDrive;
        ctx.data.startDirectory = directory;
        return;
    }
}

}  // namespace svnx
