#include "logic/notes/notes_file.h"

#include <algorithm>

#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

// The cipher's constants. They are part of the file format: files written with them must
// always read back, so they never change.
constexpr unsigned KEY_MODULUS = 251;       // the name's code sum is reduced modulo this
constexpr std::uint8_t KEY_FOR_ZERO = 173;  // ... and a sum that reduces to 0 keys with this
constexpr unsigned KEY_STEP = 13;           // the running key advances by this per character
constexpr unsigned KEY_RESTART = 37;        // ... and starts again here once it passes 255
constexpr std::uint8_t EARLIER_CIPHER_BYTE = 0xA5;  // the earlier cipher's fixed byte

constexpr std::string_view TEACHER_PREFIX = "Teacher: ";
constexpr std::size_t CLASS_NAME_LENGTH = 8;

std::string trimmedName(std::string_view teacherName) {
    return trimTrailingBlanks(teacherName);
}

// A sum above 255 goes to the restart value, not to a remainder: 237 gives 250, then 263 becomes
// 37, then 50. Each step ends in 13..255, so a running key is never 0 and the XOR changes every
// character.
unsigned nextKey(unsigned key) {
    key += KEY_STEP;
    return key > 255 ? KEY_RESTART : key;
}

// The running key at a character position of a line (0-based).
std::uint8_t keyAt(std::uint8_t start, std::size_t position) {
    // Position 0 has already had one step, as in cipherLine: a start of 100 gives 113 there and
    // 126 at position 1. If the two disagreed, a line's last character would be restored wrongly.
    unsigned key = start;
    for (std::size_t i = 0; i <= position; ++i) key = nextKey(key);
    return static_cast<std::uint8_t>(key);
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string fieldText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
    if (offset >= bytes.size()) return {};
    const std::size_t n = std::min(width, bytes.size() - offset);
    return std::string(reinterpret_cast<const char*>(bytes.data() + offset), n);
}

// Writes the characters of the text and cuts those beyond the width. It does not pad, so the
// buffer must already hold blanks and must reach as far as the characters written.
void layField(std::vector<std::uint8_t>& out, std::size_t offset, std::string_view text,
              std::size_t width) {
    const std::size_t n = std::min(width, text.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n,
                out.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

std::string notesFileName(std::string_view className, NotesKind kind) {
    return std::string(className) + (kind == NotesKind::Student ? ".STP" : ".TTP");
}

std::string_view notesExportExtension(NotesKind kind) {
    return kind == NotesKind::Student ? ".XSP" : ".XTP";
}

std::string notesExportName(std::string_view className, NotesKind kind) {
    return std::string(className) + std::string(notesExportExtension(kind));
}

std::string testNotesName(std::string_view testName, std::string_view date) {
    return trimTrailingBlanks(padRight(testName, 10) + std::string(date));
}

NotesHeaderRead decodeNotesHeader(std::span<const std::uint8_t> bytes) {
    NotesHeaderRead read;
    if (bytes.size() < NOTES_HEADER_SIZE) {
        read.error = NotesHeaderError::Short;
        return read;
    }
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot)
        read.header.names[static_cast<std::size_t>(slot)] = trimTrailingBlanks(fieldText(
            bytes, static_cast<std::size_t>(slot - 1) * NOTES_NAME_WIDTH, NOTES_NAME_WIDTH));
    const std::string pages = trimText(fieldText(bytes, NOTES_PAGES_OFFSET, NOTES_NAME_WIDTH));
    // At most two digits keep std::stoi from throwing, and the empty test is needed because all_of
    // is true for no characters. "08" reads as 8; "12" passes here and fails the range test below.
    const bool digits =
        !pages.empty() && pages.size() <= 2 &&
        std::all_of(pages.begin(), pages.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int value = digits ? std::stoi(pages) : 0;
    if (value < 1 || value > NOTES_MAX_PAGES) {
        read.error = NotesHeaderError::BadPages;
        return read;
    }
    read.header.pages = value;
    return read;
}

std::vector<std::uint8_t> encodeNotesHeader(const NotesHeader& header) {
    std::vector<std::uint8_t> out(NOTES_HEADER_SIZE, ' ');
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot)
        layField(out, static_cast<std::size_t>(slot - 1) * NOTES_NAME_WIDTH,
                 header.names[static_cast<std::size_t>(slot)], NOTES_NAME_WIDTH);
    layField(out, NOTES_PAGES_OFFSET, std::to_string(header.pages), NOTES_NAME_WIDTH);
    return out;
}

int highestUsedSlot(const NotesHeader& header) {
    for (int slot = NOTES_SLOTS; slot >= 1; --slot)
        if (!trimText(header.names[static_cast<std::size_t>(slot)]).empty()) return slot;
    return 0;
}

int findNotesEntry(const NotesHeader& header, std::string_view name) {
    const std::string wanted = trimTrailingBlanks(padRight(name, NOTES_NAME_WIDTH));
    // A free slot holds an empty name, so an empty search would otherwise match the first gap.
    if (wanted.empty()) return 0;
    const int used = highestUsedSlot(header);
    for (int slot = 1; slot <= used; ++slot)
        if (header.names[static_cast<std::size_t>(slot)] == wanted) return slot;
    return 0;
}

bool renameClassNotes(NotesHeader& header, std::string_view className) {
    for (int slot = highestUsedSlot(header); slot >= 1; --slot) {
        std::string& name = header.names[static_cast<std::size_t>(slot)];
        if (!name.empty() && name.size() <= CLASS_NAME_LENGTH) {
            name = std::string(className);
            return true;
        }
    }
    return false;
}

std::size_t entryBytes(int pages) {
    return static_cast<std::size_t>(pages) * NOTES_PAGE_BYTES;
}

// Slots count from 1. With 2 pages an entry takes 7656 bytes, so slot 3 starts at 3864 + 2 x 7656
// = 19176.
std::uint64_t entryOffset(int slot, int pages) {
    return NOTES_HEADER_SIZE + static_cast<std::uint64_t>(slot - 1) * entryBytes(pages);
}

std::uint64_t ninetyEntryKilobytes(int pages) {
    return (static_cast<std::uint64_t>(pages) * 90 * NOTES_PAGE_BYTES + 2048) / 1024;
}

// The entry is brought down to whole kilobytes before the fixed 58 are added: 2 pages give 7 + 58
// = 65, or 66560 bytes.
std::uint64_t roomForNewEntry(int pages) {
    return (static_cast<std::uint64_t>(pages) * NOTES_PAGE_BYTES / 1024 + 58) * 1024;
}

std::uint64_t roomForExport(int lines) {
    return static_cast<std::uint64_t>(std::max(lines, 0)) * NOTES_LINE_WIDTH + 60000;
}

bool teacherNameBlank(std::string_view teacherName) {
    const std::string name = trimTrailingBlanks(teacherName);
    return name.empty() || name == std::string(TEACHER_FIELD_WIDTH, '_');
}

std::string teacherField(std::string_view teacherName) {
    if (teacherNameBlank(teacherName)) return std::string(TEACHER_FIELD_WIDTH, '_');
    return trimmedName(teacherName).substr(0, TEACHER_FIELD_WIDTH);
}

// Codes are summed as unsigned char, so those above 127 add the same where char is signed. A sum
// of 300 gives 49; 251 or 502 reduces to 0 and gives 173.
std::uint8_t notesKey(std::string_view teacherName) {
    unsigned sum = 0;
    for (char c : trimmedName(teacherName)) sum += static_cast<unsigned char>(c);
    const unsigned key = sum % KEY_MODULUS;
    return key == 0 ? KEY_FOR_ZERO : static_cast<std::uint8_t>(key);
}

// Each line starts again from the same key, so lines can be deciphered in any order. The result
// keeps the line's length but may end in a blank.
std::string cipherLine(std::string_view line, std::uint8_t key) {
    std::string out(line);
    unsigned running = key;
    for (char& c : out) {
        running = nextKey(running);
        c = static_cast<char>(static_cast<unsigned char>(c) ^ running);
    }
    return out;
}

std::string encipherForStorage(std::string_view line, std::uint8_t key) {
    std::string out = cipherLine(line, key);
    // With a key of 100 the line "Q" (81) meets 113 and turns into 32, a blank that trimming would
    // remove on reading. The running key, 113, is stored in its place.
    if (!out.empty() && out.back() == ' ')
        out.back() = static_cast<char>(keyAt(key, out.size() - 1));
    return out;
}

std::string decipherFromStorage(std::string_view stored, std::uint8_t key) {
    std::string out = cipherLine(stored, key);
    // Undoes that exchange: 113 XOR 113 gives 0, which stands for the character that enciphers to
    // a blank, here 32 XOR 113 = 81, the "Q" again.
    if (!out.empty() && out.back() == '\0')
        out.back() = static_cast<char>(' ' ^ keyAt(key, out.size() - 1));
    return out;
}

std::string decipherEarlierLine(std::string_view stored, std::string_view teacherName) {
    const std::string name = trimmedName(teacherName);
    std::string out(stored);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        // The name repeats along the line: with a name of 5 letters, position 7 uses the third.
        // The test keeps an empty name from causing a remainder by zero.
        if (!name.empty()) c ^= static_cast<unsigned char>(name[i % name.size()]);
        out[i] = static_cast<char>(c ^ EARLIER_CIPHER_BYTE);
    }
    return out;
}

// The class part is padded to a column that depends on the kind: a student's name follows 18 + 9 =
// 27 characters, which leaves it 39 of the 66.
std::string notesLine1(const NotesTitle& title) {
    std::string line = "Class: " + title.className;
    switch (title.kind) {
        case NotesKind::Student:
            line = padRight(line, 18) + "Student: " + title.entryName;
            break;
        case NotesKind::Test:
            line = padRight(line, 21) + title.entryName;
            break;
        case NotesKind::Class:
            line = padRight(line, 21) + "C O U R S E   O U T L I N E";
            break;
    }
    return trimTrailingBlanks(line.substr(0, NOTES_LINE_WIDTH));
}

// decodeNotesEntry depends on this form: it takes the owner from behind the prefix, and the 26
// underscores at the end tell it that no name was set.
std::string notesLine2(std::string_view teacherName) {
    return std::string(TEACHER_PREFIX) + teacherField(teacherName);
}

std::vector<std::string> newTestLines(std::string_view description, std::int16_t maxScore,
                                      float weight) {
    std::vector<std::string> lines{""};
    const std::string topic = trimTrailingBlanks(description);
    if (!topic.empty()) lines.push_back("Topic: " + topic);
    // Numbers as the plain printed form writes them: a blank where a sign would stand.
    std::string scores;
    if (maxScore > 0) scores += "Max Score: " + std::to_string(maxScore);
    if (weight > 0.0f) scores += "   Weight: " + sevenDigitText(weight) + "%";
    lines.push_back(trimText(scores));
    return lines;
}

// Gives a line number counted from 1. Lines must come without trailing blanks, since a line of
// blanks would count as text here.
int lastUsedLine(const std::vector<std::string>& lines) {
    for (int i = static_cast<int>(lines.size()); i > 2; --i)
        if (!lines[static_cast<std::size_t>(i - 1)].empty()) return i;
    return 2;
}

NotesEntry decodeNotesEntry(std::span<const std::uint8_t> block, int pages,
                            std::string_view teacherName) {
    NotesEntry entry;
    const std::size_t capacity = static_cast<std::size_t>(pages) * NOTES_PAGE_LINES;
    entry.lines.resize(capacity);
    for (std::size_t i = 0; i < capacity; ++i)
        entry.lines[i] =
            trimTrailingBlanks(fieldText(block, i * NOTES_LINE_WIDTH, NOTES_LINE_WIDTH));

    std::string& line1 = entry.lines[0];
    const bool current = endsWith(line1, NOTES_MARKER);
    const bool earlier = !current && !line1.empty() && line1.back() == EARLIER_NOTES_MARKER;
    const bool blank = teacherNameBlank(teacherName);
    const std::string name = trimmedName(teacherName);
    // Empties every line, so a refused entry hands out no scrambled text, yet keeps the number of
    // lines its pages call for.
    auto refuse = [&] {
        entry.status = NotesEntryStatus::Refused;
        entry.lines.assign(capacity, std::string());
        entry.lastLine = 2;
        return entry;
    };
    if ((current || earlier) && blank) return refuse();
    if (current || earlier) {
        // The marker is added as plain bytes behind the cipher text, so it must go first.
        // Otherwise it would be deciphered too, and the exchange of the last character would look
        // at the wrong place.
        line1.resize(line1.size() - (current ? NOTES_MARKER.size() : 1));
        const std::uint8_t key = notesKey(teacherName);
        auto decipher = [&](const std::string& stored) {
            return trimTrailingBlanks(current ? decipherFromStorage(stored, key)
                                              : decipherEarlierLine(stored, teacherName));
        };
        entry.lines[0] = decipher(entry.lines[0]);
        entry.lines[1] = decipher(entry.lines[1]);
        const std::string owner =
            entry.lines[1].size() > TEACHER_PREFIX.size()
                ? trimTrailingBlanks(entry.lines[1].substr(TEACHER_PREFIX.size()))
                : "";
        if (owner != name) return refuse();
        for (std::size_t i = capacity; i-- > 2;) entry.lines[i] = decipher(entry.lines[i]);
        entry.status = current ? NotesEntryStatus::Enciphered : NotesEntryStatus::Earlier;
    } else if (!blank && endsWith(entry.lines[1], std::string(TEACHER_FIELD_WIDTH, '_'))) {
        entry.status = NotesEntryStatus::FirstEncryption;
    }
    for (std::string& line : entry.lines)
        if (line.size() > NOTES_LINE_WIDTH) line.resize(NOTES_LINE_WIDTH);
    entry.lastLine = lastUsedLine(entry.lines);
    return entry;
}

std::vector<std::uint8_t> encodeNotesEntry(const std::vector<std::string>& lines, int pages,
                                           std::string_view teacherName) {
    std::vector<std::uint8_t> block(entryBytes(pages), ' ');
    const std::size_t capacity = static_cast<std::size_t>(pages) * NOTES_PAGE_LINES;
    const bool encipher = !teacherNameBlank(teacherName);
    const std::uint8_t key = notesKey(teacherName);
    for (std::size_t i = 0; i < std::min(capacity, lines.size()); ++i) {
        std::string text =
            trimTrailingBlanks(std::string_view(lines[i]).substr(0, NOTES_LINE_WIDTH));
        if (encipher) {
            // Line 1 keeps room for its marker (it is the header line the program writes).
            if (i == 0 && text.size() > NOTES_LINE_WIDTH - NOTES_MARKER.size())
                text.resize(NOTES_LINE_WIDTH - NOTES_MARKER.size());
            text = encipherForStorage(text, key);
            if (i == 0) text += NOTES_MARKER;
        }
        layField(block, i * NOTES_LINE_WIDTH, text, NOTES_LINE_WIDTH);
    }
    return block;
}

void putNotesEntry(std::vector<std::uint8_t>& file, const NotesHeader& header, int slot,
                   std::span<const std::uint8_t> block) {
    const std::uint64_t offset = entryOffset(slot, header.pages);
    const std::uint64_t end = offset + block.size();
    // From slot 1 on, entries lie behind the header, so growing to the entry's end also makes room
    // for the header copied below. A longer file keeps its length.
    if (file.size() < end) file.resize(static_cast<std::size_t>(end), ' ');
    const std::vector<std::uint8_t> head = encodeNotesHeader(header);
    std::copy(head.begin(), head.end(), file.begin());
    std::copy(block.begin(), block.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
}

namespace {

// Treats both as ranges of file offsets and copies what they share. A piece of 200 bytes at 3800
// shares 3800..3863 with the 3864-byte header, so 64 bytes go to its start.
void overlay(std::span<std::uint8_t> piece, std::uint64_t pieceAt,
             std::span<const std::uint8_t> part, std::uint64_t partAt) {
    const std::uint64_t from = std::max(pieceAt, partAt);
    const std::uint64_t to = std::min(pieceAt + piece.size(), partAt + part.size());
    if (from >= to) return;
    std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(from - partAt),
                static_cast<std::ptrdiff_t>(to - from),
                piece.begin() + static_cast<std::ptrdiff_t>(from - pieceAt));
}

}  // namespace

void overlayNotesPiece(std::span<std::uint8_t> piece, std::uint64_t pieceAt,
                       std::span<const std::uint8_t> header, std::uint64_t entryAt,
                       std::span<const std::uint8_t> block) {
    overlay(piece, pieceAt, header, 0);
    overlay(piece, pieceAt, block, entryAt);
}

// No lines at all still give the asterisks and the empty line, so each export ends with the same
// separator.
std::string notesExportText(std::span<const std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    out += std::string(NOTES_LINE_WIDTH, '*') + "\r\n\r\n";
    return out;
}

}  // namespace svnx
