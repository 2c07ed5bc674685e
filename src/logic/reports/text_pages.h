// Paged printing of text lines (a Notes or lesson-plan document, or a marked block of it):
// pages of 58 lines after a margin of seven blanks, each page of a whole document headed
// "Page p of m", continuation pages of a block started after five line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svnx {

inline constexpr int LINES_PER_TEXT_PAGE = 58;

struct TextPagesRequest {
    bool range = false;  // a marked block (first..last) instead of the whole document
    int first = 1;
    int last = 0;
};

// The bytes of the job in pieces: piece i holds printed line i with what comes before it on
// its page (the first page's header) and, when a page ends after it, the page break. The job
// can be stopped between two pieces. `ending` closes a job that ran to its end.
struct TextPagesOutput {
    std::vector<std::string> pieces;
    std::string ending;
};

// `lines` are the document's lines 1..n (index 0 is line 1); a range is clipped to them.
TextPagesOutput layoutTextPages(const std::vector<std::string>& lines,
                                const TextPagesRequest& request);

}  // namespace svnx
