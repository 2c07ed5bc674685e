// Loading and saving the setup file "SET_UPM.SVC" in the start directory. A missing or
// unreadable file is replaced by the defaults, which are written at once. The file is
// written through a temporary file that is flushed and renamed over the old one.
#include <optional>
#include <string>

#include "classfile/file_service_steps.h"
#include "classfile/file_services.h"
#include "logic/classfile/setup_file_format.h"
#include "toolkit/program_end.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view TEMPORARY_SETUP_FILE = "^^TEMP^^.SVC";

std::optional<SetupRecord> readSetupFile(ProgramContext& ctx) {
    auto opened = ctx.platform.files->open(SETUP_FILE_NAME, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return std::nullopt;
    const auto bytes = readWholeFile(*opened.value);
    opened.value->close();
    if (!bytes.ok()) return std::nullopt;
    const std::string text(bytes.value.begin(), bytes.value.end());
    return decodeSetupFile(text, ctx.settings.monochrome);
}

// The default data directory: the start directory, which is the program directory or, in
// the network configuration, the teacher's user directory.
std::string defaultDataDirectory(const ProgramContext& ctx) {
    return ctx.data.startDirectory.empty() ? ctx.settings.programDirectory
                                           : ctx.data.startDirectory;
}

}  // namespace

void loadSetup(ProgramContext& ctx) {
    const DataLocation& data = ctx.data;
    const bool entered = retryFileWork(ctx, [&] {
        return enterDirectory(*ctx.platform.files, data.startDrive, data.startDirectory) ==
                       DosError::None
                   ? FileAttempt::done()
                   : FileAttempt::failed("Cannot find " + data.startDirectory);
    });
    if (!entered) endProgram(ctx);

    if (std::optional<SetupRecord> loaded = readSetupFile(ctx)) {
        ctx.setup = std::move(*loaded);
        ctx.setup.loaded = true;
    } else {
        ctx.setup = defaultSetup(ctx.settings.monochrome, defaultDataDirectory(ctx));
        ctx.setup.createdWithDefaults = true;
        saveSetup(ctx);  // not loaded yet: written without the "Saving new Setup..." box
    }
    ctx.data.dataDrive = ctx.setup.defaultDataDrive;
    ctx.data.dataDirectory = ctx.setup.defaultDataDirectory;
}

void saveSetup(ProgramContext& ctx) {
    SetupRecord& setup = ctx.setup;
    const bool saved = retryFileWork(ctx, [&]() -> FileAttempt {
        const DosError entered =
            enterDirectory(*ctx.platform.files, ctx.data.startDrive, ctx.data.startDirectory);
        // Before the setup counts as loaded it is written without the box.
        std::optional<BoxOnScreen> box;
        if (setup.loaded) box.emplace(informationBox(ctx, {"Saving new Setup..."}));
        ensureDataLocationDrives(setup);
        const std::string text = encodeSetupFile(setup);
        const DosError written =
            entered != DosError::None
                ? entered
                : replaceFile(
                      *ctx.platform.files, TEMPORARY_SETUP_FILE, SETUP_FILE_NAME,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (written != DosError::None) return FileAttempt::failed("Cannot write new setup file.");
        setup.loaded = true;
        setup.setupChanged = false;
        return FileAttempt::done();
    });
    if (!saved) errorBox(ctx, {"The program can continue but this", "SETUP will not be saved."});
}

}  // namespace svnx
