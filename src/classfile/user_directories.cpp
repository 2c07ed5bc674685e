/*
 * Goes back to the program directory that start-up recorded in the settings, and builds the paths
 * of directories below it.
 */
#include "classfile/user_directories.h"

#include "services/file_service_steps.h"
#include "services/program_end.h"
#include "toolkit/boxes.h"

namespace svnx {

void returnToProgramDirectory(ProgramContext& ctx) {
    const StartupSettings& s = ctx.settings;
    if (enterDirectory(*ctx.platform.files, s.programDrive, s.programDirectory) == DosError::None)
        return;
    errorBox(ctx, {"Check disk/drive and press Enter to try again"});
    endProgram(ctx);
}

std::string userDirectoryPath(const StartupSettings& settings, std::string_view name) {
    std::string path = settings.programDirectory;
    // A program directory at the root, such as "C:\", already ends in a backslash; "C:\SVNX" gets
    // one added.
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + std::string(name);
}

}  // namespace svnx
