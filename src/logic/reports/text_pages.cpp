/*
 * Lays the chosen lines out as print pieces without sending them. Text due at the top of the first
 * page waits in start and joins the first line's piece, while later page tops are appended to the
 * piece that ends the page before.
 */
#include "logic/reports/text_pages.h"

#include <algorithm>

#include "logic/reports/print_output.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::string_view MARGIN = "       ";
constexpr int HEADER_WIDTH = 66;
constexpr int RANGE_BREAK_LINES = 5;

std::string header(int page, int pages) {
    return std::string(MARGIN) +
           padLeft("Page " + std::to_string(page) + " of " + std::to_string(pages), HEADER_WIDTH) +
           std::string(LINE_END);
}

std::string lineEnds(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += LINE_END;
    return s;
}

}  // namespace

TextPagesOutput layoutTextPages(const std::vector<std::string>& lines,
                                const TextPagesRequest& request) {
    const int count = static_cast<int>(lines.size());
    const int first = request.range ? std::max(request.first, 1) : 1;
    const int last = request.range ? std::min(request.last, count) : count;
    // A block that lies outside the document or runs backwards gives 0 lines.
    const int printed = std::max(last - first + 1, 0);
    // Rounds up: 58 lines make 1 page and 59 make 2; no lines still count as 1.
    const int pages = std::max((printed + LINES_PER_TEXT_PAGE - 1) / LINES_PER_TEXT_PAGE, 1);

    TextPagesOutput out;
    std::string start = request.range ? lineEnds(2) : header(1, pages) + std::string(LINE_END);
    int page = 1;
    for (int position = 1; position <= printed; ++position) {
        const std::string& text = lines[static_cast<std::size_t>(first + position - 2)];
        std::string piece = std::move(start);
        // A moved-from string has no guaranteed content, and start is used again for the ending.
        start.clear();
        piece += text.empty() ? std::string(LINE_END)
                              : std::string(MARGIN) + text + std::string(LINE_END);
        // A full last page gets no break here, because the ending brings its form feed.
        if (position % LINES_PER_TEXT_PAGE == 0 && position != printed) {
            ++page;
            piece += FORM_FEED;
            piece += request.range ? lineEnds(RANGE_BREAK_LINES)
                                   : lineEnds(2) + header(page, pages) + std::string(LINE_END);
        }
        out.pieces.push_back(std::move(piece));
    }
    out.ending = start + FORM_FEED;  // an empty document still gets its heading
    return out;
}

}  // namespace svnx
