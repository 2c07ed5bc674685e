// The redo journal of an in-place Notes save. Before a save writes over part of a Notes file,
// it puts the pieces it is about to write (each an offset and its bytes) in a journal file
// beside it, "<class>.STJ" or "<class>.TTJ", together with the Notes file's length as it was
// then. A journal found later tells of a save that may have been cut short: when it is whole
// and still fits its Notes file, writing its pieces again finishes that save (writing them
// twice changes nothing); otherwise the Notes file was never touched and the journal goes.
//
// Layout (little-endian): the 8 bytes "SVNXNJ01", the Notes file's length (8 bytes), the
// number of pieces (4 bytes), each piece as its offset (8 bytes), its size (4 bytes) and its
// bytes, and last the CRC-32 of everything before it (4 bytes).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/notes/notes_file.h"

namespace svnx {

struct NotesPiece {
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const NotesPiece&) const = default;
};

struct NotesJournal {
    std::uint64_t fileLength = 0;  // the Notes file's length the pieces were made for
    std::vector<NotesPiece> pieces;
    bool operator==(const NotesJournal&) const = default;
};

// "<class>.STJ" for the student notes, "<class>.TTJ" for the test and class notes.
std::string notesJournalName(std::string_view className, NotesKind kind);
// The extension of the journal of this kind (".STJ" or ".TTJ").
std::string_view notesJournalExtension(NotesKind kind);

std::vector<std::uint8_t> encodeNotesJournal(const NotesJournal& journal);
// Nothing when the bytes are not one whole journal: cut short, with bytes after its end, or
// not matching their checksum.
std::optional<NotesJournal> decodeNotesJournal(std::span<const std::uint8_t> bytes);

// Whether every piece lies within a Notes file of that length and the journal was made for
// that length: only then may its pieces be written.
bool notesJournalFits(const NotesJournal& journal, std::uint64_t fileLength);

}  // namespace svnx
