/*
 * Packs the pieces of a Notes save into one checksummed run of bytes and unpacks them again.
 * Encoding appends number after number and puts the checksum last; decoding tests the checksum
 * first, then reads the fields in the same order through a Reader. A decoded journal still has to
 * pass notesJournalFits against the real file before its pieces are written.
 */
#include "logic/notes/notes_journal.h"

#include <algorithm>
#include <array>

namespace svnx {
namespace {

constexpr std::string_view MAGIC = "SVNXNJ01";
constexpr std::size_t LENGTH_BYTES = 8, COUNT_BYTES = 4, OFFSET_BYTES = 8, SIZE_BYTES = 4;
constexpr std::size_t CHECK_BYTES = 4;

// Built at compile time: each entry is the result of shifting one byte value through the reversed
// CRC-32 polynomial, so crc32 needs one lookup per byte.
constexpr std::array<std::uint32_t, 256> CRC_TABLE = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFU;
    for (const std::uint8_t b : bytes) c = CRC_TABLE[(c ^ b) & 0xFFU] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// Low byte first, whatever the machine's own order: 0x1234 in 4 bytes becomes 34 12 00 00. A value
// must fit its width, as higher bytes are dropped.
void putNumber(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads numbers and runs of bytes from the front of a span; any read past its end fails.
class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::optional<std::uint64_t> number(std::size_t width) {
        // Compares with what is left instead of adding to at_, so a huge size cannot overflow. at_
        // never passes the end, which keeps the subtraction from wrapping.
        if (bytes_.size() - at_ < width) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
        at_ += width;
        return value;
    }
    std::optional<std::span<const std::uint8_t>> run(std::uint64_t size) {
        if (bytes_.size() - at_ < size) return std::nullopt;
        const auto part = bytes_.subspan(at_, static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return part;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::string_view notesJournalExtension(NotesKind kind) {
    return kind == NotesKind::Student ? ".STJ" : ".TTJ";
}

std::string notesJournalName(std::string_view className, NotesKind kind) {
    return std::string(className) + std::string(notesJournalExtension(kind));
}

std::vector<std::uint8_t> encodeNotesJournal(const NotesJournal& journal) {
    std::vector<std::uint8_t> out(MAGIC.begin(), MAGIC.end());
    putNumber(out, journal.fileLength, LENGTH_BYTES);
    putNumber(out, journal.pieces.size(), COUNT_BYTES);
    for (const NotesPiece& piece : journal.pieces) {
        putNumber(out, piece.offset, OFFSET_BYTES);
        putNumber(out, piece.bytes.size(), SIZE_BYTES);
        out.insert(out.end(), piece.bytes.begin(), piece.bytes.end());
    }
    // The checksum is computed before putNumber appends to the buffer, so it does not cover
    // itself.
    putNumber(out, crc32(out), CHECK_BYTES);
    return out;
}

std::optional<NotesJournal> decodeNotesJournal(std::span<const std::uint8_t> bytes) {
    // The shortest journal, one without pieces, has 8 + 8 + 4 + 4 = 24 bytes; the splits below
    // need at least the last 4.
    if (bytes.size() < MAGIC.size() + LENGTH_BYTES + COUNT_BYTES + CHECK_BYTES) return std::nullopt;
    const auto body = bytes.first(bytes.size() - CHECK_BYTES);
    Reader check(bytes.last(CHECK_BYTES));
    if (check.number(CHECK_BYTES) != crc32(body)) return std::nullopt;
    if (!std::equal(MAGIC.begin(), MAGIC.end(), body.begin())) return std::nullopt;
    Reader in(body.subspan(MAGIC.size()));
    NotesJournal journal;
    const auto length = in.number(LENGTH_BYTES);
    const auto count = in.number(COUNT_BYTES);
    if (!length || !count) return std::nullopt;
    journal.fileLength = *length;
    // No memory is reserved from the stored count: one that is too high ends at the first read
    // that fails.
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto offset = in.number(OFFSET_BYTES);
        const auto size = in.number(SIZE_BYTES);
        if (!offset || !size) return std::nullopt;
        const auto run = in.run(*size);
        if (!run) return std::nullopt;
        journal.pieces.push_back({*offset, {run->begin(), run->end()}});
    }
    if (!in.atEnd()) return std::nullopt;
    return journal;
}

bool notesJournalFits(const NotesJournal& journal, std::uint64_t fileLength) {
    if (journal.fileLength != fileLength) return false;
    // The offset is tested first so that the subtraction cannot wrap. In a file of 10000 bytes, a
    // piece at 9000 may have 1000 bytes but not 1001.
    for (const NotesPiece& piece : journal.pieces)
        if (piece.offset > fileLength || piece.bytes.size() > fileLength - piece.offset)
            return false;
    return true;
}

}  // namespace svnx
