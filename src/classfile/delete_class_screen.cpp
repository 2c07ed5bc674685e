// "<< DELETE name >>": the delete screen and its double confirmation.
#include "classfile/delete_class_screen.h"

#include <memory>

#include "logic/classfile/class_maintenance_rules.h"
#include "notes/notes_store.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "services/recovery_copy.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"
#include "versions/class_versions.h"

namespace svnx {
namespace {

// The top bit of a text attribute byte, combined with the colours of the title.
constexpr std::uint8_t BLINK = 0x80;
constexpr int NOTE_ROW = 3, SUMMARY_ROW = 7, TEXT_COL = 5, NAME_COL = 7;
constexpr int CONFIRM_ROW = 45;

// The signature line of a class file, ended by a carriage return or a line feed. Without either
// the whole content is returned, and an empty file gives an empty string.
std::string firstLine(const std::vector<std::uint8_t>& bytes) {
    std::string line;
    for (std::uint8_t b : bytes) {
        if (b == '\n' || b == '\r') break;
        line.push_back(static_cast<char>(b));
    }
    return line;
}

// Summary leads on to the questions, Foreign shows its reason and ends the deletion, and Failed
// goes to the error dialogue as a failed attempt.
enum class Examined { Summary, Foreign, Failed };
struct Examination {
    Examined result = Examined::Failed;
    std::string failureLine;
    std::vector<std::string> lines;  // the summary, or why the file is not deleted
    int names = 0;                   // student names at the end of the summary
};

// Reads and checks the file without changing it. The kind is settled from the signature before
// decoding, so that a file of another format gets its own explanation instead of a read error.
Examination examineClassFile(ProgramContext& ctx, const std::string& fileName) {
    Files& files = *ctx.platform.files;
    const DataLocation& data = ctx.data;
    if (enterDirectory(files, data.dataDrive, data.dataDirectory) != DosError::None)
        return {Examined::Failed, "Cannot find " + data.dataDirectory, {}};
    const std::string cannotRead = "Cannot read " + fileName;
    auto opened = files.open(fileName, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return {Examined::Failed, cannotRead, {}};
    const auto bytes = readWholeFile(*opened.value);
    if (!bytes.ok()) return {Examined::Failed, cannotRead, {}};

    const ClassFileKind kind = classifySignature(firstLine(bytes.value));
    if (kind == ClassFileKind::OlderVersion || kind == ClassFileKind::SisterProduct)
        return {Examined::Foreign, {}, foreignFormatLines(kind, fileName)};
    if (kind == ClassFileKind::Unknown)
        return {Examined::Foreign, {}, {"Not an SVN Plus data file."}};

    // Decoded into a record of its own, because ctx.classRecord holds the name of the class being
    // deleted and must not be overwritten.
    auto scratch = std::make_unique<ClassRecord>();
    const ClassHeaderResult header = decodeClassHeader(bytes.value, *scratch);
    const std::size_t block1 = CLASS_BLOCK_SIZES[1];
    // The order of the tests matters: bodyOffset is used only after the header decoded without
    // error, and the length is checked before the block is cut out, since a subspan beyond the end
    // is undefined. With a body offset of 200 and a block of 1000 bytes, the file needs at least
    // 1200.
    if (header.error != ClassFileError::None || bytes.value.size() < header.bodyOffset + block1 ||
        decodeClassBlock(1, std::span(bytes.value).subspan(header.bodyOffset, block1), *scratch) !=
            ClassFileError::None)
        return {Examined::Failed, cannotRead, {}};

    // The class name comes from the chosen file, not from the decoded content; the school name is
    // cut to 50 characters.
    ClassSummary summary{scratch->schoolName.substr(0, 50),
                         ctx.classRecord.className,
                         scratch->courseDescription,
                         scratch->onlineCount,
                         scratch->offlineCount,
                         scratch->testCount,
                         {}};
    // Students are numbered from 1. The loop stops at the online count or the listing limit,
    // whichever is smaller, so a class with no online students adds no names.
    for (int s = 1; s <= std::min<int>(scratch->onlineCount, DELETE_LISTED_STUDENTS); ++s)
        summary.firstStudents.push_back(scratch->students[static_cast<std::size_t>(s)].name);
    // The number of names goes along with the lines so that drawSummary can tell where they begin.
    return {Examined::Summary,
            {},
            classSummaryLines(summary),
            static_cast<int>(summary.firstStudents.size())};
}

void drawDeleteHead(ProgramContext& ctx) {
    const std::string title = "<< DELETE " + ctx.classRecord.className + " >>";
    clearWorkArea(ctx);
    drawTitle(ctx, title, Role::Yellow);
    const std::string shown = "  " + title + "  ";
    // Written after drawTitle so that the blinking copy ends up on top. It is centred on column
    // 40: for CHE-3A1 the padded title has 24 characters and starts at column 28.
    putText(ctx, 1, 40 - static_cast<int>(shown.size()) / 2, shown,
            static_cast<std::uint8_t>(colourAttr(ctx, Role::Yellow, Role::Blue) | BLINK));
}

// Needs at least one line, since the first is printed beside the bullet and the rest below it.
void drawSummary(ProgramContext& ctx, const std::vector<std::string>& lines, int names) {
    setColour(ctx, Role::White, Role::Blue);
    const std::string& name = ctx.classRecord.className;
    locate(ctx, NOTE_ROW, 3);
    printBullet(ctx);
    print(ctx, "Notes will be exported to ASCII files " + name + ".XSP and " + name + ".XTP,");
    printAt(ctx, NOTE_ROW + 1, TEXT_COL,
            "which are not encrypted and can be edited with a word processor. Lesson");
    printAt(ctx, NOTE_ROW + 2, TEXT_COL,
            "plans are not deleted and remain in their original format.");
    locate(ctx, SUMMARY_ROW, 3);
    printBullet(ctx);
    print(ctx, lines.front());
    const int firstName = static_cast<int>(lines.size()) - names;
    for (int i = 1; i < static_cast<int>(lines.size()); ++i)
        printAt(ctx, SUMMARY_ROW + i, i >= firstName && names > 0 ? NAME_COL : TEXT_COL,
                lines[static_cast<std::size_t>(i)]);
}

// The question on the confirmation row; true for "yes".
bool confirm(ProgramContext& ctx, std::string_view question) {
    // Wipes the row first, as the second question is asked where the first one stood.
    clearWindow(ctx, CONFIRM_ROW, 2, CONFIRM_ROW, 79, 0, Role::Blue);
    setColour(ctx, Role::BrightWhite, Role::Blue);
    locate(ctx, CONFIRM_ROW, TEXT_COL);
    print(ctx, question);
    bool yes = false;
    // Esc counts as no whatever yes holds; the answer is read only after askYesNo has returned.
    return askYesNo(ctx, yes, Role::Blue, Role::Red) != ascii::Esc && yes;
}

// Why a file is not deleted, in the error box.
void showLines(ProgramContext& ctx, const std::vector<std::string>& lines) {
    clearMessage(ctx);
    setMessage(ctx, lines);
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
}

}  // namespace

// Works on the class named in ctx.classRecord, which must be set beforehand. The whole sequence is
// one attempt, so trying again after a failure draws the screen, examines the file and asks both
// questions anew. A refusal or a foreign file ends it without an error dialogue.
void deleteClass(ProgramContext& ctx) {
    const std::string fileName = ctx.classRecord.className + std::string(CLASS_FILE_EXTENSION);
    retryFileWork(ctx, [&] {
        drawDeleteHead(ctx);
        const Examination seen = examineClassFile(ctx, fileName);
        if (seen.result == Examined::Failed) return FileAttempt::failed(seen.failureLine);
        if (seen.result == Examined::Foreign) {
            showLines(ctx, seen.lines);
            return FileAttempt::ended();
        }
        drawSummary(ctx, seen.lines, seen.names);
        // A no to the first question skips the second, and nothing has been written or removed up
        // to this point.
        if (!confirm(ctx, "Go ahead and DELETE this class? ") ||
            !confirm(ctx, "Are you absolutely sure? "))
            return FileAttempt::ended();
        clearWindow(ctx, CONFIRM_ROW, 2, CONFIRM_ROW, 79, 0, Role::Blue);
        putText(ctx, CONFIRM_ROW, TEXT_COL, "DELETING " + ctx.classRecord.className + "...",
                colourAttr(ctx, Role::BrightWhite, Role::Blue));
        // Every note goes to plain text first (and its Notes file away); a cancel there keeps
        // the class whole.
        if (!exportAllNotesForDeletion(ctx)) {
            errorBox(ctx, {"DELETE operation on " + ctx.classRecord.className + " cancelled."});
            return FileAttempt::ended();
        }
        // The file names used below carry no path, so the data directory is made current again
        // after the export, before a version is kept or a file removed.
        if (enterDirectory(*ctx.platform.files, ctx.data.dataDrive, ctx.data.dataDirectory) !=
            DosError::None)
            return FileAttempt::failed("Cannot find " + ctx.data.dataDirectory);
        // The class's last saved state stays among its versions, so that it can come back.
        ctx.platform.files->keepVersion(fileName, classVersionPruning(ctx.platform.clock->now()));
        // Comes after keepVersion, which needs the file still in place. If this fails, the notes
        // have already been exported, and another attempt goes through that step again.
        if (ctx.platform.files->remove(fileName) != DosError::None)
            return FileAttempt::failed("Cannot delete " + fileName);
        // Unsaved work of a class that is gone is nothing to come back to.
        ctx.platform.files->remove(ctx.classRecord.className + std::string(RECOVERY_EXTENSION));
        // Reached once the class file itself is gone; the result of removing the recovery copy
        // does not matter, as a class may have none.
        return FileAttempt::done();
    });
}

}  // namespace svnx
