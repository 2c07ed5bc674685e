/*
 * Turns a class record into the bytes of a class file and back. A file is a run of text lines
 * followed by binary blocks of fixed size, and one table, BLOCKS, steers both the writing and the
 * reading of those blocks. Reading fills a scratch record: first the header, then the blocks in
 * order, then a check of the values against each other, and the first error ends it. Only a record
 * that passed all of this is handed out, and takeOverLoadedClass then puts it in the place of the
 * current one.
 */
#include "logic/classfile/class_file_format.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

#include "logic/edit/attendance.h"
#include "logic/text/text_helpers.h"

namespace svnx {

static_assert(std::numeric_limits<float>::is_iec559, "class files hold IEEE singles");

namespace {

inline constexpr int STORED_STUDENTS = MAX_ONLINE + MAX_OFFLINE;  // slots 1..120
inline constexpr int STORED_TESTS = MAX_TESTS;                    // slots 1..90

enum class BlockKind { StudentText, StudentNumber, TestText, TestNumber, TestWeight, RawScores };

// What one body block holds: a field of every student slot 1..120 or every test slot 1..90,
// or the whole raw-score matrix.
struct BlockLayout {
    BlockKind kind = BlockKind::RawScores;
    std::size_t width = 0;  // text fields only
    // The kind decides which one of these four pointers is set; the others stay null. For
    // RawScores and TestWeight none is needed, because the code names the member itself.
    std::string StudentEntry::*studentText = nullptr;
    std::int16_t StudentEntry::*studentNumber = nullptr;
    std::string TestEntry::*testText = nullptr;
    std::int16_t TestEntry::*testNumber = nullptr;
};

// Entry 0 is a filler so that block numbers run from 1. The order of the entries is the order in
// the file, and changing it changes the format. The size check below does not catch every slip:
// category1 and category2 have the same size, so swapping them would still compile and would
// exchange the two fields in existing files.
constexpr std::array<BlockLayout, CLASS_BODY_BLOCKS + 1> BLOCKS = {{
    {},
    {BlockKind::StudentText, STUDENT_NAME_WIDTH, &StudentEntry::name},
    {BlockKind::StudentText, CATEGORY_WIDTH, &StudentEntry::category1},
    {BlockKind::StudentText, CATEGORY_WIDTH, &StudentEntry::category2},
    {BlockKind::StudentNumber, 0, nullptr, &StudentEntry::absences},
    {BlockKind::StudentNumber, 0, nullptr, &StudentEntry::unauthorisedAbsences},
    {BlockKind::StudentNumber, 0, nullptr, &StudentEntry::lates},
    {BlockKind::StudentNumber, 0, nullptr, &StudentEntry::average},
    {BlockKind::TestText, TEST_NAME_WIDTH, nullptr, nullptr, &TestEntry::name},
    {BlockKind::TestText, TEST_DESCRIPTION_WIDTH, nullptr, nullptr, &TestEntry::description},
    {BlockKind::TestText, TEST_DATE_WIDTH, nullptr, nullptr, &TestEntry::date},
    {BlockKind::TestWeight},
    {BlockKind::TestNumber, 0, nullptr, nullptr, nullptr, &TestEntry::maxScore},
    {BlockKind::TestNumber, 0, nullptr, nullptr, nullptr, &TestEntry::average},
    {BlockKind::RawScores},
}};

// Bytes taken by one block: 2 for each whole number and 4 for each single, so a student number
// block has 120 * 2 = 240 bytes and the weights 90 * 4 = 360. The raw scores go by the matrix's
// own slot counts, as the whole matrix is stored.
constexpr std::size_t layoutSize(const BlockLayout& layout) {
    switch (layout.kind) {
        case BlockKind::StudentText:
            return STORED_STUDENTS * layout.width;
        case BlockKind::StudentNumber:
            return STORED_STUDENTS * 2;
        case BlockKind::TestText:
            return STORED_TESTS * layout.width;
        case BlockKind::TestNumber:
            return STORED_TESTS * 2;
        case BlockKind::TestWeight:
            return STORED_TESTS * 4;
        case BlockKind::RawScores:
            return STUDENT_SLOTS * TEST_SLOTS * 4;
    }
    return 0;
}

// Compares the table with the published block sizes at compile time. The encoder reserves by those
// sizes and the decoder steps by them, so a mismatch would make every later block start in the
// wrong place.
constexpr bool layoutMatchesSizes() {
    std::size_t total = 0;
    for (int b = 1; b <= CLASS_BODY_BLOCKS; ++b) {
        if (layoutSize(BLOCKS[b]) != CLASS_BLOCK_SIZES[b]) return false;
        total += CLASS_BLOCK_SIZES[b];
    }
    return total == CLASS_BODY_SIZE;
}
static_assert(layoutMatchesSizes());

// Tells the three counts that are clamped on reading from the student's average, which has the
// same block kind but is taken as it stands.
constexpr bool isAttendanceCount(std::int16_t StudentEntry::*field) {
    return field == &StudentEntry::absences || field == &StudentEntry::unauthorisedAbsences ||
           field == &StudentEntry::lates;
}

// Low byte first: 300 is 0x012C and is written as 2C 01. The value is made unsigned before the
// shift so that a negative one splits into its plain bit pattern; -1 becomes FF FF.
void putInt16(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Writes the IEEE bits low byte first whatever the machine's own order is: 1.0 is 0x3F800000 and
// becomes 00 00 80 3F.
void putSingle(std::vector<std::uint8_t>& out, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
}

// Text fields carry no length or end mark, so the padded text has to be exactly `width` characters
// long, or all that follows in the block would shift.
void putText(std::vector<std::uint8_t>& out, std::string_view text, std::size_t width) {
    for (char c : padRight(text, width)) out.push_back(static_cast<std::uint8_t>(c));
}

// The two bytes are joined as a plain number, cut to 16 bits and only then read as signed, so FF
// FF comes back as -1.
std::int16_t getInt16(const std::uint8_t* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

float getSingle(const std::uint8_t* p) {
    const std::uint32_t bits = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) |
                               (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
    return std::bit_cast<float>(bits);
}

// Takes off the padding putText added. Blanks that stood at the end of the text itself go with it.
std::string getText(const std::uint8_t* p, std::size_t width) {
    return trimTrailingBlanks(std::string(p, p + width));
}

// One header line read from `pos`: the line ends at its line feed (or at the end of the
// file), and its text is what stands before the first carriage return.
struct HeaderLine {
    enum class Status { Ok, Missing, TooLong } status = Status::Missing;
    std::string text;
    std::size_t next = 0;
};

// For the bytes "ab", CR, LF at position 0, `end` stops at 3, the text is "ab" and `next` is 4. A
// result other than Ok must not be read on from, since `next` may still be 0.
HeaderLine readHeaderLine(std::span<const std::uint8_t> bytes, std::size_t pos) {
    HeaderLine line;
    if (pos >= bytes.size()) return line;
    const std::size_t limit = std::min(bytes.size(), pos + HEADER_LINE_BUFFER);
    std::size_t end = pos;
    while (end < limit && bytes[end] != '\n') ++end;
    // No line feed within the buffer's length while bytes remain means the line is too long. At
    // the end of the file the same lack is accepted, and the rest counts as the last line.
    if (end == limit && limit < bytes.size()) {
        line.status = HeaderLine::Status::TooLong;
        return line;
    }
    line.next = end < bytes.size() ? end + 1 : end;
    std::size_t textEnd = pos;
    while (textEnd < end && bytes[textEnd] != '\r') ++textEnd;
    line.text.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                     bytes.begin() + static_cast<std::ptrdiff_t>(textEnd));
    // A second limit, on the text alone: a line can fit the buffer and still be longer than a
    // header text may be.
    line.status =
        line.text.size() > MAX_HEADER_LINE ? HeaderLine::Status::TooLong : HeaderLine::Status::Ok;
    return line;
}

// Cuts on writing what readHeaderLine would refuse on reading; without it a long school name could
// be saved into a file that no longer opens.
std::string headerText(std::string_view text) {
    return std::string(text.substr(0, MAX_HEADER_LINE));
}

}  // namespace

// The whole line must match, in the same case and without extra blanks; anything else is Unknown.
ClassFileKind classifySignature(std::string_view firstLine) {
    if (firstLine == CLASS_FILE_SIGNATURE) return ClassFileKind::ThisProgram;
    if (firstLine == "rp") return ClassFileKind::OlderVersion;
    if (firstLine == "cp" || firstLine == "ab") return ClassFileKind::SisterProduct;
    return ClassFileKind::Unknown;
}

std::array<std::string, CLASS_HEADER_LINES> classHeaderLines(const ClassRecord& record) {
    return {std::string(CLASS_FILE_SIGNATURE), headerText(record.schoolName),
            headerText(record.schoolPhone),    headerText(record.courseDescription),
            intText(record.onlineCount),       intText(record.testCount),
            intText(record.offlineCount),      singleText(record.totalWeight),
            longText(record.totalMarks)};
}

std::vector<std::uint8_t> encodeClassHeader(const ClassRecord& record) {
    std::vector<std::uint8_t> out;
    for (const std::string& line : classHeaderLines(record)) {
        out.insert(out.end(), line.begin(), line.end());
        out.push_back('\r');
        out.push_back('\n');
    }
    return out;
}

// A block number outside the table gives an empty result, not an error. Every slot is written,
// used or not, so the size never depends on how many students or tests the class has.
std::vector<std::uint8_t> encodeClassBlock(const ClassRecord& record, int block) {
    std::vector<std::uint8_t> out;
    if (block < 1 || block > CLASS_BODY_BLOCKS) return out;
    const BlockLayout& layout = BLOCKS[block];
    out.reserve(CLASS_BLOCK_SIZES[block]);
    switch (layout.kind) {
        case BlockKind::StudentText:
            for (int s = 1; s <= STORED_STUDENTS; ++s)
                putText(out, record.students[s].*layout.studentText, layout.width);
            break;
        case BlockKind::StudentNumber:
            for (int s = 1; s <= STORED_STUDENTS; ++s)
                putInt16(out, record.students[s].*layout.studentNumber);
            break;
        case BlockKind::TestText:
            for (int t = 1; t <= STORED_TESTS; ++t)
                putText(out, record.tests[t].*layout.testText, layout.width);
            break;
        case BlockKind::TestNumber:
            for (int t = 1; t <= STORED_TESTS; ++t)
                putInt16(out, record.tests[t].*layout.testNumber);
            break;
        case BlockKind::TestWeight:
            for (int t = 1; t <= STORED_TESTS; ++t) putSingle(out, record.tests[t].weight);
            break;
        case BlockKind::RawScores:
            // The scores go out in the matrix's storage order, and decodeClassBlock fills them in
            // the same order, so neither side needs to know how slots map to positions.
            for (float score : record.rawScores.data()) putSingle(out, score);
            break;
    }
    return out;
}

std::vector<std::uint8_t> encodeClassFile(const ClassRecord& record) {
    std::vector<std::uint8_t> out = encodeClassHeader(record);
    out.reserve(out.size() + CLASS_BODY_SIZE);
    // The blocks follow each other without marks or gaps; a reader finds them only by their order
    // and sizes.
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block) {
        const std::vector<std::uint8_t> bytes = encodeClassBlock(record, block);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Nothing is written to `scratch` until every line has been read, parsed and checked, so a failed
// header leaves it as it was. On success the result also holds the offset of the first byte after
// the header, where the blocks begin.
ClassHeaderResult decodeClassHeader(std::span<const std::uint8_t> bytes, ClassRecord& scratch) {
    std::array<std::string, CLASS_HEADER_LINES> lines;
    std::size_t pos = 0;
    for (int i = 0; i < CLASS_HEADER_LINES; ++i) {
        const HeaderLine line = readHeaderLine(bytes, pos);
        // The first line is judged before the general errors below, so a file of another sort,
        // even one whose first line is far too long, is reported as no class file. An empty file
        // has no first line and falls through to Truncated.
        if (i == 0 && line.status != HeaderLine::Status::Missing &&
            (line.status == HeaderLine::Status::TooLong ||
             classifySignature(line.text) != ClassFileKind::ThisProgram))
            return {ClassFileError::NotClassFile};
        if (line.status == HeaderLine::Status::Missing) return {ClassFileError::Truncated};
        if (line.status == HeaderLine::Status::TooLong) return {ClassFileError::LineTooLong};
        lines[i] = line.text;
        pos = line.next;
    }

    const auto online = parseInt16(lines[4]);
    const auto tests = parseInt16(lines[5]);
    const auto offline = parseInt16(lines[6]);
    const auto totalWeight = parseSingle(lines[7]);
    const auto totalMarks = parseInt32(lines[8]);
    if (!online || !tests || !offline || !totalWeight || !totalMarks)
        return {ClassFileError::BadNumber};
    // The counts later serve as loop bounds over fixed slots, so they are held to the slot numbers
    // here. Zero is allowed for each: a class may have no students or tests.
    if (*online < 0 || *online > MAX_ONLINE || *tests < 0 || *tests > MAX_TESTS || *offline < 0 ||
        *offline > MAX_OFFLINE)
        return {ClassFileError::CountOutOfRange};

    // Only the school name is cut to a narrower width; the other two texts keep whatever the
    // header line limit let through.
    scratch.schoolName = lines[1].substr(0, SCHOOL_NAME_WIDTH);
    scratch.schoolPhone = lines[2];
    scratch.courseDescription = lines[3];
    scratch.onlineCount = *online;
    scratch.testCount = *tests;
    scratch.offlineCount = *offline;
    scratch.totalWeight = *totalWeight;
    scratch.totalMarks = *totalMarks;
    return {ClassFileError::None, pos};
}

// Unlike the header, a block is written as it is read: after NotFinite the earlier slots of
// `scratch` already hold new values, and the record must be thrown away. More bytes than the block
// needs are ignored.
ClassFileError decodeClassBlock(int block, std::span<const std::uint8_t> bytes,
                                ClassRecord& scratch) {
    if (block < 1 || block > CLASS_BODY_BLOCKS) return ClassFileError::Truncated;
    if (bytes.size() < CLASS_BLOCK_SIZES[block]) return ClassFileError::Truncated;
    const BlockLayout& layout = BLOCKS[block];
    const std::uint8_t* p = bytes.data();
    switch (layout.kind) {
        case BlockKind::StudentText:
            for (int s = 1; s <= STORED_STUDENTS; ++s, p += layout.width)
                scratch.students[s].*layout.studentText = getText(p, layout.width);
            break;
        case BlockKind::StudentNumber:
            for (int s = 1; s <= STORED_STUDENTS; ++s, p += 2) {
                std::int16_t value = getInt16(p);
                // An attendance count no window could have stored is brought into 0..999.
                if (isAttendanceCount(layout.studentNumber))
                    value = std::clamp<std::int16_t>(value, 0, MAX_ATTENDANCE_COUNT);
                scratch.students[s].*layout.studentNumber = value;
            }
            break;
        case BlockKind::TestText:
            for (int t = 1; t <= STORED_TESTS; ++t, p += layout.width)
                scratch.tests[t].*layout.testText = getText(p, layout.width);
            break;
        case BlockKind::TestNumber:
            for (int t = 1; t <= STORED_TESTS; ++t, p += 2)
                scratch.tests[t].*layout.testNumber = getInt16(p);
            break;
        case BlockKind::TestWeight:
            for (int t = 1; t <= STORED_TESTS; ++t, p += 4) {
                const float weight = getSingle(p);
                // Infinities and NaN are refused in every slot, also in those beyond the test
                // count, which checkClassValues does not look at.
                if (!std::isfinite(weight)) return ClassFileError::NotFinite;
                scratch.tests[t].weight = weight;
            }
            break;
        case BlockKind::RawScores:
            for (float& score : scratch.rawScores.data()) {
                score = getSingle(p);
                if (!std::isfinite(score)) return ClassFileError::NotFinite;
                p += 4;
            }
            break;
    }
    return ClassFileError::None;
}

// Checks the weights and scores of the slots in use. It needs the header and all blocks in place,
// because a score's limit comes from its test's maximum. The counts are clamped again so that the
// loops stay within the slots whatever record is passed.
ClassFileError checkClassValues(const ClassRecord& record) {
    // The largest percentage a 16-bit field holds.
    constexpr double MAX_PERCENT = std::numeric_limits<std::int16_t>::max();
    constexpr double ONLINE_FACTOR = 9.0;
    const int tests = std::clamp<int>(record.testCount, 0, MAX_TESTS);
    const int online = std::clamp<int>(record.onlineCount, 0, MAX_ONLINE);
    const int offline = std::clamp<int>(record.offlineCount, 0, MAX_OFFLINE);
    for (int t = 1; t <= tests; ++t) {
        const float weight = record.tests[t].weight;
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(weight >= 0.0f && weight <= 100.0f)) return ClassFileError::ValueOutOfRange;
        const double maxScore = record.tests[t].maxScore;
        // Without a maximum yet, a score can be at most 9 times the largest maximum.
        const double onlineLimit =
            ONLINE_FACTOR * (maxScore >= 1 ? maxScore : std::numeric_limits<std::int16_t>::max());
        // An offline score may go as high as the percentage field can hold: with a maximum of 50
        // that is 32767 * 50 / 100 = 16383.5, while an online score stops at 9 * 50 = 450. Without
        // a maximum both share the limit 9 * 32767 = 294903.
        const double offlineLimit = maxScore >= 1 ? MAX_PERCENT * maxScore / 100.0 : onlineLimit;
        auto fits = [&](int s, double limit) {
            const float score = record.rawScores(s, t);
            // The two marks for no score and excused are let through before the range test, so
            // their own values need not lie within it.
            return score == NO_SCORE || score == EXCUSED || (score >= 0.0f && score <= limit);
        };
        for (int s = 1; s <= online; ++s)
            if (!fits(s, onlineLimit)) return ClassFileError::ValueOutOfRange;
        // Offline students start after the last possible online slot, not after the last one in
        // use, so the slots between are passed over.
        for (int s = MAX_ONLINE + 1; s <= MAX_ONLINE + offline; ++s)
            if (!fits(s, offlineLimit)) return ClassFileError::ValueOutOfRange;
    }
    return ClassFileError::None;
}

ClassFileResult decodeClassFile(std::span<const std::uint8_t> bytes) {
    auto scratch = std::make_unique<ClassRecord>();
    const ClassHeaderResult header = decodeClassHeader(bytes, *scratch);
    if (header.error != ClassFileError::None) return {header.error, nullptr};
    std::size_t pos = header.bodyOffset;
    for (int block = 1; block <= CLASS_BODY_BLOCKS; ++block) {
        const std::size_t size = CLASS_BLOCK_SIZES[block];
        // `pos` never exceeds the file's size, as it moves on only after this test, so the
        // subtraction cannot wrap round. Bytes left after the last block are not looked at.
        if (bytes.size() - pos < size) return {ClassFileError::Truncated, nullptr};
        const ClassFileError error = decodeClassBlock(block, bytes.subspan(pos, size), *scratch);
        if (error != ClassFileError::None) return {error, nullptr};
        pos += size;
    }
    // This can only come after the loop: the scores are in the last block, and they are measured
    // against the maxima from an earlier one.
    if (const ClassFileError error = checkClassValues(*scratch); error != ClassFileError::None)
        return {error, nullptr};
    return {ClassFileError::None, std::move(scratch)};
}

// The class name is not part of the file, so it is set aside before the assignment overwrites it
// and put back afterwards. `loaded` is moved from and should not be used again.
void takeOverLoadedClass(ClassRecord& record, ClassRecord&& loaded) {
    std::string className = std::move(record.className);
    record = std::move(loaded);
    record.className = std::move(className);
    // The record now stands as loaded, so there is nothing to save yet.
    record.changesMade = false;
    // The file holds no derived marks: every slot starts with none, so that a slot beyond the
    // students, which the recomputation never reaches, shows no percentage.
    record.percentScores.data().fill(NO_SCORE_PERCENT);
    record.weightedScores.data().fill(-1.0f);
    record.letterGrades.fill({});
}

}  // namespace svnx
