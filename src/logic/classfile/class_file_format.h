// The bytes of a class file: a text header of 9 lines (CR LF after each) followed by a binary
// body of 14 fixed-size blocks. Binary numbers are little-endian (16-bit two's complement,
// 32-bit, IEEE single); text fields are left-justified and blank-padded.
//
// The file services read and write the body one block at a time (one transfer per block), so
// the body is offered block by block as well as whole. Decoding goes into a scratch record:
// the caller takes it over only when everything decoded.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"

namespace svnx {

inline constexpr std::string_view CLASS_FILE_SIGNATURE = "svnx22";
inline constexpr std::string_view CLASS_FILE_EXTENSION = ".SVD";
inline constexpr std::string_view TEMPORARY_CLASS_FILE = "^^TEMP^^.SVD";

inline constexpr int CLASS_HEADER_LINES = 9;
// Each header line is read through a 62-byte buffer: at most 60 characters and the line end.
inline constexpr std::size_t HEADER_LINE_BUFFER = 62;
inline constexpr std::size_t MAX_HEADER_LINE = HEADER_LINE_BUFFER - 2;
// The most a header can take; reading this much from the start of a file always covers it.
inline constexpr std::size_t MAX_CLASS_HEADER_BYTES = CLASS_HEADER_LINES * HEADER_LINE_BUFFER;
// What a loader reads to find the header: one byte more than a header can take, so that a
// last line filling its whole buffer is judged exactly as in the whole file.
inline constexpr std::size_t CLASS_HEADER_PROBE_BYTES = MAX_CLASS_HEADER_BYTES + 1;

// Body blocks 1..14 (index 0 unused): student names, category 1, category 2, absences,
// unauthorised absences, lates, student averages, test names, descriptions, dates, weights,
// maxima, test averages, and the whole raw-score matrix.
inline constexpr int CLASS_BODY_BLOCKS = 14;
inline constexpr std::array<std::size_t, CLASS_BODY_BLOCKS + 1> CLASS_BLOCK_SIZES = {
    0, 2640, 1440, 1440, 240, 240, 240, 240, 540, 3960, 720, 360, 180, 180, 44044};
inline constexpr std::size_t CLASS_BODY_SIZE = 56464;

// What the first line of a file says it is.
enum class ClassFileKind {
    ThisProgram,    // "svnx22"
    OlderVersion,   // "rp": a class file of an older version of this program
    SisterProduct,  // "cp" or "ab": a class file of the smaller sister product
    Unknown,
};
ClassFileKind classifySignature(std::string_view firstLine);

enum class ClassFileError {
    None,
    NotClassFile,     // the first line is not "svnx22" (shown as "Not an SVN Plus data file.")
    Truncated,        // the file ends inside the header or the body
    LineTooLong,      // a header line of more than 60 characters
    BadNumber,        // a header number that is not decimal text or does not fit its type
    CountOutOfRange,  // onlineCount or testCount outside 0..90, offlineCount outside 0..30
    NotFinite,        // a weight, the total weight or a raw score that is not a finite number
    ValueOutOfRange,  // a weight or a raw score beyond what the program lets a teacher enter
};

// --- Writing -------------------------------------------------------------------------------

// The 9 header lines without their line ends. Text lines longer than 60 characters are cut to
// 60, the most a header line can hold, so that the program can always read back what it wrote.
std::array<std::string, CLASS_HEADER_LINES> classHeaderLines(const ClassRecord& record);

// The header lines, each followed by CR LF.
std::vector<std::uint8_t> encodeClassHeader(const ClassRecord& record);

// Body block 1..14, exactly CLASS_BLOCK_SIZES[block] bytes.
std::vector<std::uint8_t> encodeClassBlock(const ClassRecord& record, int block);

// Header and the whole body.
std::vector<std::uint8_t> encodeClassFile(const ClassRecord& record);

// --- Reading -------------------------------------------------------------------------------

struct ClassHeaderResult {
    ClassFileError error = ClassFileError::None;
    std::size_t bodyOffset = 0;  // where block 1 begins
};

// Reads the header from the start of a file (MAX_CLASS_HEADER_BYTES or all of a shorter file)
// and sets the header fields of the scratch record. A line ends at its line feed and its text
// is the characters before the first carriage return. A first line that is not the signature
// gives NotClassFile before anything else is looked at.
ClassHeaderResult decodeClassHeader(std::span<const std::uint8_t> bytes, ClassRecord& scratch);

// Sets the fields of body block 1..14 in the scratch record from exactly that block's bytes
// (Truncated when there are fewer). Text fields lose their trailing blanks; an attendance
// count outside 0..999 becomes the nearest of them.
ClassFileError decodeClassBlock(int block, std::span<const std::uint8_t> bytes,
                                ClassRecord& scratch);

// The values of a decoded class that no teacher could have entered: a test weight outside
// 0..100, or a raw score that is neither no score, excused nor a mark from 0 up to 9 times the
// test's maximum. An offline student keeps a score above that when the maximum was lowered after
// the student went offline, as long as its percentage still fits 16 bits. Only the slots of
// the class's students and tests are looked at.
ClassFileError checkClassValues(const ClassRecord& record);

struct ClassFileResult {
    ClassFileError error = ClassFileError::None;
    std::unique_ptr<ClassRecord> record;  // set only when error is None
};

// A whole file. The record's className is empty and its derived tables (percentages, weighted
// scores, letter grades) are not computed; bytes after the body are ignored.
ClassFileResult decodeClassFile(std::span<const std::uint8_t> bytes);

// Makes a successfully decoded record the open class: every stored field is taken over, the
// open class keeps its className and counts as unchanged. The derived tables are cleared in
// every slot (no percentage, no weighted score, no letter grade); those of the students still
// have to be recomputed.
void takeOverLoadedClass(ClassRecord& record, ClassRecord&& loaded);

}  // namespace svnx
