/*
 * Checks the layout of a notes file and the scrambling of its entries. A header with 160 names and
 * a page count is followed by blocks of equal size, one per slot, so an entry's offset follows
 * from its slot and the page count. Encoding pads lines to fixed fields and, given a teacher name,
 * scrambles them with a key made from it. Decoding uses marker bytes on the first line to tell the
 * formats apart and reports a status with the lines. Slots count from 1.
 */
#include "logic/notes/notes_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

std::string bytesAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t n) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

std::vector<std::uint8_t> toBytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(NotesFile, HeaderLaysNamesAndPagesIntoTheirFields) {
    NotesHeader header;
    header.names[1] = "Smith, John";
    header.names[3] = "X";
    header.pages = 2;
    // 160 names of 24 bytes plus a 24-byte page field make 3864 bytes. Slot s starts at (s - 1) *
    // 24, which puts slot 160 at 3816 and the pages at 3840.
    const std::vector<std::uint8_t> bytes = encodeNotesHeader(header);
    ASSERT_EQ(bytes.size(), 3864u);
    EXPECT_EQ(bytesAt(bytes, 0, 24), "Smith, John             ");
    EXPECT_EQ(bytesAt(bytes, 24, 24), std::string(24, ' '));
    EXPECT_EQ(bytesAt(bytes, 48, 24), "X" + std::string(23, ' '));
    EXPECT_EQ(bytesAt(bytes, 3816, 24), std::string(24, ' '));  // slot 160
    EXPECT_EQ(bytesAt(bytes, 3840, 24), "2" + std::string(23, ' '));

    const NotesHeaderRead read = decodeNotesHeader(bytes);
    ASSERT_EQ(read.error, NotesHeaderError::None);
    EXPECT_EQ(read.header.names[1], "Smith, John");
    EXPECT_EQ(read.header.names[2], "");
    EXPECT_EQ(highestUsedSlot(read.header), 3);
    EXPECT_EQ(findNotesEntry(read.header, "X"), 3);
    EXPECT_EQ(findNotesEntry(read.header, "Smith, John"), 1);
    // The whole name has to match, so a surname alone finds nothing. The 0 returned is no valid
    // slot.
    EXPECT_EQ(findNotesEntry(read.header, "Smith"), 0);
}

TEST(NotesFile, ShortHeadersAndBadPageFieldsAreRefused) {
    std::vector<std::uint8_t> bytes = encodeNotesHeader(NotesHeader{});
    EXPECT_EQ(decodeNotesHeader(std::span(bytes).first(3863)).error, NotesHeaderError::Short);
    const struct {
        std::string field;
        NotesHeaderError error;
    } cases[] = {{"1", NotesHeaderError::None},      {"8", NotesHeaderError::None},
                 {" 8 ", NotesHeaderError::None},    {"0", NotesHeaderError::BadPages},
                 {"9", NotesHeaderError::BadPages},  {"", NotesHeaderError::BadPages},
                 {"2x", NotesHeaderError::BadPages}, {"\xFF\x01", NotesHeaderError::BadPages},
                 {"-1", NotesHeaderError::BadPages}};
    // Each field is padded to 24 bytes and laid over the one before. Blanks around the digit are
    // accepted, but the number must be 1 to 8 with nothing else beside it, since the page count
    // fixes the size of the entries.
    for (const auto& c : cases) {
        std::string field = c.field;
        field.resize(24, ' ');
        std::copy(field.begin(), field.end(), bytes.begin() + 3840);
        EXPECT_EQ(decodeNotesHeader(bytes).error, c.error) << c.field;
    }
}

TEST(NotesFile, EntriesFollowTheHeaderInSlotOrder) {
    EXPECT_EQ(entryOffset(1, 2), 3864u);
    // The arguments are the slot and the page count. A page takes 58 lines of 66 characters, or
    // 3828 bytes, so slot 2 of a two-page file starts 7656 bytes after the header.
    EXPECT_EQ(entryOffset(2, 2), 3864u + 2 * 3828);
    EXPECT_EQ(entryOffset(160, 8), 3864u + 159ull * 8 * 3828);

    NotesHeader header;
    header.pages = 1;
    header.names[2] = "Second";
    std::vector<std::uint8_t> file;
    const std::vector<std::uint8_t> block = encodeNotesEntry({"first line", "", "third"}, 1, "");
    ASSERT_EQ(block.size(), 3828u);
    // Writing slot 2 into an empty file also has to create the header and a blank slot 1, which
    // puts the entry at 3864 + 3828 = 7692.
    putNotesEntry(file, header, 2, block);
    ASSERT_EQ(file.size(), 3864u + 2 * 3828);
    EXPECT_EQ(bytesAt(file, 0, 24), std::string(24, ' '));
    EXPECT_EQ(bytesAt(file, 24, 6), "Second");
    EXPECT_EQ(bytesAt(file, 3864, 3828), std::string(3828, ' '));  // slot 1 left blank
    EXPECT_EQ(bytesAt(file, 7692, 66), "first line" + std::string(56, ' '));
    EXPECT_EQ(bytesAt(file, 7692 + 66, 66), std::string(66, ' '));
    EXPECT_EQ(bytesAt(file, 7692 + 132, 5), "third");
}

// A file rewritten piece by piece comes out as the whole file written at once, whatever the
// size of the pieces.
TEST(NotesFile, PiecesOverlaidGiveTheWholeFile) {
    NotesHeader header;
    header.pages = 1;
    header.names[1] = "One";
    header.names[3] = "Three";
    std::vector<std::uint8_t> old;
    putNotesEntry(old, header, 1, encodeNotesEntry({"first entry"}, 1, ""));
    const std::vector<std::uint8_t> block = encodeNotesEntry({"third entry"}, 1, "Ms Smith");
    std::vector<std::uint8_t> whole = old;
    putNotesEntry(whole, header, 3, block);
    const std::vector<std::uint8_t> head = encodeNotesHeader(header);
    // The whole file has 15348 bytes. Pieces of 1000 cut through the header and the entry, 3864
    // ends exactly with the header, and 65536 takes everything in one piece.
    for (std::size_t size : {std::size_t{1000}, std::size_t{3864}, std::size_t{65536}}) {
        std::vector<std::uint8_t> rebuilt;
        for (std::size_t at = 0; at < whole.size(); at += size) {
            // A piece starts as blanks because the old file ends after slot 1, at 7692, and the
            // unused slot 2 must still come out blank.
            std::vector<std::uint8_t> piece(std::min(size, whole.size() - at), ' ');
            for (std::size_t i = 0; i < piece.size() && at + i < old.size(); ++i)
                piece[i] = old[at + i];
            overlayNotesPiece(piece, at, head, entryOffset(3, 1), block);
            rebuilt.insert(rebuilt.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(rebuilt, whole) << size;
    }
}

TEST(NotesFile, ClassNotesFollowARenamedClass) {
    NotesHeader header;
    header.names[1] = "OLDNAME";
    header.names[2] = "UNIT 1    94-10-12";
    header.names[3] = "OLDER";
    header.names[4] = "QUIZ      94-11-01";
    // The call gets no old name, so the class entry is recognised by its form: test names carry a
    // date after a 10-column name. Of the two undated names, the one in the higher slot is
    // replaced.
    EXPECT_TRUE(renameClassNotes(header, "NEWNAME"));
    EXPECT_EQ(header.names[3], "NEWNAME");
    EXPECT_EQ(header.names[1], "OLDNAME");
    NotesHeader tests;
    tests.names[1] = "UNIT 1    94-10-12";
    EXPECT_FALSE(renameClassNotes(tests, "NEWNAME"));
}

TEST(NotesFile, SizesOfNewFilesAndTheRoomTheyNeed) {
    // 90 entries plus 2048 bytes, in whole kilobytes rounded down: (90 * 7656 + 2048) / 1024 =
    // 674.9 gives 674.
    EXPECT_EQ(ninetyEntryKilobytes(2), 674u);
    EXPECT_EQ(ninetyEntryKilobytes(8), 2693u);
    EXPECT_EQ(ninetyEntryKilobytes(1), (90u * 3828 + 2048) / 1024);
    EXPECT_EQ(roomForNewEntry(2), (7u + 58) * 1024);  // floor(7656 / 1024) = 7
    EXPECT_EQ(roomForExport(10), 660u + 60000);
}

TEST(NotesFile, HeaderLinesOfEachKind) {
    // The class name is padded to 8 columns, so the text after it starts in the same column for AB
    // as for CHE-3A1!.
    EXPECT_EQ(notesLine1({NotesKind::Student, "CHE-3A1!", "Smith, John"}),
              "Class: CHE-3A1!   Student: Smith, John");
    EXPECT_EQ(testNotesName("UNIT1", "94-10-12"), "UNIT1     94-10-12");
    EXPECT_EQ(notesLine1({NotesKind::Test, "CHE-3A1!", "UNIT1     94-10-12"}),
              "Class: CHE-3A1!      UNIT1     94-10-12");
    EXPECT_EQ(notesLine1({NotesKind::Class, "AB", ""}),
              "Class: AB            C O U R S E   O U T L I N E");
    EXPECT_EQ(notesLine2("Ms Smith"), "Teacher: Ms Smith");
    EXPECT_EQ(notesLine2(""), "Teacher: " + std::string(26, '_'));
    // An empty topic, a maximum of 0 or a weight of 0 drops its own part of the text, and a weight
    // shows a decimal only if it has one.
    EXPECT_EQ(
        newTestLines("Acids and bases", 50, 10.0f),
        (std::vector<std::string>{"", "Topic: Acids and bases", "Max Score: 50   Weight: 10%"}));
    EXPECT_EQ(newTestLines("", 0, 12.5f), (std::vector<std::string>{"", "Weight: 12.5%"}));
    EXPECT_EQ(newTestLines("", 20, 0.0f), (std::vector<std::string>{"", "Max Score: 20"}));
}

TEST(NotesFile, KeyIsNeverZero) {
    // Tries the 95 * 95 = 9025 two-character names in printable ASCII.
    for (int a = 32; a < 127; ++a)
        for (int b = 32; b < 127; ++b) {
            const std::string name{static_cast<char>(a), static_cast<char>(b)};
            EXPECT_NE(notesKey(name), 0) << name;
        }
}

TEST(NotesFile, EveryLineIsScrambledWithItsOwnRunningKey) {
    const std::uint8_t key = notesKey("Ms Smith");
    const std::string line = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    const std::string scrambled = cipherLine(line, key);
    EXPECT_NE(scrambled, line);
    // Scrambling twice restores the text, so one function serves both directions.
    EXPECT_EQ(cipherLine(scrambled, key), line);
    // The key restarts for each line: the same text gives the same bytes; empty stays empty.
    EXPECT_EQ(cipherLine(line.substr(0, 10), key), scrambled.substr(0, 10));
    EXPECT_EQ(cipherLine("", key), "");
    // The key runs along the line: equal characters are not all scrambled alike.
    EXPECT_NE(scrambled.find_first_not_of(scrambled[0]), std::string::npos);
}

// Every character a line can hold, in the last place of a line, comes back: also where the
// scrambled form would end in a blank, which a stored field cannot keep.
TEST(NotesFile, StoredLinesComeBackWhateverTheirLastCharacter) {
    for (const std::string teacher : {"Ms Smith", "A", "Mr. Jean-Luc Deschamps"}) {
        const std::uint8_t key = notesKey(teacher);
        // Runs through the 222 values from 32 to 253, the blank included, at the two shortest
        // lengths and at the full 66 columns, where a stored line has no room for an extra
        // character.
        for (int c = 32; c <= 253; ++c)
            for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{66}}) {
                std::string line(length - 1, 'q');
                line += static_cast<char>(c);
                std::string stored = encipherForStorage(line, key);
                ASSERT_NE(stored.back(), ' ') << teacher << " " << c;
                EXPECT_EQ(decipherFromStorage(stored, key), line) << teacher << " " << c;
            }
    }
}

std::vector<std::string> sampleLines(int pages) {
    // Index 3 stays empty while 2 and 4 end in blanks, so the round trips cover empty lines and
    // trailing blanks.
    std::vector<std::string> lines(static_cast<std::size_t>(pages) * 58);
    lines[0] = "Class: CHE-3A1!   Student: Smith, John";
    lines[1] = "Teacher: Ms Smith";
    lines[2] = "Talked with parents   ";
    lines[4] = "  indented \x82t\xE9 with a trailing blank ";
    if (pages >= 2) lines[115] = std::string(66, 'z');  // the last line of page 2
    return lines;
}

std::vector<std::string> trimmedLines(std::vector<std::string> lines) {
    // On an all-blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // line is erased.
    for (std::string& l : lines) l.erase(l.find_last_not_of(' ') + 1);
    return lines;
}

TEST(NotesFile, PlainEntriesRoundTripWithoutMarker) {
    const std::vector<std::string> lines = sampleLines(2);
    const std::vector<std::uint8_t> block = encodeNotesEntry(lines, 2, "");
    EXPECT_EQ(bytesAt(block, 0, 66), lines[0] + std::string(66 - lines[0].size(), ' '));
    EXPECT_EQ(bytesAt(block, 115 * 66, 66), std::string(66, 'z'));
    const NotesEntry entry = decodeNotesEntry(block, 2, "");
    EXPECT_EQ(entry.status, NotesEntryStatus::Plain);
    // Trailing blanks cannot be told from the padding of a field, so lines come back without them.
    EXPECT_EQ(entry.lines, trimmedLines(lines));
    EXPECT_EQ(entry.lastLine, 116);
}

TEST(NotesFile, EncipheredEntriesRoundTripWithTheMarker) {
    const std::vector<std::string> lines = sampleLines(2);
    const std::vector<std::uint8_t> block = encodeNotesEntry(lines, 2, "Ms Smith");
    const std::string stored1 = bytesAt(block, 0, 66);
    EXPECT_EQ(stored1.substr(lines[0].size(), 3), "\xDB\xDB\xDB");
    EXPECT_EQ(stored1.find(lines[0].substr(0, 10)), std::string::npos);
    EXPECT_EQ(bytesAt(block, 66, 66).find("Teacher"), std::string::npos);
    EXPECT_EQ(bytesAt(block, 3 * 66, 66), std::string(66, ' '));  // empty lines stay empty

    const NotesEntry entry = decodeNotesEntry(block, 2, "Ms Smith");
    EXPECT_EQ(entry.status, NotesEntryStatus::Enciphered);
    EXPECT_EQ(entry.lines, trimmedLines(lines));
    EXPECT_EQ(entry.lastLine, 116);
}

TEST(NotesFile, AnotherTeacherNameOrNoneIsRefused) {
    const std::vector<std::uint8_t> block = encodeNotesEntry(sampleLines(1), 1, "Ms Smith");
    for (const std::string other : {"Mr Jones", "Ms Smit", ""}) {
        const NotesEntry entry = decodeNotesEntry(block, 1, other);
        EXPECT_EQ(entry.status, NotesEntryStatus::Refused) << other;
        // A refused entry still has its 58 lines, all of them empty, so no scrambled text is
        // passed on.
        EXPECT_EQ(entry.lines, std::vector<std::string>(58)) << other;
    }
}

TEST(NotesFile, EarlierFormatIsReadAndMarkedForRewriting) {
    const std::string teacher = "Ms Smith";
    const std::vector<std::string> lines = trimmedLines(sampleLines(2));
    std::vector<std::uint8_t> block(2 * 3828, ' ');
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The earlier cipher is its own inverse.
        std::string stored = decipherEarlierLine(lines[i], teacher);
        if (i == 0) stored += '\xCE';
        std::copy(stored.begin(), stored.end(),
                  block.begin() + static_cast<std::ptrdiff_t>(i * 66));
    }
    const NotesEntry entry = decodeNotesEntry(block, 2, teacher);
    ASSERT_EQ(entry.status, NotesEntryStatus::Earlier);
    EXPECT_EQ(entry.lines, lines);
    EXPECT_EQ(decodeNotesEntry(block, 2, "Mr Jones").status, NotesEntryStatus::Refused);

    // Encoding writes the present format, so an earlier entry is converted when its decoded lines
    // are stored again.
    const std::vector<std::uint8_t> rewritten = encodeNotesEntry(entry.lines, 2, teacher);
    EXPECT_EQ(bytesAt(rewritten, lines[0].size(), 3), "\xDB\xDB\xDB");
    EXPECT_EQ(decodeNotesEntry(rewritten, 2, teacher).lines, lines);
}

TEST(NotesFile, PlainEntryOfABlankTeacherIsFlaggedForFirstEncryption) {
    std::vector<std::string> lines(58);
    lines[0] = "Class: X          Student: A";
    // The underscores show that the entry was written without a teacher name. Opening it with a
    // name then gives FirstEncryption. Without one, or with a name of 26 underscores that matches
    // the line itself, it is simply plain.
    lines[1] = notesLine2("");
    const std::vector<std::uint8_t> block = encodeNotesEntry(lines, 1, "");
    EXPECT_EQ(decodeNotesEntry(block, 1, "Ms Smith").status, NotesEntryStatus::FirstEncryption);
    EXPECT_EQ(decodeNotesEntry(block, 1, "").status, NotesEntryStatus::Plain);
    EXPECT_EQ(decodeNotesEntry(block, 1, std::string(26, '_')).status, NotesEntryStatus::Plain);
}

TEST(NotesFile, ShortOrJunkBlocksReadAsFarAsTheyGo) {
    std::string junk(200, '\0');
    // 200 bytes fill three lines of 66 and two characters of a fourth, so index 4 must be empty
    // while the entry still has its 58 lines.
    for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>(i * 37 + 11);
    const NotesEntry entry = decodeNotesEntry(toBytes(junk), 1, "Ms Smith");
    ASSERT_EQ(entry.lines.size(), 58u);
    for (const std::string& l : entry.lines) EXPECT_LE(l.size(), 66u);
    EXPECT_EQ(entry.lines[4], "");
    EXPECT_EQ(decodeNotesEntry({}, 1, "").lastLine, 2);
}

TEST(NotesFile, ExportTextEndsWithTheSeparator) {
    const std::vector<std::string> lines{"Class: X", "Teacher: Y", "", "note"};
    // Each line ends in CRLF, the empty one too, and a row of 66 stars with an empty line after it
    // closes the entry.
    EXPECT_EQ(notesExportText(lines),
              "Class: X\r\nTeacher: Y\r\n\r\nnote\r\n" + std::string(66, '*') + "\r\n\r\n");
    EXPECT_EQ(notesFileName("CHE-3A1!", NotesKind::Student), "CHE-3A1!.STP");
    EXPECT_EQ(notesFileName("CHE-3A1!", NotesKind::Class), "CHE-3A1!.TTP");
    EXPECT_EQ(notesExportName("CHE-3A1!", NotesKind::Test), "CHE-3A1!.XTP");
    EXPECT_EQ(notesExportName("CHE-3A1!", NotesKind::Student), "CHE-3A1!.XSP");
}

}  // namespace
}  // namespace svnx
