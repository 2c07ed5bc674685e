// Loading and saving the open class: className + ".SVD" in the data directory.
//
// A load reads into a scratch record and takes it over only when the whole file was read and
// understood, so a refused or failed load leaves the open class as it was. A save writes a
// temporary file of its own (called "^^TEMP^^.SVD" in messages), flushes it to the disk and
// renames it over the class file in one step, so there is a whole class file under the
// class's name at every moment, and two saves in one folder never meet.
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "services/class_file_guard.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "services/recovery_copy.h"
#include "toolkit/toolkit.h"
#include "versions/class_versions.h"

namespace svnx {
namespace {

constexpr std::string_view NOT_OURS_LINE = "Not an SVN Plus data file.";
constexpr std::string_view SAVE_ESC_LINE = "You can press Esc to cancel the save.";
constexpr std::string_view SAVE_CANCELLED_LINE = "S A V E   C A N C E L L E D";
constexpr std::array<std::string_view, 5> NO_ROOM_LINES = {
    "Not enough room to save file. You can `shell' to DOS",
    "and format a floppy disk at the Edit screen by typing",
    "Alt-T. When done, type EXIT to return to SVN Plus.",
    "You can then save the file to your new data disk.", SAVE_CANCELLED_LINE};

// Where "SAVE CANCELLED" replaces the inside of the saving box, and how it is heard.
constexpr int CANCEL_TOP = 24, CANCEL_LEFT = 21, CANCEL_BOTTOM = 28, CANCEL_RIGHT = 59;
constexpr int CANCEL_ROW = 26, CANCEL_COL = 33;
constexpr int CANCEL_HERTZ = 4000, CANCEL_TONE_TICKS = 4, CANCEL_PAUSE_TICKS = 36;

// The blocks written before the first keyboard check (the header and blocks 1..7), then the
// rest.
constexpr int FIRST_HALF_LAST_BLOCK = 7;

std::string classFileName(const ClassRecord& record) {
    return record.className + std::string(CLASS_FILE_EXTENSION);
}

bool escapePressed(ProgramContext& ctx) {
    const std::optional<Key> key = pollKey(ctx);
    return key && key->ascii == ascii::Esc;
}

// ---- Load ------------------------------------------------------------------------------

struct LoadAttempt {
    enum class Status { Loaded, NotOurs, Failed } status = Status::Failed;
    std::string failureLine;  // first message line of a failure
    std::unique_ptr<ClassRecord> record;
};

LoadAttempt failedLoad(std::string line) {
    return {LoadAttempt::Status::Failed, std::move(line), nullptr};
}

LoadAttempt refusedLoad() {
    return {LoadAttempt::Status::NotOurs, {}, nullptr};
}

LoadAttempt attemptLoad(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    const DataLocation& data = ctx.data;
    if (enterDirectory(files, data.dataDrive, data.dataDirectory) != DosError::None)
        return failedLoad("Cannot find " + data.dataDirectory);

    const std::string name = classFileName(ctx.classRecord);
    const std::string cannotRead = "Cannot read " + name;
    auto opened = files.open(name, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return failedLoad(cannotRead);
    File& file = *opened.value;

    auto scratch = std::make_unique<ClassRecord>();
    std::vector<std::uint8_t> header(CLASS_HEADER_PROBE_BYTES);
    const auto headerRead = file.read(header);
    if (!headerRead.ok()) return failedLoad(cannotRead);
    header.resize(headerRead.value);
    const ClassHeaderResult decoded = decodeClassHeader(header, *scratch);
    if (decoded.error == ClassFileError::NotClassFile) return refusedLoad();
    if (decoded.error != ClassFileError::None) return failedLoad(cannotRead);

    if (file.seek(decoded.bodyOffset) != DosError::None) return failedLoad(cannotRead);
    std::vector<std::uint8_t> buffer(CLASS_BLOCK_SIZES[CLASS_BODY_BLOCKS]);
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block) {
        const std::span<std::uint8_t> bytes = std::span(buffer).first(CLASS_BLOCK_SIZES[block]);
        const auto got = file.read(bytes);
        if (!got.ok() || got.value != bytes.size() ||
            decodeClassBlock(block, bytes, *scratch) != ClassFileError::None)
            return failedLoad(cannotRead);
    }
    file.close();
    if (checkClassValues(*scratch) != ClassFileError::None) return failedLoad(cannotRead);
    return {LoadAttempt::Status::Loaded, {}, std::move(scratch)};
}

// ---- Save ------------------------------------------------------------------------------

struct SaveAttempt {
    // ReadOnly: failed after the temporary file because the class file may not be replaced.
    enum class Status {
        Saved,
        Cancelled,
        Retryable,
        AfterTemporary,
        ReadOnly
    } status = Status::Saved;
    std::string failureLine;                 // Retryable: the first message line
    DosError versionError = DosError::None;  // Saved: keeping the replaced version failed
};

// The header and blocks 1..14, built before anything is written.
struct ClassFileImage {
    std::vector<std::uint8_t> header;
    std::array<std::vector<std::uint8_t>, CLASS_BODY_BLOCKS + 1> blocks;
};

ClassFileImage buildImage(const ClassRecord& record) {
    ClassFileImage image;
    image.header = encodeClassHeader(record);
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block)
        image.blocks[static_cast<std::size_t>(block)] = encodeClassBlock(record, block);
    return image;
}

DosError writeBlocks(File& file, const ClassFileImage& image, int first, int last) {
    for (int block = first; block <= last; ++block)
        if (const DosError e = file.write(image.blocks[static_cast<std::size_t>(block)]);
            e != DosError::None)
            return e;
    return DosError::None;
}

bool isReadOnlyFile(const Files& files, std::string_view name) {
    const DosResult<std::uint8_t> bits = files.attributes(name);
    return bits.ok() && (bits.value & (attr::ReadOnly | attr::Directory)) == attr::ReadOnly;
}

// copyDrive: 0 for the data directory, 'A' or 'B' for the current directory of that drive.
SaveAttempt attemptSave(ProgramContext& ctx, char copyDrive) {
    using Status = SaveAttempt::Status;
    Files& files = *ctx.platform.files;
    if (copyDrive != 0) {
        if (files.changeDrive(copyDrive) != DosError::None)
            return {Status::Retryable, "Cannot find " + std::string(1, copyDrive) + ":\\"};
    } else if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) !=
               DosError::None) {
        return {Status::Retryable, "Cannot find " + ctx.data.dataDirectory};
    }

    const ClassFileImage image = buildImage(ctx.classRecord);
    if (escapePressed(ctx)) return {Status::Cancelled, {}};

    // Dropping the new version on the way out (a failure, Esc) removes its temporary file.
    auto created = files.replace(classFileName(ctx.classRecord));
    if (!created.ok())
        return {Status::Retryable,
                "Cannot create temporary file " + std::string(TEMPORARY_CLASS_FILE)};
    std::unique_ptr<Replacement> file = std::move(created.value);
    const SaveAttempt failed{Status::AfterTemporary, {}};
    const SaveAttempt cancelled{Status::Cancelled, {}};

    if (file->write(image.header) != DosError::None ||
        writeBlocks(*file, image, 1, FIRST_HALF_LAST_BLOCK) != DosError::None)
        return failed;
    if (escapePressed(ctx)) return cancelled;
    if (writeBlocks(*file, image, FIRST_HALF_LAST_BLOCK + 1, CLASS_BODY_BLOCKS) != DosError::None)
        return failed;
    if (escapePressed(ctx)) return cancelled;

    // The class file replaced in the data directory is kept as a version (not on a copy).
    if (copyDrive == 0) file->keepReplacedVersion(classVersionPruning(ctx.platform.clock->now()));
    // A read-only class file is refused here, as DOS refuses to delete it.
    if (file->commit() != DosError::None)
        return isReadOnlyFile(files, classFileName(ctx.classRecord))
                   ? SaveAttempt{Status::ReadOnly, {}, DosError::None}
                   : failed;
    return {Status::Saved, {}, file->versionError()};
}

// Esc during the save: the box shows "SAVE CANCELLED" for a moment and the class file stays
// as it was.
void showSaveCancelled(ProgramContext& ctx) {
    clearWindow(ctx, CANCEL_TOP, CANCEL_LEFT, CANCEL_BOTTOM, CANCEL_RIGHT, 0, Role::Black);
    putText(ctx, CANCEL_ROW, CANCEL_COL, "SAVE CANCELLED",
            colourAttr(ctx, Role::Yellow, Role::Black));
    sound(ctx, CANCEL_HERTZ, CANCEL_TONE_TICKS);
    delayTicks(ctx, CANCEL_PAUSE_TICKS);
}

// A version that could not be kept is said once in the program's run; the save itself is done.
void reportVersionFailure(ProgramContext& ctx, BoxOnScreen& box) {
    if (ctx.versionFailureReported) return;
    ctx.versionFailureReported = true;
    box.close();
    errorBox(ctx,
             {"The earlier version of " + classFileName(ctx.classRecord) + " could not be kept",
              "in the versions folder. The class itself is saved."});
}

void saveInto(ProgramContext& ctx, char copyDrive) {
    using Status = SaveAttempt::Status;
    ClassRecord& record = ctx.classRecord;
    // A class file changed on the disk since it was loaded is not overwritten unasked.
    if (copyDrive == 0 && !confirmSaveOverChanges(ctx)) return;
    const bool saved = retryFileWork(ctx, [&]() -> FileAttempt {
        BoxOnScreen box =
            informationBox(ctx, {"Saving " + record.className + "...", SAVE_ESC_LINE});
        const SaveAttempt attempt = attemptSave(ctx, copyDrive);
        switch (attempt.status) {
            case Status::Saved:
                if (copyDrive == 0) {
                    record.changesMade = false;
                    removeRecoveryCopy(ctx);
                }
                if (attempt.versionError != DosError::None) reportVersionFailure(ctx, box);
                return FileAttempt::done();
            case Status::Cancelled:
                showSaveCancelled(ctx);
                return FileAttempt::ended();
            case Status::AfterTemporary:
                box.close();
                errorBox(ctx, {NO_ROOM_LINES[0], NO_ROOM_LINES[1], NO_ROOM_LINES[2],
                               NO_ROOM_LINES[3], NO_ROOM_LINES[4]});
                return FileAttempt::ended();
            case Status::ReadOnly:
                box.close();
                errorBox(ctx, {classFileName(record) + " is read-only.", SAVE_CANCELLED_LINE});
                return FileAttempt::ended();
            case Status::Retryable:
                break;
        }
        return FileAttempt::failed(attempt.failureLine);
    });
    if (saved && copyDrive == 0 && ctx.classFileWatched) watchClassFile(ctx);
}

}  // namespace

void loadClass(ProgramContext& ctx) {
    retryFileWork(ctx, [&]() -> FileAttempt {
        BoxOnScreen box = informationBox(ctx, {"Loading " + ctx.classRecord.className + "..."});
        LoadAttempt attempt = attemptLoad(ctx);
        switch (attempt.status) {
            case LoadAttempt::Status::Loaded:
                takeOverLoadedClass(ctx.classRecord, std::move(*attempt.record));
                return FileAttempt::done();
            case LoadAttempt::Status::NotOurs:
                box.close();
                errorBox(ctx, {NOT_OURS_LINE});
                return FileAttempt::ended();
            case LoadAttempt::Status::Failed:
                break;
        }
        return FileAttempt::failed(attempt.failureLine);
    });
}

void saveClass(ProgramContext& ctx) {
    saveInto(ctx, 0);
}

void saveClassCopy(ProgramContext& ctx, char drive) {
    saveInto(ctx, static_cast<char>(std::toupper(static_cast<unsigned char>(drive))));
    // Back to the data drive and directory the copy left.
    enterDirectory(*ctx.platform.files, ctx.data.dataDrive, ctx.data.dataDirectory);
}

}  // namespace svnx
