// The drive list, the default location and the directory listing.
#include "classfile/data_location_service.h"

#include "logic/classfile/data_location_rules.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"

namespace svnx {

void scanDrives(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    StartupSettings& s = ctx.settings;
    ctx.data.drives.clear();
    for (const char letter : files.drives()) {
        if (ctx.data.drives.size() == MAX_DRIVES) break;
        ctx.data.drives.push_back(std::string(1, letter) + ":\\");
        if (s.networkMode && !s.skipNetworkDetection && files.isRemote(letter)) {
            s.networkPresent = true;
            if (ctx.platform.machine->shareInstalled()) s.shareMode = 1;
        }
    }
}

void useDefaultLocation(ProgramContext& ctx) {
    DataLocation& data = ctx.data;
    SetupRecord& setup = ctx.setup;
    if (setup.defaultDataDrive.empty() ||
        enterDirectory(*ctx.platform.files, setup.defaultDataDrive, setup.defaultDataDirectory) !=
            DosError::None) {
        setup.defaultDataDrive = data.startDrive;
        setup.defaultDataDirectory = data.startDirectory;
        enterDirectory(*ctx.platform.files, data.startDrive, data.startDirectory);
    }
    data.dataDrive = setup.defaultDataDrive;
    data.dataDirectory = setup.defaultDataDirectory;
    data.dataDepth = directoryDepth(data.dataDirectory);
    data.defaultDepth = data.dataDepth;
}

std::uint64_t kilobytesFree(ProgramContext& ctx, std::string_view drive) {
    Files& files = *ctx.platform.files;
    const char letter = drive.empty() ? files.currentDrive() : drive[0];
    const auto free = files.freeSpace(letter);
    return free.ok() ? free.value / 1024 : 0;
}

bool listClasses(ProgramContext& ctx, std::string_view drive, std::string_view directory) {
    Files& files = *ctx.platform.files;
    DataLocation& data = ctx.data;
    return retryFileWork(ctx, [&] {
        // Of all entries only two kinds can be listed: names with the extension "SVD" and
        // names without an extension (subdirectories, and the odd file whose name ends in
        // "SVD"). Asking for just those two leaves the other files of a large directory
        // unexamined.
        const std::string cannotFind = "Cannot find " + std::string(directory);
        if (enterDirectory(files, drive, directory) != DosError::None)
            return FileAttempt::failed(cannotFind);
        auto classes = files.find("*.SVD", attr::Directory);
        auto plain = files.find("*", attr::Directory);
        if (!classes.ok() || !plain.ok()) return FileAttempt::failed(cannotFind);
        data.classNames.clear();
        data.subdirectories.clear();
        data.kilobytesFree = kilobytesFree(ctx, drive);
        for (const auto* found : {&classes.value, &plain.value})
            for (const DirEntry& entry : *found)
                addListingEntry(data, entry.name, (entry.attributes & attr::Directory) != 0);
        return FileAttempt::done();
    });
}

}  // namespace svnx
