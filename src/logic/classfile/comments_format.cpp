/*
 * Splits the bytes into lines in one pass, filling the slots in file order and giving up the whole
 * bank when a line is missing.
 */
#include "logic/classfile/comments_format.h"

#include "logic/text/text_helpers.h"

namespace svnx {

std::optional<CommentBank> parseComments(std::span<const std::uint8_t> bytes) {
    CommentBank bank;
    std::size_t pos = 0;
    for (int slot = 1; slot <= COMMENT_LINES; ++slot) {
        // After an unended last line pos is one past the size, hence >=.
        if (pos >= bytes.size()) return std::nullopt;
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        std::size_t textEnd = pos;
        while (textEnd < end && bytes[textEnd] != '\r') ++textEnd;
        const std::string line(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                               bytes.begin() + static_cast<std::ptrdiff_t>(textEnd));
        // Cut before trimming, so leading blanks use up width.
        bank[slot] = trimText(std::string_view(line).substr(0, COMMENT_WIDTH));
        pos = end + 1;
    }
    return bank;
}

}  // namespace svnx
