/*
 * Checks the class file layout from both directions: records are encoded and their bytes compared
 * at computed offsets, and files put together by hand are decoded and compared field by field. The
 * layout is nine text header lines ended by CR LF, then a body of 14 fixed-size blocks, 56464
 * bytes in total. Helpers build a cleared or a fully filled record, locate a block, and overwrite
 * encoded bytes to make damaged or borderline files. Blocks 1 to 13 begin with slot 1, but the
 * score matrix in block 14 also stores slot 0, so the index arithmetic differs between them.
 */
#include "logic/classfile/class_file_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace svnx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where each body block starts, counted from the start of the body.
std::size_t blockOffset(int block) {
    std::size_t offset = 0;
    // Block numbers start at 1, so block 1 gives 0 and block 3 gives 2640 + 1440 = 4080, the sizes
    // of the two blocks before it.
    for (int b = 1; b < block; ++b) offset += CLASS_BLOCK_SIZES[b];
    return offset;
}

// The range is not checked: at + length must stay within bytes. The same holds for slice below.
std::string textAt(const Bytes& bytes, std::size_t at, std::size_t length) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

Bytes le16(std::int16_t v) {
    // Going through the unsigned type keeps the shift free of sign bits: -2 becomes 0xFFFE and is
    // returned as FE FF.
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>(u >> 8)};
}

Bytes le32(float v) {
    // The bits are taken over unchanged, low byte first: 17.5 is 0x418C0000 and gives 00 00 8C 41.
    const auto u = std::bit_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
}

Bytes slice(const Bytes& bytes, std::size_t at, std::size_t length) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// Overwrites in place and never grows the vector, so the value must fit between at and the end.
void put(Bytes& bytes, std::size_t at, const Bytes& value) {
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A class as the program leaves it after clearing: every raw score of slots 1.. is "no score".
std::unique_ptr<ClassRecord> clearedClass() {
    auto record = std::make_unique<ClassRecord>();
    // Both loops start at 1, which leaves slot 0 at its initial 0.0. The empty-class test relies
    // on this difference when it looks at the start of the matrix.
    for (int t = 1; t < TEST_SLOTS; ++t)
        for (int s = 1; s < STUDENT_SLOTS; ++s) record->rawScores(s, t) = NO_SCORE;
    return record;
}

// Every stored field in every slot holds a different value.
std::unique_ptr<ClassRecord> busyClass() {
    auto r = clearedClass();
    r->schoolName = "Lakeview Secondary School";
    r->schoolPhone = "(555) 014-2270";
    r->courseDescription = "Chemistry 11";
    // The three counts stand at the highest values the decoder accepts; one more in any of them is
    // refused.
    r->onlineCount = 90;
    r->testCount = 90;
    r->offlineCount = 30;
    // The header holds this number as text, so its digits must be enough to bring back the same
    // bits. 123456 below likewise needs more than 16 bits.
    r->totalWeight = 33.33333f;
    r->totalMarks = 123456;
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        StudentEntry& e = r->students[s];
        // The two bytes above 127 show that text comes back byte for byte. The longest name has 14
        // characters and fits the 22-byte field, since a cut name would break the round trip.
        e.name = "Student " + std::to_string(s) + " \x8e\x99";
        e.category1 = "HR" + std::to_string(s % 7);
        e.category2 = std::to_string(26040000 + s);
        e.absences = static_cast<std::int16_t>(s);
        e.unauthorisedAbsences = static_cast<std::int16_t>(s * 8);  // up to 960
        // Runs from 998 down to 879. Attendance values must stay within 0 to 999 here, because
        // loading brings others into that range and the comparison would fail.
        e.lates = static_cast<std::int16_t>(999 - s);
        // Slots divisible by 3 have no average, so the marker and real values both pass through
        // the block.
        e.average = static_cast<std::int16_t>(s % 3 == 0 ? NO_VALUE : s);
    }
    for (int t = 1; t < TEST_SLOTS; ++t) {
        TestEntry& e = r->tests[t];
        e.name = "T" + std::to_string(t);
        e.description = "Description of test " + std::to_string(t);
        // The day runs from 1 to 31: test 30 gives 31 and test 31 starts again at 1.
        e.date = "Oct " + std::to_string(t % 31 + 1);
        // Weights run from 0.1 to 9.0, inside the accepted 0 to 100. Many of them have no exact
        // binary form, which makes the bitwise comparison worthwhile.
        e.weight = static_cast<float>(t) / 10.0f;
        e.maxScore = static_cast<std::int16_t>(100 + t);  // raw scores below reach 199.5
        e.average = static_cast<std::int16_t>(100 - t);
    }
    // Fills the matrix including slot 0. The test for 11 comes first, so index 77, divisible by
    // both 11 and 7, becomes EXCUSED. Ordinary scores go up to 399 / 2 = 199.5, well below the
    // online limit of 9 times the smallest maximum, 9 x 101 = 909.
    for (std::size_t i = 0; i < r->rawScores.data().size(); ++i)
        r->rawScores.data()[i] = i % 11 == 0  ? EXCUSED
                                 : i % 7 == 0 ? NO_SCORE
                                              : static_cast<float>(i % 400) / 2;
    return r;
}

// Compares only what the file stores, from slot 1 on for students and tests. className and
// changesMade are left out because they don't come from the file.
void expectSameStoredFields(const ClassRecord& a, const ClassRecord& b) {
    EXPECT_EQ(a.schoolName, b.schoolName);
    EXPECT_EQ(a.schoolPhone, b.schoolPhone);
    EXPECT_EQ(a.courseDescription, b.courseDescription);
    EXPECT_EQ(a.onlineCount, b.onlineCount);
    EXPECT_EQ(a.testCount, b.testCount);
    EXPECT_EQ(a.offlineCount, b.offlineCount);
    // Comparing bits instead of values would also catch a changed last digit or a zero that
    // changed sign.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.totalWeight),
              std::bit_cast<std::uint32_t>(b.totalWeight));
    EXPECT_EQ(a.totalMarks, b.totalMarks);
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        SCOPED_TRACE("student slot " + std::to_string(s));
        const StudentEntry &x = a.students[s], &y = b.students[s];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.category1, y.category1);
        EXPECT_EQ(x.category2, y.category2);
        EXPECT_EQ(x.absences, y.absences);
        EXPECT_EQ(x.unauthorisedAbsences, y.unauthorisedAbsences);
        EXPECT_EQ(x.lates, y.lates);
        EXPECT_EQ(x.average, y.average);
    }
    for (int t = 1; t < TEST_SLOTS; ++t) {
        SCOPED_TRACE("test slot " + std::to_string(t));
        const TestEntry &x = a.tests[t], &y = b.tests[t];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.description, y.description);
        EXPECT_EQ(x.date, y.date);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(x.weight), std::bit_cast<std::uint32_t>(y.weight));
        EXPECT_EQ(x.maxScore, y.maxScore);
        EXPECT_EQ(x.average, y.average);
    }
    EXPECT_EQ(0, std::memcmp(a.rawScores.data().data(), b.rawScores.data().data(),
                             sizeof a.rawScores.data()));
}

TEST(ClassFileFormat, BlockTableCoversTheWholeBody) {
    const auto record = busyClass();
    std::size_t total = 0;
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block) {
        // Encodes each block by itself and holds its length against the table. blockOffset adds up
        // the same table, so a wrong entry would shift the positions used by the other tests.
        EXPECT_EQ(encodeClassBlock(*record, block).size(), CLASS_BLOCK_SIZES[block]) << block;
        total += CLASS_BLOCK_SIZES[block];
    }
    EXPECT_EQ(total, 56464u);
    EXPECT_EQ(CLASS_BODY_SIZE, 56464u);
}

TEST(ClassFileFormat, AnEmptyClassWritesTheHeaderAndTheFullBody) {
    const auto record = clearedClass();
    const Bytes bytes = encodeClassFile(*record);
    // Nine lines: the signature, three empty texts and five zeros. Empty texts still need their
    // line ends, because the decoder finds header values by line order.
    const std::string header = "svnx22\r\n\r\n\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    ASSERT_EQ(bytes.size(), header.size() + 56464);
    EXPECT_EQ(textAt(bytes, 0, header.size()), header);
    EXPECT_EQ(textAt(bytes, header.size(), 22), std::string(22, ' '));
    // Matrix slot 0 is stored as it stands; the other slots say "no score".
    const std::size_t matrix = header.size() + blockOffset(14);
    EXPECT_EQ(slice(bytes, matrix, 4), le32(0.0f));
    // Matrix cells are counted as test x 121 + student, four bytes apiece, so student 1 on test 1
    // is cell 122 at byte 488. The last cell, student 120 on test 90, fills the final four of the
    // 44044 bytes.
    EXPECT_EQ(slice(bytes, matrix + 4 * (121 + 1), 4), le32(NO_SCORE));
    EXPECT_EQ(slice(bytes, matrix + 44044 - 4, 4), le32(NO_SCORE));
}

TEST(ClassFileFormat, FieldsLandAtTheirOffsets) {
    auto r = clearedClass();
    r->schoolName = std::string(60, 'S');  // saved whole, loaded back cut to 50
    r->schoolPhone = "555-0134";
    r->courseDescription = "Chemistry 11";
    r->onlineCount = 2;
    r->testCount = 3;
    r->offlineCount = 1;
    // A total below 1 is written without its leading zero, as .452 in the expected header.
    r->totalWeight = 0.452f;
    r->totalMarks = -70000;
    r->students[1].name = "Abernethy, Claire";
    r->students[120].name = "A name that is far too long";
    r->students[91].category1 = "214";
    r->students[2].category2 = "26040932";
    // 259 is 0x0103, two different bytes, so a swapped byte order would be noticed.
    r->students[2].absences = 259;
    r->students[3].unauthorisedAbsences = -2;
    r->students[120].lates = 7;
    r->students[1].average = NO_VALUE;
    r->students[2].average = 87;
    r->tests[90].name = "Midterm";
    r->tests[1].description = "Lab: Density";
    r->tests[2].date = "Sep 12";
    r->tests[1].weight = 12.5f;
    r->tests[3].maxScore = 40;
    r->tests[90].average = 61;
    r->rawScores(5, 3) = 17.5f;
    r->rawScores(6, 3) = EXCUSED;
    r->rawScores(120, 90) = 0.0f;

    const Bytes bytes = encodeClassFile(*r);
    const std::string header = "svnx22\r\n" + std::string(60, 'S') +
                               "\r\n555-0134\r\nChemistry 11\r\n2\r\n3\r\n1\r\n.452\r\n-70000\r\n";
    ASSERT_EQ(bytes.size(), header.size() + 56464);
    EXPECT_EQ(textAt(bytes, 0, header.size()), header);

    // Block contents in order, with the bytes per slot: 1 student names (22), 2 and 3 categories
    // (12), 4 to 7 absences, unauthorised absences, lates and averages (2), 8 test names (6), 9
    // descriptions (44), 10 dates (8), 11 weights (4), 12 maximum scores (2), 13 test averages
    // (2), 14 raw scores (4).
    const std::size_t body = header.size();
    EXPECT_EQ(textAt(bytes, body, 22), "Abernethy, Claire     ");
    // Slot 0 is not stored in this block, so slot 120 is entry 119. Text longer than its field is
    // cut, here to 22 characters; shorter text is padded with spaces.
    EXPECT_EQ(textAt(bytes, body + 119 * 22, 22), "A name that is far too");
    EXPECT_EQ(textAt(bytes, body + blockOffset(2) + 90 * 12, 12), "214         ");
    EXPECT_EQ(textAt(bytes, body + blockOffset(3) + 1 * 12, 12), "26040932    ");
    EXPECT_EQ(slice(bytes, body + blockOffset(4) + 1 * 2, 2), (Bytes{0x03, 0x01}));
    EXPECT_EQ(slice(bytes, body + blockOffset(5) + 2 * 2, 2), (Bytes{0xFE, 0xFF}));
    EXPECT_EQ(slice(bytes, body + blockOffset(6) + 119 * 2, 2), le16(7));
    EXPECT_EQ(slice(bytes, body + blockOffset(7), 2), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(slice(bytes, body + blockOffset(7) + 2, 2), le16(87));
    EXPECT_EQ(textAt(bytes, body + blockOffset(8) + 89 * 6, 6), "Midter");
    EXPECT_EQ(textAt(bytes, body + blockOffset(9), 44), "Lab: Density" + std::string(32, ' '));
    EXPECT_EQ(textAt(bytes, body + blockOffset(10) + 8, 8), "Sep 12  ");
    EXPECT_EQ(slice(bytes, body + blockOffset(11), 4), (Bytes{0x00, 0x00, 0x48, 0x41}));
    EXPECT_EQ(slice(bytes, body + blockOffset(12) + 2 * 2, 2), le16(40));
    EXPECT_EQ(slice(bytes, body + blockOffset(13) + 89 * 2, 2), le16(61));
    const std::size_t matrix = body + blockOffset(14);
    // Unlike the blocks before it, the matrix counts from slot 0, so neither index is lowered by
    // 1: student 5 on test 3 is cell 3 x 121 + 5 = 368, at byte 1472.
    EXPECT_EQ(slice(bytes, matrix + (3 * 121 + 5) * 4, 4), (Bytes{0x00, 0x00, 0x8C, 0x41}));
    // EXCUSED is stored as the single -2.0, a marker inside the score range of the format and not
    // a separate flag.
    EXPECT_EQ(slice(bytes, matrix + (3 * 121 + 6) * 4, 4), (Bytes{0x00, 0x00, 0x00, 0xC0}));
    EXPECT_EQ(slice(bytes, matrix + (90 * 121 + 120) * 4, 4), le32(0.0f));

    const ClassFileResult back = decodeClassFile(bytes);
    ASSERT_EQ(back.error, ClassFileError::None);
    // The header keeps the 60 characters when writing; the cut to 50 happens on loading. Body
    // texts are already cut when written.
    EXPECT_EQ(back.record->schoolName, std::string(50, 'S'));
    EXPECT_EQ(back.record->students[120].name, "A name that is far too");
    EXPECT_EQ(back.record->tests[90].name, "Midter");
    EXPECT_EQ(back.record->rawScores(6, 3), EXCUSED);
    // Student 7 was given no score, while student 120 earned a real 0. The two must stay distinct
    // after loading.
    EXPECT_EQ(back.record->rawScores(7, 3), NO_SCORE);
    EXPECT_EQ(back.record->rawScores(120, 90), 0.0f);
}

// A file put together byte by byte, as another writer could have made it.
Bytes handBuiltFile() {
    // The bytes come from literals and not from the encoder, so a mistake made alike in encoding
    // and decoding would still show up.
    const std::string header =
        "svnx22\r\nGreenfield High  \r\n555-0199\r\nPhysics 12\r\n2\r\n1\r\n0\r\n100\r\n50\r\n";
    Bytes bytes(header.begin(), header.end());
    Bytes body(CLASS_BODY_SIZE, 0);
    // These are the text blocks, where unused space is blanks. The number blocks keep their zero
    // bytes, so a score that isn't set below reads as 0.0 and not as NO_SCORE.
    for (int block : {1, 2, 3, 8, 9, 10})
        std::fill_n(body.begin() + static_cast<std::ptrdiff_t>(blockOffset(block)),
                    CLASS_BLOCK_SIZES[block], ' ');
    put(body, 0, Bytes{'A', 'd', 'a', ' ', 'L', 'e', 'e'});
    // One 12-byte entry further on is student 2, whose name stays blank; a category must load even
    // without a name.
    put(body, blockOffset(2) + 12, Bytes{'H', '2'});
    put(body, blockOffset(4), Bytes{0x03, 0x01});
    put(body, blockOffset(7) + 2, Bytes{0xFF, 0xFF});
    put(body, blockOffset(8), Bytes{'L', 'a', 'b', '1', ' ', ' '});
    put(body, blockOffset(11), Bytes{0x00, 0x00, 0xC8, 0x42});                      // 100.0
    put(body, blockOffset(12), Bytes{0x14, 0x00});                                  // 20
    put(body, blockOffset(14) + (1 * 121 + 1) * 4, Bytes{0x00, 0x00, 0x8C, 0x41});  // 17.5
    put(body, blockOffset(14) + (1 * 121 + 2) * 4, Bytes{0x00, 0x00, 0x00, 0xC0});  // x
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TEST(ClassFileFormat, DecodesAHandBuiltFile) {
    const ClassFileResult result = decodeClassFile(handBuiltFile());
    ASSERT_EQ(result.error, ClassFileError::None);
    const ClassRecord& r = *result.record;
    EXPECT_EQ(r.schoolName, "Greenfield High  ");  // header lines are taken as read
    EXPECT_EQ(r.schoolPhone, "555-0199");
    EXPECT_EQ(r.courseDescription, "Physics 12");
    EXPECT_EQ(r.onlineCount, 2);
    EXPECT_EQ(r.testCount, 1);
    EXPECT_EQ(r.offlineCount, 0);
    EXPECT_EQ(r.totalWeight, 100.0f);
    EXPECT_EQ(r.totalMarks, 50);
    EXPECT_EQ(r.className, "");
    // The padding of a body field is dropped on loading, whereas the trailing spaces of the header
    // line above were kept.
    EXPECT_EQ(r.students[1].name, "Ada Lee");
    EXPECT_EQ(r.students[2].name, "");
    EXPECT_EQ(r.students[2].category1, "H2");
    EXPECT_EQ(r.students[1].absences, 259);
    EXPECT_EQ(r.students[2].average, -1);
    EXPECT_EQ(r.tests[1].name, "Lab1");
    EXPECT_EQ(r.tests[1].weight, 100.0f);
    EXPECT_EQ(r.tests[1].maxScore, 20);
    EXPECT_EQ(r.rawScores(1, 1), 17.5f);
    EXPECT_EQ(r.rawScores(2, 1), EXCUSED);
    EXPECT_EQ(r.rawScores(3, 1), 0.0f);
}

TEST(ClassFileFormat, RoundTripKeepsEveryStoredFieldAndEveryByte) {
    const auto record = busyClass();
    const Bytes bytes = encodeClassFile(*record);
    const ClassFileResult back = decodeClassFile(bytes);
    ASSERT_EQ(back.error, ClassFileError::None);
    expectSameStoredFields(*record, *back.record);
    // Encoding the loaded record again must give the identical file, which also covers header
    // formatting and padding that the field comparison can't see.
    EXPECT_EQ(encodeClassFile(*back.record), bytes);

    const ClassFileResult hand = decodeClassFile(handBuiltFile());
    ASSERT_EQ(hand.error, ClassFileError::None);
    const ClassFileResult again = decodeClassFile(encodeClassFile(*hand.record));
    ASSERT_EQ(again.error, ClassFileError::None);
    expectSameStoredFields(*hand.record, *again.record);
}

TEST(ClassFileFormat, BlocksDecodeOneAtATime) {
    const auto record = busyClass();
    const Bytes file = encodeClassFile(*record);
    auto scratch = std::make_unique<ClassRecord>();
    // The header decoder gets only the start of the file, as when reading piece by piece. The
    // minimum keeps the span inside the data if a file is shorter than the limit.
    const std::span<const std::uint8_t> start(file.data(),
                                              std::min(file.size(), MAX_CLASS_HEADER_BYTES));
    const ClassHeaderResult header = decodeClassHeader(start, *scratch);
    ASSERT_EQ(header.error, ClassFileError::None);
    // The header has no fixed length, so the decoder reports where it ended; the body must be what
    // remains.
    EXPECT_EQ(header.bodyOffset, file.size() - CLASS_BODY_SIZE);
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block) {
        const Bytes bytes = encodeClassBlock(*record, block);
        ASSERT_EQ(decodeClassBlock(block, bytes, *scratch), ClassFileError::None) << block;
        // The short block is tried after the good one on the same record. The comparison after the
        // loop therefore also shows that a refused block leaves the values already loaded as they
        // were.
        EXPECT_EQ(decodeClassBlock(block, std::span(bytes).first(bytes.size() - 1), *scratch),
                  ClassFileError::Truncated)
            << block;
    }
    expectSameStoredFields(*record, *scratch);
}

// One way to spoil a good file: damage edits the bytes in place, error is the result expected from
// decoding them, and what names the case in a failure message.
struct Refusal {
    const char* what;
    std::function<void(Bytes&)> damage;
    ClassFileError error;
};

// Replaces header line `index` (0-based) with other text.
void replaceLine(Bytes& bytes, int index, const std::string& text) {
    // Steps over index line ends, then exchanges the text up to the next CR. The CR LF itself
    // stays, so the number of lines is unchanged, but the body moves when the new text has another
    // length.
    std::size_t start = 0;
    for (int i = 0; i < index; ++i)
        start =
            static_cast<std::size_t>(
                std::find(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), '\n') -
                bytes.begin()) +
            1;
    const auto end =
        std::find(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end(), '\r');
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(start), end);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(start), text.begin(), text.end());
}

void putBodySingle(Bytes& bytes, std::size_t bodyOffset, float value) {
    // Counts back from the end of the file, so the position stays right even after replaceLine has
    // changed the header's length. The body must still be complete.
    put(bytes, bytes.size() - CLASS_BODY_SIZE + bodyOffset, le32(value));
}

// The raw score of student slot s on test slot t.
void putScore(Bytes& bytes, int s, int t, float value) {
    putBodySingle(bytes, blockOffset(14) + static_cast<std::size_t>(t * STUDENT_SLOTS + s) * 4,
                  value);
}

TEST(ClassFileFormat, RefusesFilesTheProgramCouldNeverHaveWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Header lines are numbered from 0: signature, school name, phone, course, online count, test
    // count, offline count, total weight, total marks. Weights lie four bytes apart, so + 4 and +
    // 8 are tests 2 and 3, and matrix byte 500 is cell 125, student 4 on test 1. For the offline
    // case, 40000 out of 101 is about 39604 %, more than the 32767 a signed 16-bit number can
    // hold.
    const Refusal refusals[] = {
        {"signature one letter off", [](Bytes& b) { b[5] = '3'; }, ClassFileError::NotClassFile},
        {"signature in capitals", [](Bytes& b) { replaceLine(b, 0, "SVNX22"); },
         ClassFileError::NotClassFile},
        {"older version", [](Bytes& b) { replaceLine(b, 0, "rp"); }, ClassFileError::NotClassFile},
        {"sister product", [](Bytes& b) { replaceLine(b, 0, "cp"); }, ClassFileError::NotClassFile},
        {"binary file", [](Bytes& b) { std::fill_n(b.begin(), 200, 'M'); },
         ClassFileError::NotClassFile},
        {"empty file", [](Bytes& b) { b.clear(); }, ClassFileError::Truncated},
        {"header only",
         [](Bytes& b) { b.erase(b.end() - static_cast<std::ptrdiff_t>(CLASS_BODY_SIZE), b.end()); },
         ClassFileError::Truncated},
        {"body one byte short", [](Bytes& b) { b.pop_back(); }, ClassFileError::Truncated},
        {"header cut off", [](Bytes& b) { b.erase(b.begin() + 20, b.end()); },
         ClassFileError::Truncated},
        {"61-character school name", [](Bytes& b) { replaceLine(b, 1, std::string(61, 'S')); },
         ClassFileError::LineTooLong},
        {"line without a line end", [](Bytes& b) { replaceLine(b, 2, std::string(300, '5')); },
         ClassFileError::LineTooLong},
        {"91 online students", [](Bytes& b) { replaceLine(b, 4, "91"); },
         ClassFileError::CountOutOfRange},
        {"negative online count", [](Bytes& b) { replaceLine(b, 4, "-1"); },
         ClassFileError::CountOutOfRange},
        {"91 tests", [](Bytes& b) { replaceLine(b, 5, "91"); }, ClassFileError::CountOutOfRange},
        {"31 offline students", [](Bytes& b) { replaceLine(b, 6, "31"); },
         ClassFileError::CountOutOfRange},
        {"count beyond 16 bits", [](Bytes& b) { replaceLine(b, 4, "70000"); },
         ClassFileError::BadNumber},
        {"count not a number", [](Bytes& b) { replaceLine(b, 5, "twelve"); },
         ClassFileError::BadNumber},
        {"empty count", [](Bytes& b) { replaceLine(b, 6, ""); }, ClassFileError::BadNumber},
        {"total weight beyond a single", [](Bytes& b) { replaceLine(b, 7, "1e39"); },
         ClassFileError::BadNumber},
        {"total weight not a number", [](Bytes& b) { replaceLine(b, 7, "nan"); },
         ClassFileError::BadNumber},
        {"total marks beyond 32 bits", [](Bytes& b) { replaceLine(b, 8, "3000000000"); },
         ClassFileError::BadNumber},
        {"weight NaN", [&](Bytes& b) { putBodySingle(b, blockOffset(11) + 4, nan); },
         ClassFileError::NotFinite},
        {"raw score infinite", [&](Bytes& b) { putBodySingle(b, blockOffset(14) + 500, -inf); },
         ClassFileError::NotFinite},
        // Test 1 has the maximum 101; online students may score up to 9 times that.
        {"online raw score 1e30", [](Bytes& b) { putScore(b, 1, 1, 1e30f); },
         ClassFileError::ValueOutOfRange},
        {"online raw score just above 9 x maximum", [](Bytes& b) { putScore(b, 90, 1, 909.1f); },
         ClassFileError::ValueOutOfRange},
        {"negative raw score other than no score or excused",
         [](Bytes& b) { putScore(b, 5, 1, -0.5f); }, ClassFileError::ValueOutOfRange},
        {"offline raw score whose percentage passes 16 bits",
         [](Bytes& b) { putScore(b, 91, 1, 40000.0f); }, ClassFileError::ValueOutOfRange},
        {"weight 3e38", [](Bytes& b) { putBodySingle(b, blockOffset(11), 3e38f); },
         ClassFileError::ValueOutOfRange},
        {"weight 100.5", [](Bytes& b) { putBodySingle(b, blockOffset(11) + 8, 100.5f); },
         ClassFileError::ValueOutOfRange},
        {"negative weight", [](Bytes& b) { putBodySingle(b, blockOffset(11) + 8, -1.0f); },
         ClassFileError::ValueOutOfRange},
    };
    const Bytes good = encodeClassFile(*busyClass());
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Starting again from the good file keeps the damages from adding up, so the error found
        // belongs to this case alone.
        Bytes bytes = good;
        r.damage(bytes);
        const ClassFileResult result = decodeClassFile(bytes);
        EXPECT_EQ(result.error, r.error);
        // A refused file yields no record at all, so a caller can't pick up half-loaded data.
        EXPECT_EQ(result.record, nullptr);
    }
}

TEST(ClassFileFormat, AcceptsTheLimitsThemselves) {
    Bytes bytes = encodeClassFile(*clearedClass());
    // 60 characters is the longest school name accepted; 61 is refused in the test above.
    replaceLine(bytes, 1, std::string(60, 'S'));
    replaceLine(bytes, 4, "90");
    replaceLine(bytes, 5, "89.6");  // rounded to 90
    replaceLine(bytes, 6, "30");
    const ClassFileResult result = decodeClassFile(bytes);
    ASSERT_EQ(result.error, ClassFileError::None);
    EXPECT_EQ(result.record->onlineCount, 90);
    EXPECT_EQ(result.record->testCount, 90);
    EXPECT_EQ(result.record->offlineCount, 30);
    EXPECT_EQ(result.record->schoolName.size(), 50u);

    // Scores and weights at their limits; an offline student keeps a score above 9 times a
    // maximum that was lowered after the student went offline; a total weight too small for a
    // single is 0.
    Bytes busy = encodeClassFile(*busyClass());
    // Student 90 is the last online slot and 909 is exactly 9 x 101, the limit that 909.1 passes
    // in the test above. Student 91 is offline, so 2020, 20 times the maximum, is still accepted.
    putScore(busy, 90, 1, 909.0f);
    putScore(busy, 91, 1, 2020.0f);
    putScore(busy, 92, 1, 33093.0f);  // 32766 %
    putBodySingle(busy, blockOffset(11), 100.0f);
    putBodySingle(busy, blockOffset(11) + 4, 0.0f);
    replaceLine(busy, 7, "1e-50");
    const ClassFileResult limits = decodeClassFile(busy);
    ASSERT_EQ(limits.error, ClassFileError::None);
    EXPECT_EQ(limits.record->rawScores(91, 1), 2020.0f);
    EXPECT_EQ(limits.record->totalWeight, 0.0f);
}

TEST(ClassFileFormat, AttendanceCountsAreBroughtIntoTheirRange) {
    // Each count of a damaged file comes back as the nearest of 0..999.
    struct Case {
        std::int16_t stored, loaded;
    };
    const Case cases[] = {{-32768, 0}, {-1, 0}, {0, 0}, {999, 999}, {1000, 999}, {32767, 999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto record = clearedClass();
        // With one online student, slot 2 lies beyond the count. It is checked as well, because
        // the range is applied to unused slots too.
        record->onlineCount = 1;
        record->offlineCount = 1;
        for (int s : {1, 2, FIRST_OFFLINE_SLOT}) {
            // The encoder writes these values as they stand, even -1, so the correction seen below
            // comes from loading.
            record->students[s].absences = c.stored;
            record->students[s].unauthorisedAbsences = c.stored;
            record->students[s].lates = c.stored;
        }
        const ClassFileResult back = decodeClassFile(encodeClassFile(*record));
        ASSERT_EQ(back.error, ClassFileError::None);
        for (int s : {1, 2, FIRST_OFFLINE_SLOT}) {
            const StudentEntry& e = back.record->students[s];
            EXPECT_EQ(e.absences, c.loaded) << "slot " << s;
            EXPECT_EQ(e.unauthorisedAbsences, c.loaded) << "slot " << s;
            EXPECT_EQ(e.lates, c.loaded) << "slot " << s;
        }
    }
}

TEST(ClassFileFormat, ClassifiesFirstLines) {
    EXPECT_EQ(classifySignature("svnx22"), ClassFileKind::ThisProgram);
    EXPECT_EQ(classifySignature("rp"), ClassFileKind::OlderVersion);
    EXPECT_EQ(classifySignature("cp"), ClassFileKind::SisterProduct);
    EXPECT_EQ(classifySignature("ab"), ClassFileKind::SisterProduct);
    // The whole line must match: a single trailing space is enough to make the signature unknown.
    EXPECT_EQ(classifySignature("svnx22 "), ClassFileKind::Unknown);
    EXPECT_EQ(classifySignature(""), ClassFileKind::Unknown);
}

TEST(ClassFileFormat, TakingOverALoadedClassKeepsItsNameAndCountsAsUnchanged) {
    ClassRecord open;
    open.className = "BIO-2B";
    open.changesMade = true;
    open.students[4].name = "Old student";
    ClassFileResult loaded = decodeClassFile(handBuiltFile());
    ASSERT_EQ(loaded.error, ClassFileError::None);
    // The file holds no class name, so a loaded record has an empty one and the open class must
    // keep its own. The rest is replaced and not merged: student 4, blank in the file, loses the
    // old name.
    takeOverLoadedClass(open, std::move(*loaded.record));
    EXPECT_EQ(open.className, "BIO-2B");
    EXPECT_FALSE(open.changesMade);
    EXPECT_EQ(open.students[1].name, "Ada Lee");
    EXPECT_EQ(open.students[4].name, "");
    EXPECT_EQ(open.schoolPhone, "555-0199");
}

}  // namespace
}  // namespace svnx
