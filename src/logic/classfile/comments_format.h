// The comment bank "COMMENTS.TXT": 120 progress-report comments, one a line, CR LF after
// every line, in the program directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace svnx {

inline constexpr std::string_view COMMENTS_FILE_NAME = "COMMENTS.TXT";
inline constexpr int COMMENT_LINES = 120;
inline constexpr std::size_t COMMENT_WIDTH = 55;

using CommentBank = std::array<std::string, COMMENT_LINES + 1>;  // slots 1..120

// The first 120 lines of the file, each taken before its carriage return or line feed, cut to
// 55 characters and trimmed of blanks and control characters at both ends. A line longer than
// the 80 characters a line may hold is still one comment. nullopt when the file has fewer than
// 120 lines (a last line without its line end counts).
std::optional<CommentBank> parseComments(std::span<const std::uint8_t> bytes);

}  // namespace svnx
