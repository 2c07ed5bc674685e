// The Notes files of a class: "<class>.STP" for student notes, "<class>.TTP" for test notes
// and the class's own notes (its course outline). A file is a block of 160 entry names, the
// number of pages each entry holds, then the entries, each of pages x 58 lines of 66
// characters, all blank-padded with no terminators:
//
//   offset 0     160 names of 24 characters (an all-blank name is a free slot)
//   offset 3840  the pages per entry (1..8) as decimal digits in 24 characters
//   offset 3864  entry 1, entry 2, ... each pages x 3828 bytes
//
// While the teacher's name is set, every line is scrambled with a key made from that name,
// and line 1 ends with three full blocks (code 219) to say so. This keeps notes from being
// read at a glance; it is no protection against someone who has the files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svnx {

inline constexpr int NOTES_SLOTS = 160;
inline constexpr std::size_t NOTES_NAME_WIDTH = 24;
inline constexpr std::size_t NOTES_LINE_WIDTH = 66;
inline constexpr int NOTES_PAGE_LINES = 58;
inline constexpr std::size_t NOTES_PAGE_BYTES = NOTES_PAGE_LINES * NOTES_LINE_WIDTH;     // 3828
inline constexpr std::size_t NOTES_PAGES_OFFSET = NOTES_SLOTS * NOTES_NAME_WIDTH;        // 3840
inline constexpr std::size_t NOTES_HEADER_SIZE = NOTES_PAGES_OFFSET + NOTES_NAME_WIDTH;  // 3864
inline constexpr int NOTES_MAX_PAGES = 8;
inline constexpr int NOTES_DEFAULT_PAGES = 2;
inline constexpr std::size_t TEACHER_FIELD_WIDTH = 26;

// Line 1 of an enciphered entry ends with one of these as stored.
inline constexpr std::string_view NOTES_MARKER = "\xDB\xDB\xDB";  // the current form
inline constexpr char EARLIER_NOTES_MARKER = '\xCE';              // the earlier form

enum class NotesKind { Student, Test, Class };

// "<class>.STP" (students) or "<class>.TTP" (tests and the class).
std::string notesFileName(std::string_view className, NotesKind kind);
// "<class>.XSP" or "<class>.XTP": where the plain text of exported notes goes.
std::string notesExportName(std::string_view className, NotesKind kind);
// The extension of an export file of this kind (".XSP" or ".XTP").
std::string_view notesExportExtension(NotesKind kind);

// The name a test's notes are filed under: the test name in 10 characters and its date.
std::string testNotesName(std::string_view testName, std::string_view date);

// The names and the pages of a Notes file. names[1..160], trailing blanks removed.
struct NotesHeader {
    std::array<std::string, NOTES_SLOTS + 1> names{};
    int pages = NOTES_DEFAULT_PAGES;
};

enum class NotesHeaderError { None, Short, BadPages };
struct NotesHeaderRead {
    NotesHeaderError error = NotesHeaderError::None;
    NotesHeader header;
};

NotesHeaderRead decodeNotesHeader(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> encodeNotesHeader(const NotesHeader& header);

// The highest slot with a name (0 for none): the entries in use are 1 to it.
int highestUsedSlot(const NotesHeader& header);
// The slot of a name among the slots in use; 0 when it is not there.
int findNotesEntry(const NotesHeader& header, std::string_view name);
// The class notes of the tests' file follow a renamed class: the highest used slot whose
// name is 1..8 characters long (a class name: a test's name is longer) is given the class's
// current name. False when there is no such slot.
bool renameClassNotes(NotesHeader& header, std::string_view className);

std::size_t entryBytes(int pages);
std::uint64_t entryOffset(int slot, int pages);

// ---- Sizes and free space -------------------------------------------------------------------

// What a 90-entry file of this many pages comes to, in kilobytes, as the new-file window shows.
std::uint64_t ninetyEntryKilobytes(int pages);
// Free bytes needed to add an entry, to create a file, to export a number of lines.
std::uint64_t roomForNewEntry(int pages);
inline constexpr std::uint64_t ROOM_FOR_NEW_FILE = 64 * 1024;
std::uint64_t roomForExport(int lines);

// ---- The teacher's name and the cipher -----------------------------------------------------

// No teacher name: empty, or the 26 underscores of a name never given.
bool teacherNameBlank(std::string_view teacherName);
// What line 2 shows after "Teacher: ": the name, or 26 underscores while it is blank.
std::string teacherField(std::string_view teacherName);

// The starting key of every line: the sum of the name's character codes reduced to a byte
// that is never 0.
std::uint8_t notesKey(std::string_view teacherName);
// Scrambles a line with the running key (the same operation unscrambles it).
std::string cipherLine(std::string_view line, std::uint8_t key);
// The line as it is stored: scrambled, and where that leaves a blank at its end (which the
// stored field cannot keep) that last character as the one that reads back as a code 0.
std::string encipherForStorage(std::string_view line, std::uint8_t key);
// The stored line back to the text.
std::string decipherFromStorage(std::string_view stored, std::uint8_t key);
// The cipher of files written by earlier versions, which is only ever read.
std::string decipherEarlierLine(std::string_view stored, std::string_view teacherName);

// ---- Entries -------------------------------------------------------------------------------

// The header lines the program writes: line 1 names the class and the student, test or
// course outline, line 2 the teacher.
struct NotesTitle {
    NotesKind kind = NotesKind::Student;
    std::string className;
    std::string entryName;  // the student's name or the test's notes name (not for the class)
};
std::string notesLine1(const NotesTitle& title);
std::string notesLine2(std::string_view teacherName);
// The lines a new test entry starts with below the header: an empty line, the topic when
// there is a description, and the maximum score and weight when above 0.
std::vector<std::string> newTestLines(std::string_view description, std::int16_t maxScore,
                                      float weight);

enum class NotesEntryStatus {
    Plain,            // stored as plain text
    Enciphered,       // stored in the current enciphered form
    Earlier,          // stored in the earlier form: changed, to be saved in the current one
    FirstEncryption,  // plain, written before a teacher name was set; enciphered on next save
    Refused,          // enciphered for another teacher name, or no name to read it with
};

struct NotesEntry {
    NotesEntryStatus status = NotesEntryStatus::Plain;
    std::vector<std::string> lines;  // pages x 58 lines, trailing blanks removed
    int lastLine = 2;                // the last line with text, at least 2
};

// Reads an entry's block (short blocks read as blank where they end).
NotesEntry decodeNotesEntry(std::span<const std::uint8_t> block, int pages,
                            std::string_view teacherName);
// The block of an entry: every line laid into its 66-character field, enciphered while the
// teacher's name is set, line 1 then marked.
std::vector<std::uint8_t> encodeNotesEntry(const std::vector<std::string>& lines, int pages,
                                           std::string_view teacherName);
// The last line with text, at least 2.
int lastUsedLine(const std::vector<std::string>& lines);

// The whole file with an entry written into it: the header block, and the entry's block in
// its slot (the file grows to reach it, blank in between).
void putNotesEntry(std::vector<std::uint8_t>& file, const NotesHeader& header, int slot,
                   std::span<const std::uint8_t> block);

// Lays the parts of the header block (at offset 0) and of an entry's block (at
// `entryAt`) that fall into a piece of the file starting at `pieceAt` over that piece: a file
// is rewritten piece by piece from its old contents.
void overlayNotesPiece(std::span<std::uint8_t> piece, std::uint64_t pieceAt,
                       std::span<const std::uint8_t> header, std::uint64_t entryAt,
                       std::span<const std::uint8_t> block);

// The text an export appends: every line with CR LF, a line of 66 asterisks, an empty line.
std::string notesExportText(std::span<const std::string> lines);

}  // namespace svnx
