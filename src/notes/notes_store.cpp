/*
 * Keeps notes entries in numbered slots of one file per class and kind, whose header holds the
 * slot names and the pages each slot takes. Opening, saving and exporting for deletion first enter
 * the data directory and settle a leftover journal, so that a save cut short is finished or
 * dropped before the header is read. A save patches the file through a journal when the slot
 * already lies inside it, and otherwise writes a whole replacement. Helpers that return an
 * optional string return a failure message, and nullopt means success; the attempts pass that
 * message to retryFileWork.
 */
#include "notes/notes_store.h"

#include <algorithm>
#include <cstdint>

#include "logic/notes/notes_journal.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Fixed positions over the pages and size lines of the window in askPagesPerEntry; a change to the
// number or length of its lines has to be matched here.
constexpr int PAGES_ROW = 31, SIZE_ROW = 33, VALUE_COL = 57;

Files& filesOf(ProgramContext& ctx) {
    return *ctx.platform.files;
}

// Answers with the current drive, so it gives the data drive only after enterData has succeeded.
char dataDriveLetter(ProgramContext& ctx) {
    return filesOf(ctx).currentDrive();
}

// A failed look at the attributes counts as no file, whatever the reason for the failure.
bool fileExists(ProgramContext& ctx, const std::string& name) {
    return filesOf(ctx).attributes(name).ok();
}

// Up to `size` bytes of a file from `offset` (fewer where the file ends): an entry is read
// without the rest of its file.
std::optional<std::vector<std::uint8_t>> readPart(ProgramContext& ctx, const std::string& name,
                                                  std::uint64_t offset, std::size_t size) {
    auto opened = filesOf(ctx).open(name, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return std::nullopt;
    File& file = *opened.value;
    const auto length = file.length();
    if (!length.ok()) return std::nullopt;
    // Starting at or past the end is not a failure: the result is empty, as for a slot the header
    // names but the file does not reach.
    if (offset >= length.value) return std::vector<std::uint8_t>{};
    if (file.seek(offset) != DosError::None) return std::nullopt;
    // The buffer is cut to what is left: 300 bytes asked at offset 900 of a 1000-byte file gives a
    // buffer of 100.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(size, length.value - offset)));
    std::size_t got = 0;
    // One read may deliver less than was asked, so it is repeated until the buffer is full. A read
    // of 0 means the file ended sooner than its length said, and the resize below then drops the
    // unfilled tail, which would otherwise pass for content.
    while (got < bytes.size()) {
        const auto n = file.read(std::span(bytes).subspan(got));
        if (!n.ok()) return std::nullopt;
        if (n.value == 0) break;
        got += n.value;
    }
    bytes.resize(got);
    return bytes;
}

// The whole of a file, read at once into a buffer of its size; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readFile(ProgramContext& ctx, const std::string& name) {
    // SIZE_MAX is no allocation size here: readPart takes the smaller of it and the file's length.
    return readPart(ctx, name, 0, SIZE_MAX);
}

// The "New Notes File" window: the pages per entry of a new file. Nothing on Esc.
std::optional<int> askPagesPerEntry(ProgramContext& ctx, NotesKind kind) {
    const std::string per = std::string("number of pages allocated per ") +
                            (kind == NotesKind::Student ? "student, or" : "test, or");
    // The size line carries room for its number, as the pages line does ("default: " then
    // the number), so that centring leaves the number clear of "of:".
    BoxOnScreen box = dialogueBox(
        ctx, "New Notes File", Role::BrightWhite, Role::Cyan,
        {"You are beginning a new Notes file.", "Use the left and right arrow keys to set the", per,
         "press Enter to accept the default: ", "A 90-entry file has a maximum size of:      "});
    int pages = NOTES_DEFAULT_PAGES;
    const std::uint8_t attr = colourAttr(ctx, Role::Yellow, Role::Cyan);
    for (;;) {
        // The blank behind each value wipes the last character of a longer value drawn there
        // before.
        putText(ctx, PAGES_ROW, VALUE_COL, std::to_string(pages) + " ", attr);
        putText(ctx, SIZE_ROW, VALUE_COL, std::to_string(ninetyEntryKilobytes(pages)) + "K ", attr);
        const Key key = readKey(ctx, false);
        click(ctx);
        if (key.ascii == ascii::Enter) return pages;
        if (key.ascii == ascii::Esc) return std::nullopt;
        // Both arrows wrap round, which keeps pages within 1 to NOTES_MAX_PAGES: Left from 1 gives
        // the maximum, Right from the maximum gives 1. The scan code counts only when the key has
        // no character.
        if (key.ascii == 0 && key.scan == scan::Left)
            pages = pages == 1 ? NOTES_MAX_PAGES : pages - 1;
        if (key.ascii == 0 && key.scan == scan::Right)
            pages = pages == NOTES_MAX_PAGES ? 1 : pages + 1;
    }
}

std::vector<std::string> accessDeniedLines(const std::string& entryName, bool deleting) {
    std::vector<std::string> lines{"Access denied to encrypted notes on " + entryName + ".",
                                   "(Have you changed the Teacher Name?)"};
    if (deleting) lines.push_back("Press Esc to cancel entire operation.");
    return lines;
}

void showError(ProgramContext& ctx, const std::vector<std::string>& lines) {
    clearMessage(ctx);
    setMessage(ctx, lines);
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 0, 0, 0, 0, "");
}

// Writes the pieces over the file's bytes where they lie and flushes them to the disk.
DosError writePieces(File& file, const std::vector<NotesPiece>& pieces) {
    // Each piece goes to its absolute offset, so writing the same pieces a second time leaves the
    // same bytes. settleNotesJournal depends on that when it repeats a save that was partly done.
    // The first error ends the work without the flush.
    for (const NotesPiece& piece : pieces) {
        if (const DosError e = file.seek(piece.offset); e != DosError::None) return e;
        if (const DosError e = file.write(piece.bytes); e != DosError::None) return e;
    }
    return file.sync();
}

std::string journalNameOf(const ProgramContext& ctx, NotesKind kind) {
    return notesJournalName(ctx.classRecord.className, kind);
}

// Settles the journal a save cut short may have left beside a Notes file: one that is whole
// and made for the file as it is now has its pieces written again (which finishes that save,
// however far it had gone); any other is dropped, the save having never touched the file.
// Either way the journal goes. The first line of the failure, if any.
std::optional<std::string> settleNotesJournal(ProgramContext& ctx, const std::string& notesName,
                                              const std::string& journalName) {
    if (!fileExists(ctx, journalName)) return std::nullopt;
    const auto bytes = readFile(ctx, journalName);
    if (!bytes) return "Cannot read " + notesName;
    // A journal that cannot be decoded gives no value here, skips the rewriting and is removed
    // below.
    const std::optional<NotesJournal> journal = decodeNotesJournal(*bytes);
    if (journal && fileExists(ctx, notesName)) {
        auto opened = filesOf(ctx).open(notesName, Access::ReadWrite, ctx.settings.shareMode);
        if (!opened.ok()) return "Cannot write " + notesName;
        const auto length = opened.value->length();
        if (!length.ok()) return "Cannot read " + notesName;
        // saveNotesEntry records the length of the Notes file in the journal; the file's present
        // length is held against it, and without a fit no piece is written.
        if (notesJournalFits(*journal, length.value) &&
            writePieces(*opened.value, journal->pieces) != DosError::None)
            return "Cannot write " + notesName;
    }
    // Comes last on purpose of the order: every failure above returns with the journal still in
    // place, so the next attempt can write the pieces again.
    if (filesOf(ctx).remove(journalName) != DosError::None) return "Cannot write " + notesName;
    return std::nullopt;
}

// A save that writes only what changes, over the Notes file open in `file`: the pieces go
// first into the journal (put in place whole, flushed to the disk), then over the file's bytes,
// and the journal goes once they are on the disk. Killed at any moment, the next opening of
// the file finds it either untouched with no journal, or with a whole journal that finishes
// the save. The first line of the failure, if any.
std::optional<std::string> writeNotesInPlace(ProgramContext& ctx, File& file,
                                             const std::string& notesName,
                                             const std::string& journalName,
                                             const NotesJournal& journal) {
    const std::string cannotWrite = "Cannot write " + notesName;
    // The journal has to be complete before the first piece is written. The other way round, a
    // stop between two pieces would leave old and new bytes mixed with nothing to finish the save
    // from.
    if (replaceFile(filesOf(ctx), journalName, encodeNotesJournal(journal)) != DosError::None)
        return cannotWrite;
    // A failure here leaves the journal behind. The retry in saveNotesEntry starts with
    // settleNotesJournal, which then replays it.
    if (writePieces(file, journal.pieces) != DosError::None) return cannotWrite;
    if (filesOf(ctx).remove(journalName) != DosError::None) return cannotWrite;
    return std::nullopt;
}

// The header as the file on the disk has it now, and the entry's slot in it.
struct FileImage {
    NotesHeader header;
    // Slots count from 1; 0 is what findNotesEntry answers when the name is not in the header.
    int slot = 0;
};

// The copy holds one buffer of this size, however large the Notes file is.
constexpr std::size_t COPY_PIECE = 256 * 1024;

// The Notes file written again through its replacement: the old file's bytes piece by piece
// (blank where it was shorter), with the header block and the entry's block laid over them.
// The first line of the failure, if any.
std::optional<std::string> writeNotesFile(ProgramContext& ctx, const std::string& name,
                                          bool existed, const NotesHeader& header, int slot,
                                          std::span<const std::uint8_t> block) {
    const std::string cannotWrite =
        existed ? "Cannot write " + name : "Could not create new file: " + name;
    std::unique_ptr<File> old;
    std::uint64_t oldLength = 0;
    if (existed) {
        auto opened = filesOf(ctx).open(name, Access::Read, ctx.settings.shareMode);
        if (!opened.ok()) return "Cannot read " + name;
        old = std::move(opened.value);
        const auto length = old->length();
        if (!length.ok()) return "Cannot read " + name;
        oldLength = length.value;
    }
    auto replacement = filesOf(ctx).replace(name);
    if (!replacement.ok()) return cannotWrite;
    const std::vector<std::uint8_t> head = encodeNotesHeader(header);
    const std::uint64_t entryAt = entryOffset(slot, header.pages);
    // The file grows only when the entry ends beyond it. With 10000 old bytes and a block of 3000
    // at 12000 the total is 15000, and bytes 10000 to 11999 become blanks; with the block at 5000
    // the total stays 10000.
    const std::uint64_t total = std::max<std::uint64_t>(oldLength, entryAt + block.size());
    std::vector<std::uint8_t> buffer(COPY_PIECE);
    // The old file is read from front to back without seeking, so at has to advance in step with
    // both files.
    for (std::uint64_t at = 0; at < total;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(COPY_PIECE, total - at));
        const std::span<std::uint8_t> piece(buffer.data(), n);
        std::size_t got = 0;
        // Past the old length nothing is read. For a new file oldLength is 0, so fromOld is always
        // 0 and the null pointer in old is not used.
        const std::size_t fromOld =
            at < oldLength ? static_cast<std::size_t>(std::min<std::uint64_t>(n, oldLength - at))
                           : 0;
        while (got < fromOld) {
            const auto r = old->read(piece.subspan(got, fromOld - got));
            if (!r.ok()) return "Cannot read " + name;
            if (r.value == 0) break;
            got += r.value;
        }
        // Has to come before the overlay, since it blanks everything the old file did not supply,
        // including places where the header or the entry belongs.
        std::fill(piece.begin() + static_cast<std::ptrdiff_t>(got), piece.end(), ' ');
        // Called for each piece because the header or the block may cross a boundary: 400 bytes at
        // offset 262000 put 144 into the first piece of 262144 bytes and 256 into the second.
        overlayNotesPiece(piece, at, head, entryAt, block);
        if (replacement.value->write(piece) != DosError::None) return cannotWrite;
        at += n;
    }
    // Until this succeeds the old file keeps its place, so the returns above leave it as it was.
    if (replacement.value->commit() != DosError::None) return cannotWrite;
    return std::nullopt;
}

}  // namespace

// Only two characters of the drive are kept, so that the directory can follow directly: "C:\" and
// "\SCHOOL" give "C:\SCHOOL".
std::string dataPath(const ProgramContext& ctx) {
    return ctx.data.dataDrive.substr(0, std::min<std::size_t>(2, ctx.data.dataDrive.size())) +
           ctx.data.dataDirectory;
}

// The Notes, journal and export files are named without a path, so this has to succeed before one
// of them is opened. The attempts that open files repeat it on each retry.
bool enterData(ProgramContext& ctx) {
    return enterDirectory(*ctx.platform.files, ctx.data.dataDrive, ctx.data.dataDirectory) ==
           DosError::None;
}

std::string notesTitleLine(const ProgramContext& ctx, NotesKind kind,
                           const std::string& entryName) {
    return notesLine1({kind, ctx.classRecord.className, entryName});
}

// Goes from the header to the slot and from there to the lines. Neither a new file nor a new entry
// is created on the disk here; both exist only in the returned object until saveNotesEntry writes
// them.
std::optional<OpenNotesEntry> openNotesEntry(ProgramContext& ctx, NotesKind kind,
                                             const std::string& entryName,
                                             const std::vector<std::string>& newLines) {
    OpenNotesEntry entry;
    entry.kind = kind;
    entry.fileName = notesFileName(ctx.classRecord.className, kind);
    entry.entryName = entryName;

    bool missing = false;
    NotesHeader header;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            if (std::optional<std::string> failure =
                    settleNotesJournal(ctx, entry.fileName, journalNameOf(ctx, kind)))
                return FileAttempt::failed(*failure);
            missing = !fileExists(ctx, entry.fileName);
            if (missing) {
                const auto free = filesOf(ctx).freeSpace(dataDriveLetter(ctx));
                // Free space that cannot be determined is treated like too little space.
                if (!free.ok() || free.value < ROOM_FOR_NEW_FILE)
                    return FileAttempt::failed("Not enough room for new file: " + entry.fileName);
                return FileAttempt::done();
            }
            // The header block is enough to find the slot; the entry's own bytes are read further
            // down, once its place is known.
            auto read = readPart(ctx, entry.fileName, 0, NOTES_HEADER_SIZE);
            if (!read) return FileAttempt::failed("Cannot read " + entry.fileName);
            const NotesHeaderRead decoded = decodeNotesHeader(*read);
            if (decoded.error != NotesHeaderError::None)
                return FileAttempt::failed("Cannot read " + entry.fileName);
            header = decoded.header;
            return FileAttempt::done();
        }))
        return std::nullopt;

    if (missing) {
        // Asked outside the attempts, so a retried disk step does not put the question again.
        const std::optional<int> pages = askPagesPerEntry(ctx, kind);
        if (!pages) {
            // Leaves Esc as the last key, as the refused entry below does, so both ways out look
            // the same to code that reads lastKey.
            setLastKey(ctx, ascii::Esc);
            return std::nullopt;
        }
        header = NotesHeader{};
        header.pages = *pages;
    }
    // Must precede the search, which looks for the name given in entryName. Only the header in
    // memory changes; saveNotesEntry repeats the step on the header it writes.
    if (kind == NotesKind::Class) renameClassNotes(header, ctx.classRecord.className);
    entry.pages = header.pages;
    const int slot = findNotesEntry(header, entryName);
    if (slot == 0) {
        if (!retryFileWork(ctx, [&] {
                const auto free = filesOf(ctx).freeSpace(dataDriveLetter(ctx));
                // A new entry goes behind the highest used slot, so when that is NOTES_SLOTS there
                // is no place left, even if a lower slot has an empty name.
                if (highestUsedSlot(header) >= NOTES_SLOTS || !free.ok() ||
                    free.value < roomForNewEntry(header.pages))
                    return FileAttempt::failed("Not enough room for more Notes.");
                return FileAttempt::done();
            }))
            return std::nullopt;
        entry.isNew = true;
        // The entry gets its full number of lines at once, blank, so the title and the teacher
        // line below have their places.
        entry.lines.assign(static_cast<std::size_t>(header.pages) * NOTES_PAGE_LINES, "");
        entry.lines[0] = notesTitleLine(ctx, kind, entryName);
        entry.lines[1] = notesLine2(ctx.setup.teacherName);
        for (std::size_t i = 0; i < newLines.size() && i + 2 < entry.lines.size(); ++i)
            entry.lines[i + 2] = newLines[i];
        // A new entry starts with the status its first save will give it, so beginning one does
        // not lead to the question about first encryption.
        entry.status = teacherNameBlank(ctx.setup.teacherName) ? NotesEntryStatus::Plain
                                                               : NotesEntryStatus::Enciphered;
        return entry;
    }
    std::vector<std::uint8_t> block;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            auto read = readPart(ctx, entry.fileName, entryOffset(slot, header.pages),
                                 entryBytes(header.pages));
            if (!read) return FileAttempt::failed("Cannot read " + entry.fileName);
            block = std::move(*read);
            return FileAttempt::done();
        }))
        return std::nullopt;
    NotesEntry read = decodeNotesEntry(block, header.pages, ctx.setup.teacherName);
    // Returns before any lines are handed over, so an entry that was refused cannot be edited and
    // saved over the original.
    if (read.status == NotesEntryStatus::Refused) {
        showError(ctx, accessDeniedLines(entryName, false));
        setLastKey(ctx, ascii::Esc);
        return std::nullopt;
    }
    entry.status = read.status;
    entry.lines = std::move(read.lines);
    return entry;
}

bool saveNotesEntry(ProgramContext& ctx, OpenNotesEntry& entry,
                    const std::vector<std::string>& lines) {
    // A copy, because the teacher line may be replaced for the first enciphered save while the
    // caller's lines are const.
    std::vector<std::string> toWrite = lines;
    if (entry.status == NotesEntryStatus::FirstEncryption && toWrite.size() > 1)
        toWrite[1] = notesLine2(ctx.setup.teacherName);
    const bool saved = retryFileWork(ctx, [&] {
        if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
        const std::string journalName = journalNameOf(ctx, entry.kind);
        // An earlier attempt of this very save may have left its journal. It has to be settled
        // before the header is read, which could otherwise be a half-written one.
        if (std::optional<std::string> failure =
                settleNotesJournal(ctx, entry.fileName, journalName))
            return FileAttempt::failed(*failure);
        // Slot and page count come from the file as it is at this moment, not from the time the
        // entry was opened, so the slot is searched for by name again.
        FileImage image;
        const bool existed = fileExists(ctx, entry.fileName);
        // Matters to the in-place path, where the header is written only if a name in it changed;
        // writeNotesFile lays the header down every time.
        bool headerChanged = !existed;
        if (existed) {
            auto read = readPart(ctx, entry.fileName, 0, NOTES_HEADER_SIZE);
            if (!read) return FileAttempt::failed("Cannot read " + entry.fileName);
            const NotesHeaderRead decoded = decodeNotesHeader(*read);
            if (decoded.error != NotesHeaderError::None)
                return FileAttempt::failed("Cannot read " + entry.fileName);
            image.header = decoded.header;
        } else {
            const auto free = filesOf(ctx).freeSpace(dataDriveLetter(ctx));
            if (!free.ok() || free.value < ROOM_FOR_NEW_FILE)
                return FileAttempt::failed("Not enough room for new file: " + entry.fileName);
            // A new file takes the page count the teacher chose when the entry was opened.
            image.header.pages = entry.pages;
        }
        if (entry.kind == NotesKind::Class &&
            renameClassNotes(image.header, ctx.classRecord.className))
            headerChanged = true;
        image.slot = findNotesEntry(image.header, entry.entryName);
        if (image.slot == 0) {
            // With slot 7 as the highest used one the new entry gets slot 8. The limit is tested
            // before the number is used as an index into names.
            image.slot = highestUsedSlot(image.header) + 1;
            if (image.slot > NOTES_SLOTS)
                return FileAttempt::failed("Not enough room for more Notes.");
            image.header.names[static_cast<std::size_t>(image.slot)] = entry.entryName;
            headerChanged = true;
        }
        // Encoded for the page count in the file's header and not for entry.pages, since the block
        // has to match the size of the slots in the file.
        std::vector<std::uint8_t> block =
            encodeNotesEntry(toWrite, image.header.pages, ctx.setup.teacherName);
        if (existed) {
            // An entry whose slot lies within the file is written in place; a file that must
            // grow to hold it is written whole.
            auto opened =
                filesOf(ctx).open(entry.fileName, Access::ReadWrite, ctx.settings.shareMode);
            if (!opened.ok()) return FileAttempt::failed("Cannot write " + entry.fileName);
            const auto length = opened.value->length();
            if (!length.ok()) return FileAttempt::failed("Cannot read " + entry.fileName);
            const std::uint64_t entryAt = entryOffset(image.slot, image.header.pages);
            // Ending exactly at the end of the file still counts as inside: with a length of
            // 20000, a block of 2000 at 18000 is written in place, and one at 18001 is not.
            if (entryAt + block.size() <= length.value) {
                NotesJournal journal{length.value, {}};
                if (headerChanged) journal.pieces.push_back({0, encodeNotesHeader(image.header)});
                // The block may be moved because this branch returns on both of its ways out;
                // writeNotesFile below receives it only when the branch was not taken.
                journal.pieces.push_back({entryAt, std::move(block)});
                if (std::optional<std::string> failure =
                        writeNotesInPlace(ctx, *opened.value, entry.fileName, journalName, journal))
                    return FileAttempt::failed(*failure);
                // The file's own page count replaces the one remembered at opening, in case the
                // two differ.
                entry.pages = image.header.pages;
                return FileAttempt::done();
            }
        }
        if (std::optional<std::string> failure =
                writeNotesFile(ctx, entry.fileName, existed, image.header, image.slot, block))
            return FileAttempt::failed(*failure);
        entry.pages = image.header.pages;
        return FileAttempt::done();
    });
    if (!saved) return false;
    // The entry's state changes only after success. A failed first encryption keeps its status,
    // and the next save asks for consent again.
    entry.isNew = false;
    entry.status = teacherNameBlank(ctx.setup.teacherName) ? NotesEntryStatus::Plain
                                                           : NotesEntryStatus::Enciphered;
    return true;
}

bool exportNotesLines(ProgramContext& ctx, const std::string& notesFile,
                      const std::string& exportFile, std::span<const std::string> lines) {
    const std::string text = notesExportText(lines);
    return retryFileWork(ctx, [&] {
        if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
        const auto free = filesOf(ctx).freeSpace(dataDriveLetter(ctx));
        if (!free.ok() || free.value < roomForExport(static_cast<int>(lines.size())))
            return FileAttempt::failed("Not enough room to export data.");
        // The export file's old bytes come first and the new text is added behind them. The buffer
        // belongs to the attempt, so a retry reads the file again and does not add the text twice
        // to the same buffer.
        std::vector<std::uint8_t> bytes;
        if (fileExists(ctx, exportFile)) {
            auto read = readFile(ctx, exportFile);
            if (!read) return FileAttempt::failed("Cannot read " + exportFile);
            bytes = std::move(*read);
        }
        bytes.insert(bytes.end(), text.begin(), text.end());
        // The extended content is put in place as a whole instead of being appended to the open
        // file.
        if (replaceFile(filesOf(ctx), exportFile, bytes) != DosError::None)
            return FileAttempt::failed("Could not export " + notesFile + " data to " + exportFile +
                                       ".");
        return FileAttempt::done();
    });
}

namespace {

// Every entry of one Notes file exported, then the file deleted. False when cancelled.
bool exportKindForDeletion(ProgramContext& ctx, NotesKind kind) {
    // The steps run from harmless to final: read the file, decode each entry, write the export,
    // delete the Notes file. A cancel or a failure given up on before the last step leaves the
    // Notes file where it is.
    const std::string fileName = notesFileName(ctx.classRecord.className, kind);
    const std::string exportFile = notesExportName(ctx.classRecord.className, kind);
    bool present = false;
    std::vector<std::uint8_t> bytes;
    NotesHeader header;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            // A save cut short is finished (or dropped) before the entries are read.
            if (std::optional<std::string> failure =
                    settleNotesJournal(ctx, fileName, journalNameOf(ctx, kind)))
                return FileAttempt::failed(*failure);
            present = fileExists(ctx, fileName);
            if (!present) return FileAttempt::done();
            auto read = readFile(ctx, fileName);
            if (!read) return FileAttempt::failed("Cannot read " + fileName);
            const NotesHeaderRead decoded = decodeNotesHeader(*read);
            if (decoded.error != NotesHeaderError::None)
                return FileAttempt::failed("Cannot read " + fileName);
            bytes = std::move(*read);
            header = decoded.header;
            return FileAttempt::done();
        }))
        return false;
    // No file of this kind means there is nothing to do, which counts as success so that the
    // caller goes on to the next kind.
    if (!present) return true;

    std::vector<std::string> lines;
    int lineCount = 0;
    const int used = highestUsedSlot(header);
    for (int slot = 1; slot <= used; ++slot) {
        const std::string& name = header.names[static_cast<std::size_t>(slot)];
        // A slot without a name holds no entry to export, though it still takes up its place in
        // the file.
        if (name.empty()) continue;
        const std::uint64_t offset = entryOffset(slot, header.pages);
        const std::span<const std::uint8_t> all(bytes);
        // The block is clipped to the bytes present: with slots of 4000 bytes in a file of 11000,
        // a slot at 9000 yields 2000 bytes and one at 13000 yields none.
        const auto block = offset >= all.size()
                               ? std::span<const std::uint8_t>{}
                               : all.subspan(offset, std::min<std::size_t>(entryBytes(header.pages),
                                                                           all.size() - offset));
        // Enter at the message tries this entry again; another key cancels. At that point this
        // call has exported nothing yet, since the text is written only after all entries have
        // been decoded.
        for (;;) {
            const NotesEntry entry = decodeNotesEntry(block, header.pages, ctx.setup.teacherName);
            if (entry.status != NotesEntryStatus::Refused) {
                // The blank rest of the slot is left out. The same count is added to lineCount,
                // from which the room needed for the export is worked out.
                const auto n = static_cast<std::size_t>(entry.lastLine);
                lines.push_back(notesExportText(std::span(entry.lines).first(n)));
                lineCount += entry.lastLine;
                break;
            }
            showError(ctx, accessDeniedLines(name, true));
            // Tests the key that closed the message box. Esc is then set as the last key, so that
            // other keys end as a cancel too.
            if (ctx.toolkit.lastKey != ascii::Enter) {
                setLastKey(ctx, ascii::Esc);
                return false;
            }
        }
    }
    std::string text;
    for (const std::string& part : lines) text += part;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            const auto free = filesOf(ctx).freeSpace(dataDriveLetter(ctx));
            if (!free.ok() || free.value < roomForExport(lineCount))
                return FileAttempt::failed("Not enough room to export data.");
            // The entries of the file go out in one replacement of the export file, behind what it
            // held before, and the buffer is new for each attempt.
            std::vector<std::uint8_t> out;
            if (fileExists(ctx, exportFile)) {
                auto read = readFile(ctx, exportFile);
                if (!read) return FileAttempt::failed("Cannot read " + exportFile);
                out = std::move(*read);
            }
            out.insert(out.end(), text.begin(), text.end());
            if (replaceFile(filesOf(ctx), exportFile, out) != DosError::None)
                return FileAttempt::failed("Could not export " + fileName + " data to " +
                                           exportFile + ".");
            return FileAttempt::done();
        }))
        return false;
    // Reached only when the export is in place; giving up here returns false with the Notes file
    // still on the disk.
    return retryFileWork(ctx, [&] {
        if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
        if (filesOf(ctx).remove(fileName) != DosError::None)
            return FileAttempt::failed("Cannot delete " + fileName);
        return FileAttempt::done();
    });
}

}  // namespace

bool exportAllNotesForDeletion(ProgramContext& ctx) {
    // Student notes go first, and a false result stops there with the test notes untouched. When
    // the test notes are the ones cancelled, the student file has already been exported and
    // deleted. The class kind is not handled by this function.
    return exportKindForDeletion(ctx, NotesKind::Student) &&
           exportKindForDeletion(ctx, NotesKind::Test);
}

}  // namespace svnx
