// The common error dialogue and the steps every file service is built from.
#include "services/file_services.h"

#include "services/file_service_steps.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::size_t READ_CHUNK = 16384;

}  // namespace

bool fileErrorDialogue(UiContext& ctx, std::string_view firstLine) {
    const std::string first = ctx.toolkit.messageLines[1];
    setMessage(ctx, {first.empty() ? std::string(firstLine) : first, std::string(CHECK_DISK_LINE),
                     std::string(OR_ESC_LINE)});
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
    if (ctx.toolkit.lastKey == ascii::Enter) return true;
    setLastKey(ctx, ascii::Esc);
    return false;
}

bool retryFileWork(UiContext& ctx, const std::function<FileAttempt()>& attempt) {
    setLastKey(ctx, 0);
    for (;;) {
        const FileAttempt result = attempt();
        switch (result.outcome) {
            case FileAttempt::Outcome::Done:
                return true;
            case FileAttempt::Outcome::Ended:
                setLastKey(ctx, ascii::Esc);
                return false;
            case FileAttempt::Outcome::Failed:
                if (!fileErrorDialogue(ctx, result.failureLine)) return false;
                break;
        }
    }
}

DosError enterDirectory(Files& files, std::string_view drive, std::string_view directory) {
    const std::string_view letterSource = drive.empty() ? directory : drive;
    if (!letterSource.empty()) {
        if (const DosError e = files.changeDrive(letterSource[0]); e != DosError::None) return e;
    }
    if (directory.empty()) return DosError::None;
    return files.changeDirectory(directory);
}

DosResult<std::vector<std::uint8_t>> readWholeFile(File& file) {
    std::vector<std::uint8_t> bytes;
    // A file of known length is asked for one byte more than it has, so that a small file
    // takes a buffer of its size and one read; one that grows meanwhile is still read whole.
    const DosResult<std::uint64_t> length = file.length();
    std::size_t chunk = length.ok() && length.value < READ_CHUNK
                            ? static_cast<std::size_t>(length.value) + 1
                            : READ_CHUNK;
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + chunk);
        const auto got = file.read(std::span(bytes).subspan(start));
        if (!got.ok()) return {{}, got.error};
        bytes.resize(start + got.value);
        if (got.value < chunk) return {std::move(bytes), DosError::None};
        chunk = READ_CHUNK;
    }
}

DosError replaceFile(Files& files, std::string_view target, std::span<const std::uint8_t> bytes) {
    auto created = files.replace(target);
    if (!created.ok()) return created.error;
    const DosError written = created.value->write(bytes);
    return written != DosError::None ? written : created.value->commit();
}

}  // namespace svnx
