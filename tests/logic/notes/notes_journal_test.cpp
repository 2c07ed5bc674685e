/*
 * Checks that a notes journal survives a round trip through its bytes, that torn or damaged bytes
 * decode to nothing, and that a journal fits just a file of its own length with every piece
 * inside. The tests share one builder and encode, alter or re-pair its two-piece journal. Decoding
 * judges the bytes alone, while the fit check compares a journal with a file length.
 */
#include "logic/notes/notes_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

NotesJournal twoPieces() {
    NotesJournal journal;
    journal.fileLength = 65000;
    journal.pieces.push_back({0, std::vector<std::uint8_t>(NOTES_HEADER_SIZE, 'N')});
    std::vector<std::uint8_t> entry(entryBytes(2));
    // Multiplying by 7 gives 256 different byte values before the pattern repeats, so a shifted or
    // swapped byte shows in the comparison.
    for (std::size_t i = 0; i < entry.size(); ++i) entry[i] = static_cast<std::uint8_t>(i * 7);
    journal.pieces.push_back({entryOffset(3, 2), entry});
    return journal;
}

TEST(NotesJournal, BytesCarryTheLengthAndEveryPieceBackUnchanged) {
    const NotesJournal journal = twoPieces();
    const std::vector<std::uint8_t> bytes = encodeNotesJournal(journal);
    // The magic, the length, the count, two offsets and sizes with their bytes, the checksum.
    EXPECT_EQ(bytes.size(), 8 + 8 + 4 + 2 * (8 + 4) + NOTES_HEADER_SIZE + entryBytes(2) + 4);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SVNXNJ01");
    EXPECT_EQ(decodeNotesJournal(bytes), journal);
    // A journal without pieces is valid too and must come back as a value, not as an empty
    // optional.
    EXPECT_EQ(decodeNotesJournal(encodeNotesJournal(NotesJournal{7, {}})), (NotesJournal{7, {}}));
}

TEST(NotesJournal, ATornOrDamagedJournalIsNoJournal) {
    const std::vector<std::uint8_t> whole = encodeNotesJournal(twoPieces());
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (const std::size_t kept :
         {std::size_t{0}, std::size_t{12}, std::size_t{40}, whole.size() / 2, whole.size() - 1})
        cases.push_back({"cut short", {whole.begin(), whole.begin() + static_cast<long>(kept)}});
    // Byte 0 lies in the magic, 9 in the length, 21 in the first piece's offset, 30 in its size,
    // and the last byte in the checksum.
    for (const std::size_t at : {std::size_t{0}, std::size_t{9}, std::size_t{21}, std::size_t{30},
                                 whole.size() - 100, whole.size() - 1}) {
        std::vector<std::uint8_t> damaged = whole;
        damaged[at] ^= 0x10;
        cases.push_back({"one byte changed", damaged});
    }
    std::vector<std::uint8_t> longer = whole;
    longer.push_back(0);
    cases.push_back({"a byte after its end", longer});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what + std::string(" ") + std::to_string(c.bytes.size()));
        EXPECT_FALSE(decodeNotesJournal(c.bytes).has_value());
    }
}

TEST(NotesJournal, OnlyAJournalMadeForTheFilesLengthWithPiecesInsideItFits) {
    const NotesJournal journal = twoPieces();
    const std::uint64_t end = entryOffset(3, 2) + entryBytes(2);
    NotesJournal beyond = journal;
    // The second piece ends exactly at end, so a length of end - 1 leaves its last byte outside,
    // and the fit must fail although both lengths agree.
    beyond.fileLength = end - 1;
    beyond.pieces[1].offset = end - entryBytes(2);
    struct Case {
        const NotesJournal& journal;
        std::uint64_t fileLength;
        bool fits;
    };
    const Case cases[] = {
        {journal, 65000, true},   {journal, 64999, false},        {journal, 65001, false},
        {beyond, end - 1, false}, {NotesJournal{0, {}}, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notesJournalFits(c.journal, c.fileLength), c.fits) << c.fileLength;
}

}  // namespace
}  // namespace svnx
