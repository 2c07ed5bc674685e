/*
 * Checks two separate pieces of logic: the layout of a text document into printed pages, and the
 * movement of a cursor through a scrolling list. For the layout, small helpers rebuild the
 * expected text line by line, and joined() puts the pieces and the ending together for comparison.
 * For the list, applyPickerMove() changes a PickerState in place and tells whether anything moved.
 */
#include "logic/reports/text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/reports/list_picker.h"

namespace svnx {
namespace {

std::vector<std::string> document(int n) {
    std::vector<std::string> lines;
    // Every tenth line is empty, so longer documents reach both branches of printedLine(). A
    // line's text depends on its number alone, which lets body() rebuild just document(to) and
    // still match a longer document.
    for (int i = 1; i <= n; ++i) lines.push_back(i % 10 == 0 ? "" : "line " + std::to_string(i));
    return lines;
}

// The whole job as one text, pieces and ending together.
std::string joined(const TextPagesOutput& out) {
    std::string text;
    for (const std::string& p : out.pieces) text += p;
    return text + out.ending;
}

std::string printedLine(const std::string& text) {
    return text.empty() ? "\r\n" : "       " + text + "\r\n";
}
std::string heading(int page, int pages) {
    // The heading ends at column 66 counted from the 7-blank margin: "Page 1 of 1" has 11
    // characters and gets 55 blanks before it.
    const std::string h = "Page " + std::to_string(page) + " of " + std::to_string(pages);
    return "       " + std::string(66 - h.size(), ' ') + h + "\r\n";
}

TEST(TextPages, WholeDocumentsAndBlocks) {
    struct Case {
        std::string what;
        int lines;
        TextPagesRequest request;
        std::string expected;
    };
    auto body = [](int from, int to) {
        std::string text;
        const std::vector<std::string> doc = document(to);
        for (int i = from; i <= to; ++i) text += printedLine(doc[static_cast<std::size_t>(i - 1)]);
        return text;
    };
    const std::vector<Case> cases = {
        {"58 lines: one page", 58, {}, heading(1, 1) + "\r\n" + body(1, 58) + "\f"},
        {"59 lines: two pages, the second with one line",
         59,
         {},
         heading(1, 2) + "\r\n" + body(1, 58) + "\f\r\n\r\n" + heading(2, 2) + "\r\n" +
             body(59, 59) + "\f"},
        {"empty document", 0, {}, heading(1, 1) + "\r\n\f"},
        {"block: no headings, five line ends between pages",
         130,
         {true, 3, 62},
         "\r\n\r\n" + body(3, 60) + "\f\r\n\r\n\r\n\r\n\r\n" + body(61, 62) + "\f"},
        {"block clipped to the document", 5, {true, 4, 99}, "\r\n\r\n" + body(4, 5) + "\f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextPagesOutput out = layoutTextPages(document(c.lines), c.request);
        EXPECT_EQ(joined(out), c.expected);
    }
}

TEST(TextPages, EachPieceEndsWithItsLine) {
    // The job can stop after any line: piece i ends with line i (or its page break).
    const TextPagesOutput out = layoutTextPages(document(59), {});
    ASSERT_EQ(out.pieces.size(), 59u);
    EXPECT_TRUE(out.pieces[0].ends_with(printedLine("line 1")));
    EXPECT_TRUE(out.pieces[57].starts_with(printedLine("line 58") + "\f"));
    // The piece before already carries the heading of page 2, and the last form feed is in the
    // ending, so this piece is the bare line.
    EXPECT_EQ(out.pieces[58], printedLine("line 59"));
}

TEST(ListPicker, Moves) {
    using M = PickerMove;
    struct Case {
        std::string what;
        PickerState start;
        std::vector<M> moves;
        PickerState end;
        bool lastMoved;
    };
    // A state is the item count, the rows, the current item and the first item shown. The first
    // item goes no further than count - rows + 1, here 40 - 31 + 1 = 10. PageDown from {100, 31,
    // 3, 1} moves it by 31 to 32 and puts the cursor on the bottom row, 32 + 30 = 62.
    const std::vector<Case> cases = {
        {"down on the list", {40, 31, 1, 1}, {M::Down}, {40, 31, 2, 1}, true},
        {"down at the bottom row scrolls", {40, 31, 31, 1}, {M::Down}, {40, 31, 32, 2}, true},
        {"down on the last item", {40, 31, 40, 10}, {M::Down}, {40, 31, 40, 10}, false},
        {"up at the top row scrolls", {40, 31, 5, 5}, {M::Up}, {40, 31, 4, 4}, true},
        {"up on item 1", {40, 31, 1, 1}, {M::Up}, {40, 31, 1, 1}, false},
        {"PgDn never leaves blank rows", {40, 31, 1, 1}, {M::PageDown}, {40, 31, 40, 10}, true},
        {"PgDn at the end", {40, 31, 40, 10}, {M::PageDown}, {40, 31, 40, 10}, false},
        {"PgDn a full page", {100, 31, 3, 1}, {M::PageDown}, {100, 31, 62, 32}, true},
        {"PgUp stops at the top", {40, 31, 35, 10}, {M::PageUp}, {40, 31, 1, 1}, true},
        {"PgUp on the first page", {40, 31, 9, 1}, {M::PageUp}, {40, 31, 9, 1}, false},
        {"End with fewer items than rows", {5, 31, 1, 1}, {M::End}, {5, 31, 5, 1}, true},
        {"End in a long list", {40, 31, 1, 1}, {M::End}, {40, 31, 40, 10}, true},
        {"End when the last item is current and shown",
         {40, 31, 40, 10},
         {M::End},
         {40, 31, 40, 10},
         false},
        {"exactly a screenful", {31, 31, 1, 1}, {M::PageDown}, {31, 31, 1, 1}, false},
        {"Home", {40, 31, 40, 10}, {M::Home}, {40, 31, 1, 1}, true},
        {"Home on item 1", {40, 31, 1, 1}, {M::Home}, {40, 31, 1, 1}, false},
        {"one item", {1, 31, 1, 1}, {M::Down, M::End, M::PageDown}, {1, 31, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PickerState s = c.start;
        bool moved = false;
        // Each move overwrites the result of the one before, so lastMoved speaks for the last move
        // alone.
        for (M m : c.moves) moved = applyPickerMove(s, m);
        EXPECT_EQ(s.current, c.end.current);
        EXPECT_EQ(s.first, c.end.first);
        EXPECT_EQ(moved, c.lastMoved);
    }
}

TEST(ListPicker, MoreMarks) {
    PickerState s{31, 31, 1, 1};
    EXPECT_FALSE(s.moreAbove());
    EXPECT_FALSE(s.moreBelow()) << "exactly v items: no marks";
    s.count = 32;
    // Items 1 to 31 fill the rows and item 32 lies below. End then moves the first item to 32 - 31
    // + 1 = 2, which leaves item 1 above.
    EXPECT_TRUE(s.moreBelow());
    applyPickerMove(s, PickerMove::End);
    EXPECT_FALSE(s.moreBelow());
    EXPECT_TRUE(s.moreAbove());
}

}  // namespace
}  // namespace svnx
