// The program's own directory: found and made current at start-up, and installed whole with
// the program's data files the first time the program runs.
#include <string>
#include <vector>

#include "logic/classfile/embedded_data.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"

namespace svnx {
namespace {

// The program's own data files, given to a new program directory.
constexpr std::string_view DATA_FILES[] = {"COMMENTS.TXT", "CHE-3A1!.SVD"};

}  // namespace

bool enterProgramDirectory(ProgramContext& ctx) {
    StartupSettings& s = ctx.settings;
    const std::string path = ctx.platform.machine->programPath();
    const std::size_t slash = path.rfind('\\');
    s.programDirectory = slash == 2 ? path.substr(0, 3) : path.substr(0, slash);
    s.programFileName = path.substr(slash + 1);
    s.programDrive = s.programDirectory.substr(0, 1) + ":\\";

    Files& files = *ctx.platform.files;
    const bool entered = retryFileWork(ctx, [&] {
        if (enterDirectory(files, s.programDrive, s.programDirectory) == DosError::None)
            return FileAttempt::done();
        // A missing directory is installed under a hidden name and renamed into place, so a
        // start that fails half way leaves nothing behind and the next start installs again.
        std::vector<NamedBytes> contents;
        for (std::string_view name : DATA_FILES) contents.push_back({name, embeddedFile(name)});
        if (files.installDirectory(s.programDirectory, contents) == DosError::None &&
            files.changeDirectory(s.programDirectory) == DosError::None)
            return FileAttempt::done();
        return FileAttempt::failed("Cannot find " + s.programDirectory);
    });
    // Temporary files of a save that was killed.
    if (entered) files.removeLeftovers(s.programDirectory);
    return entered;
}

}  // namespace svnx
