/*
 * Keeps unsaved work as class file bytes followed by a ten-byte trailer, and turns such a file
 * back into a record. Writing, removing and offering the copy share one pattern: a DirectoryKept
 * notes the current folder, enterDirectory moves to the data folder, and the file is named after
 * the open class. RecoveryKeeper decides when a write is due by comparing class images. Offering
 * goes the other way, from file times to decoding to the teacher's R or D.
 */
#include "services/recovery_copy.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "logic/classfile/class_file_format.h"
#include "services/file_service_steps.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// After the class file: the mark, then the year (16 bits, little-endian), month, day, hour
// and minute at which the copy was kept.
constexpr std::array<std::uint8_t, 4> KEPT_MARK{'S', 'V', 'R', '1'};
// Four mark bytes, two for the year and one each for month, day, hour and minute: 10 in all. The
// encoder and the decoder must both keep to this layout.
constexpr std::size_t TRAILER_BYTES = KEPT_MARK.size() + 6;

std::string recoveryName(const ClassRecord& record) {
    return record.className + std::string(RECOVERY_EXTENSION);
}

// Keeps the last two decimal digits, padded with a zero: 7 gives "07" and 12 gives "12".
std::string twoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

// Puts the current drive and directory back as they were when it goes: the copy is written
// from whatever screen the teacher is on, and that screen's own folder must stay current.
class DirectoryKept {
  public:
    explicit DirectoryKept(Files& files) : files_(files), drive_(files.currentDrive()) {
        const DosResult<std::string> dir = files.currentDirectory(drive_);
        // When the directory cannot be read, directory_ stays empty and the destructor puts back
        // the drive alone.
        if (dir.ok()) directory_ = dir.value;
    }
    ~DirectoryKept() {
        files_.changeDrive(drive_);
        if (directory_) files_.changeDirectory(*directory_);
    }
    DirectoryKept(const DirectoryKept&) = delete;
    DirectoryKept& operator=(const DirectoryKept&) = delete;

  private:
    Files& files_;
    char drive_;
    std::optional<std::string> directory_;
};

bool older(const FileTime& a, const FileTime& b) {
    return a.seconds != b.seconds ? a.seconds < b.seconds : a.nanoseconds < b.nanoseconds;
}

}  // namespace

std::vector<std::uint8_t> encodeRecoveryCopy(const ClassRecord& record, const DateTime& kept) {
    std::vector<std::uint8_t> bytes = encodeClassFile(record);
    bytes.insert(bytes.end(), KEPT_MARK.begin(), KEPT_MARK.end());
    // The year goes low byte first: 2024 is 0x07E8 and is stored as E8 07.
    for (int value :
         {kept.year & 0xFF, (kept.year >> 8) & 0xFF, kept.month, kept.day, kept.hour, kept.minute})
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

std::optional<RecoveryContents> decodeRecoveryCopy(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < TRAILER_BYTES) return std::nullopt;
    // The trailer is located from the end of the file, so the class file before it may have any
    // length.
    const std::span<const std::uint8_t> trailer = bytes.last(TRAILER_BYTES);
    if (!std::equal(KEPT_MARK.begin(), KEPT_MARK.end(), trailer.begin())) return std::nullopt;
    ClassFileResult decoded = decodeClassFile(bytes.first(bytes.size() - TRAILER_BYTES));
    if (decoded.error != ClassFileError::None) return std::nullopt;
    const std::span<const std::uint8_t> t = trailer.subspan(KEPT_MARK.size());
    DateTime kept;
    // Reverses the encoder's split: E8 and 07 give 0xE8 + 0x700 = 2024.
    kept.year = t[0] | (t[1] << 8);
    kept.month = t[2];
    kept.day = t[3];
    kept.hour = t[4];
    kept.minute = t[5];
    return RecoveryContents{std::move(decoded.record), kept};
}

bool writeRecoveryCopy(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    // Declared before the folder is changed, so every return below, early or not, restores the
    // teacher's folder.
    const DirectoryKept kept(files);
    if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None)
        return false;
    const std::vector<std::uint8_t> bytes = encodeRecoveryCopy(ctx.classRecord, ctx.clock().now());
    return replaceFile(files, recoveryName(ctx.classRecord), bytes) == DosError::None;
}

void removeRecoveryCopy(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    const DirectoryKept kept(files);
    if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None) return;
    // The name comes from the open record, so this has to run before that record is emptied or
    // replaced.
    files.remove(recoveryName(ctx.classRecord));
}

void offerRecoveryCopy(ProgramContext& ctx) {
    ClassRecord& record = ctx.classRecord;
    Files& files = *ctx.platform.files;
    std::optional<RecoveryContents> contents;
    {
        // This block ends before the question is asked, so the teacher's own folder is current
        // again while the box waits.
        const DirectoryKept kept(files);
        if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None)
            return;
        auto copy = files.open(recoveryName(record), Access::Read, 0);
        if (!copy.ok()) return;
        const DosResult<FileTime> copyTime = copy.value->fileTime();
        const auto bytes = readWholeFile(*copy.value);
        copy.value.reset();
        if (!copyTime.ok() || !bytes.ok()) return;
        // A class saved after the copy was kept (from another computer, say) holds newer work.
        auto classFile =
            files.open(record.className + std::string(CLASS_FILE_EXTENSION), Access::Read, 0);
        if (classFile.ok()) {
            const DosResult<FileTime> classTime = classFile.value->fileTime();
            // Only a strictly newer class file suppresses the offer. Equal times, a class file
            // that cannot be opened or one whose time cannot be read still lead to the question.
            if (classTime.ok() && older(copyTime.value, classTime.value)) return;
        }
        contents = decodeRecoveryCopy(bytes.value);
        if (!contents) return;
    }
    const DateTime& when = contents->kept;
    const std::string line1 = "Changes to " + record.className + " that were not saved";
    const std::string line2 = "were kept on " + twoDigits(when.month) + "/" + twoDigits(when.day) +
                              "/" + std::to_string(when.year) + " at " + twoDigits(when.hour) +
                              ":" + twoDigits(when.minute) + ".";
    const std::string line3 = "Press R to recover them or D to discard them.";
    // A key other than R or D, Esc included, brings the box back, so the copy is neither taken nor
    // removed without an explicit answer.
    for (;;) {
        setMessage(ctx, {line1, line2, line3});
        messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, false, 0, 0, 0, 0, "");
        const std::int16_t key = ctx.toolkit.lastKey;
        if (key == 'R' || key == 'r') {
            takeOverLoadedClass(record, std::move(*contents->record));
            record.changesMade = true;  // the work is in no class file yet
            return;
        }
        if (key == 'D' || key == 'd') {
            removeRecoveryCopy(ctx);
            return;
        }
    }
}

void RecoveryKeeper::check() {
    if (!ctx_.classRecord.changesMade) return;
    const std::uint32_t now = ctx_.clock().ticks();
    // Unsigned subtraction stays right when the counter wraps: from 4294967290 to 10 is 16 ticks.
    if (lastWrite_ && now - *lastWrite_ < RECOVERY_DELAY_TICKS) return;
    // The image compared has no trailer, because the time in it would make otherwise equal copies
    // differ.
    std::vector<std::uint8_t> image = encodeClassFile(ctx_.classRecord);
    if (image == written_) return;
    lastWrite_ = now;  // a folder that refuses the copy is not tried at every key
    // written_ changes only on success, so after a failed write the same image is tried again once
    // the delay has passed.
    if (writeRecoveryCopy(ctx_)) written_ = std::move(image);
}

}  // namespace svnx
