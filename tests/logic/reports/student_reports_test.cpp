/*
 * Checks the rules behind the comment screen and the choice of students, using plain values
 * without a screen or printer. The cursor is a page and an entry; applyKey() changes it in place,
 * and stockCommentAt() and commentListCell() turn the result into a comment number and a screen
 * cell. The other tests cover the comment texts as listed, printed and typed, and a student
 * selection that keeps its count in step.
 */
#include "logic/reports/student_reports.h"

#include <gtest/gtest.h>

#include <string>

namespace svnx {
namespace {

// --- The comment screen's rules ------------------------------------------------------------

TEST(CommentScreenRules, CursorMovesWrapsAndPages) {
    struct Case {
        CommentCursor from;
        CommentKey key;
        CommentCursor to;
        int stock;  // the stock comment under the cursor afterwards
        int row, col;
    };
    using K = CommentKey;
    // Each page lists 60 entries in two columns of 30, on rows 5 to 34. Entry 35 is the fifth of
    // the second column, so row 9, and entry 7 of page 2 is comment 60 + 7 = 67. Down and Up wrap
    // inside the page. With two columns and two pages, Left and Right have the same effect, and so
    // do the two page keys.
    const Case cases[] = {
        {{1, 1}, K::Down, {1, 2}, 2, 6, 3},           {{1, 60}, K::Down, {1, 1}, 1, 5, 3},
        {{1, 1}, K::Up, {1, 60}, 60, 34, 42},         {{1, 30}, K::Down, {1, 31}, 31, 5, 42},
        {{1, 5}, K::Right, {1, 35}, 35, 9, 42},       {{1, 35}, K::Left, {1, 5}, 5, 9, 3},
        {{1, 35}, K::Right, {1, 5}, 5, 9, 3},         {{1, 5}, K::Left, {1, 35}, 35, 9, 42},
        {{1, 7}, K::NextPage, {2, 7}, 67, 11, 3},     {{2, 7}, K::NextPage, {1, 7}, 7, 11, 3},
        {{1, 7}, K::PreviousPage, {2, 7}, 67, 11, 3}, {{2, 60}, K::Down, {2, 1}, 61, 5, 3},
        {{2, 59}, K::Down, {2, 60}, 120, 34, 42},
    };
    for (const Case& c : cases) {
        CommentCursor cursor = c.from;
        applyKey(cursor, c.key);
        SCOPED_TRACE("from page " + std::to_string(c.from.page) + " entry " +
                     std::to_string(c.from.entry));
        EXPECT_EQ(cursor.page, c.to.page);
        EXPECT_EQ(cursor.entry, c.to.entry);
        EXPECT_EQ(stockCommentAt(cursor), c.stock);
        EXPECT_EQ(commentListCell(cursor.entry).row, c.row);
        EXPECT_EQ(commentListCell(cursor.entry).col, c.col);
    }
}

TEST(CommentScreenRules, CommentTexts) {
    // Listed: 36 characters, the 36th an arrow when the comment is longer.
    const std::string long40 = "Shows real progress in lab work this te";  // 39
    EXPECT_EQ(commentListText("Works hard."), "Works hard.");
    EXPECT_EQ(commentListText(std::string(36, 'a')), std::string(36, 'a'));
    EXPECT_EQ(commentListText(long40), long40.substr(0, 35) + "\x1a");
    // Printed: no control byte reaches the printer, and never more than 55 characters.
    EXPECT_EQ(printableComment("Bad\x1b"
                               "E\x0c"
                               "line"),
              "Bad E line");
    EXPECT_EQ(printableComment(std::string(70, 'z')), std::string(55, 'z'));
    EXPECT_EQ(printableComment("Tr\x8a"
                               "s bien"),
              "Tr\x8a"
              "s bien");  // code page 437 kept
    // Typed: trimmed; blanks only are no comment.
    EXPECT_EQ(typedComment("  Good effort  "), "Good effort");
    EXPECT_EQ(typedComment("     "), "");
    for (int c : {0x20, 0x1b, 0x7f, 0x0d})
        EXPECT_FALSE(startsTypedComment(static_cast<std::uint8_t>(c)));
    // The limits lie between 0x20 and 0x21 and between 0x7e and 0x7f; 0x82 and 0xa4 are letters in
    // code page 437.
    for (int c : {0x21, 0x61, 0x7e, 0x82, 0xa4})
        EXPECT_TRUE(startsTypedComment(static_cast<std::uint8_t>(c)));
}

TEST(StudentSelection, EveryStudentAndToggling) {
    StudentSelection all = everyStudent(3);
    EXPECT_EQ(all.count, 3);
    EXPECT_TRUE(all.selected[1] && all.selected[3]);
    EXPECT_FALSE(all.selected[4]);
    StudentSelection some;
    // The result is the student's new state, not success: 7 goes on and off again, which leaves 90
    // alone and a count of 1.
    EXPECT_TRUE(toggleStudent(some, 7));
    EXPECT_TRUE(toggleStudent(some, 90));
    EXPECT_FALSE(toggleStudent(some, 7));
    EXPECT_EQ(some.count, 1);
    EXPECT_TRUE(some.selected[90]);
}

}  // namespace
}  // namespace svnx
