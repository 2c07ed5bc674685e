// Loading and saving the setup file "SET_UPM.SVC" in the start directory. A missing file, or
// one whose content cannot be read, is replaced by the defaults, which are written at once; an
// unreadable one is first kept as "SET_UPM.BAK". A file that exists but cannot be opened or
// read (permissions, a disk error, a lock held by another instance) is offered again through
// the error dialogue and never replaced. The file is written through a temporary file that is
// flushed and renamed over the old one.
#include <optional>
#include <string>
#include <utility>

#include "logic/classfile/setup_file_format.h"
#include "logic/text/text_helpers.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "services/program_end.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view KEPT_SETUP_FILE = "SET_UPM.BAK";

struct SetupRead {
    enum class Status { Loaded, Missing, Unreadable, Failed } status = Status::Missing;
    SetupRecord setup;
};

SetupRead readSetupFile(ProgramContext& ctx) {
    using Status = SetupRead::Status;
    auto opened = ctx.platform.files->open(SETUP_FILE_NAME, Access::Read, ctx.settings.shareMode);
    if (opened.error == DosError::FileNotFound) return {Status::Missing, {}};
    if (!opened.ok()) return {Status::Failed, {}};
    const auto bytes = readWholeFile(*opened.value);
    opened.value->close();
    if (!bytes.ok()) return {Status::Failed, {}};
    const std::string text(bytes.value.begin(), bytes.value.end());
    std::optional<SetupRecord> decoded = decodeSetupFile(text, ctx.monochrome);
    if (!decoded) return {Status::Unreadable, {}};
    return {Status::Loaded, std::move(*decoded)};
}

// The default data directory: the start directory, which is the program directory or, in
// the network configuration, the teacher's user directory.
std::string defaultDataDirectory(const ProgramContext& ctx) {
    return ctx.data.startDirectory.empty() ? ctx.settings.programDirectory
                                           : ctx.data.startDirectory;
}

}  // namespace

void readSetupAhead(ProgramContext& ctx) {
    // Only from the program directory, which start-up has made the current one.
    Files& files = *ctx.platform.files;
    const char drive = files.currentDrive();
    const auto current = files.currentDirectory(drive);
    if (!current.ok() || upperCase(std::string(1, drive) + ":" + current.value) !=
                             upperCase(ctx.settings.programDirectory))
        return;
    SetupRead read = readSetupFile(ctx);
    if (read.status == SetupRead::Status::Loaded) ctx.setupReadAhead = std::move(read.setup);
}

void loadSetup(ProgramContext& ctx) {
    const DataLocation& data = ctx.data;
    using Status = SetupRead::Status;
    SetupRead read;
    bool readable = true;
    if (std::optional<SetupRecord> ahead = std::exchange(ctx.setupReadAhead, std::nullopt);
        ahead && data.startDrive == ctx.settings.programDrive &&
        data.startDirectory == ctx.settings.programDirectory) {
        // Read in the program directory, which has stayed the current one since.
        read = {Status::Loaded, std::move(*ahead)};
    } else {
        const bool entered = retryFileWork(ctx, [&] {
            return enterDirectory(*ctx.platform.files, data.startDrive, data.startDirectory) ==
                           DosError::None
                       ? FileAttempt::done()
                       : FileAttempt::failed("Cannot find " + data.startDirectory);
        });
        if (!entered) endProgram(ctx);
        readable = retryFileWork(ctx, [&] {
            read = readSetupFile(ctx);
            return read.status == Status::Failed
                       ? FileAttempt::failed("Cannot read " + std::string(SETUP_FILE_NAME))
                       : FileAttempt::done();
        });
    }
    if (!readable) {
        // Given up: this run goes on with the defaults, and the file stays as it is.
        setLastKey(ctx, 0);
        ctx.setup = defaultSetup(ctx.monochrome, defaultDataDirectory(ctx));
    } else if (read.status == Status::Loaded) {
        ctx.setup = std::move(read.setup);
        ctx.setup.loaded = true;
    } else if (read.status == Status::Unreadable &&
               ctx.platform.files->rename(SETUP_FILE_NAME, KEPT_SETUP_FILE, true) !=
                   DosError::None) {
        // A file that cannot be kept aside is not replaced either.
        ctx.setup = defaultSetup(ctx.monochrome, defaultDataDirectory(ctx));
    } else {
        ctx.setup = defaultSetup(ctx.monochrome, defaultDataDirectory(ctx));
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
                      *ctx.platform.files, SETUP_FILE_NAME,
                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (written != DosError::None) return FileAttempt::failed("Cannot write new setup file.");
        setup.loaded = true;
        setup.setupChanged = false;
        return FileAttempt::done();
    });
    if (!saved) errorBox(ctx, {"The program can continue but this", "SETUP will not be saved."});
}

}  // namespace svnx
