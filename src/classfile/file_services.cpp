// The common error dialogue and the steps every file service is built from.
#include "classfile/file_services.h"

#include "classfile/file_service_steps.h"
#include "shell/toolkit.h"

namespace svnx {
namespace {

// Provides the boxes and the drive, directory and whole-file steps that file work is put together
// from. The boxes take their text from toolkit.messageLines and leave the answer in lastKey; the
// file steps show nothing and hand a DosError back for the caller to report.
constexpr int BOX_PAGE = 3;
constexpr std::size_t READ_CHUNK = 16384;

void errorBox(ProgramContext& ctx) {
    messageBox(ctx, Role::Yellow, Role::Red, 2, true, 0, 0, 0, 0, "");
}

}  // namespace

bool fileErrorDialogue(ProgramContext& ctx, std::string_view firstLine) {
    auto& lines = ctx.toolkit.messageLines;
    if (lines[1].empty()) lines[1] = std::string(firstLine);
    lines[2] = std::string(CHECK_DISK_LINE);
    lines[3] = std::string(OR_ESC_LINE);
    errorBox(ctx);
    if (ctx.toolkit.lastKey == ascii::Enter) return true;
    // Every key but Enter becomes Esc, so callers need to tell only two results apart.
    ctx.toolkit.lastKey = ascii::Esc;
    return false;
}

void showInformationBox(ProgramContext& ctx, std::initializer_list<std::string_view> lines) {
    setMessage(ctx, lines);
    messageBox(ctx, Role::LightMagenta, Role::Black, 3, false, 0, 0, 0, 0, "");
}

void removeInformationBox(ProgramContext& ctx) {
    // Without this test a second call would put the saved page over whatever has been drawn since.
    if (!ctx.toolkit.boxShowing) return;
    restoreScreen(ctx, BOX_PAGE);
    ctx.toolkit.boxShowing = false;
}

void showFinalError(ProgramContext& ctx, std::initializer_list<std::string_view> lines) {
    setMessage(ctx, lines);
    errorBox(ctx);
    ctx.toolkit.lastKey = ascii::Esc;
}

DosError enterDirectory(Files& files, std::string_view drive, std::string_view directory) {
    // With no drive given, the first character of the directory is used, so "C:\DATA" selects C;
    // the directory must then begin with its drive letter.
    const std::string_view letterSource = drive.empty() ? directory : drive;
    if (!letterSource.empty()) {
        if (const DosError e = files.changeDrive(letterSource[0]); e != DosError::None) return e;
    }
    if (directory.empty()) return DosError::None;
    return files.changeDirectory(directory);
}

DosResult<std::vector<std::uint8_t>> readWholeFile(File& file) {
    std::vector<std::uint8_t> bytes;
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + READ_CHUNK);
        const auto got = file.read(std::span(bytes).subspan(start));
        if (!got.ok()) return {{}, got.error};
        bytes.resize(start + got.value);
        // A short read marks the end: 20000 bytes arrive as 16384 and 3616. A file of exactly
        // 16384 bytes takes a second read that returns 0.
        if (got.value < READ_CHUNK) return {std::move(bytes), DosError::None};
    }
}

DosError replaceFile(Files& files, std::string_view target, std::span<const std::uint8_t> bytes) {
    auto created = files.replace(target);
    if (!created.ok()) return created.error;
    const DosError written = created.value->write(bytes);
    // commit() runs only after a complete write; a write error is returned with the replacement
    // uncommitted.
    return written != DosError::None ? written : created.value->commit();
}

}  // namespace svnx
