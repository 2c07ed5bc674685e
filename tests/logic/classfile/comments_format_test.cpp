/*
 * Checks that parseComments turns the bytes of a comment file into a bank of 120 comments numbered
 * from 1, or into nothing when there are too few lines. Most inputs are built in memory with
 * bankText and bytesOf. The last test reads the embedded file and compares it with the bank line
 * by line.
 */
#include "logic/classfile/comments_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/classfile/embedded_data.h"

namespace svnx {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string bankText(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "Comment " + std::to_string(i) + "\r\n";
    return text;
}

TEST(CommentsFormat, ReadsExactly120Lines) {
    // A line beyond the 120th is ignored, while one line too few fails the whole parse.
    const auto bank = parseComments(bytesOf(bankText(121)));
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ((*bank)[1], "Comment 1");
    EXPECT_EQ((*bank)[120], "Comment 120");

    EXPECT_FALSE(parseComments(bytesOf(bankText(119))).has_value());
    EXPECT_FALSE(parseComments({}).has_value());

    std::string noLastLineEnd = bankText(120);
    noLastLineEnd.resize(noLastLineEnd.size() - 2);
    const auto last = parseComments(bytesOf(noLastLineEnd));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ((*last)[120], "Comment 120");
}

TEST(CommentsFormat, CutsTo55ThenTrims) {
    // The cut at 55 leaves the 50 letters and 5 blanks, which the trim then removes; trimming
    // before the cut would leave those blanks in place.
    const std::string long61 = std::string(50, 'a') + "        bcd";  // cut inside the blanks
    const std::string long100 = std::string(100, 'z');                // longer than a line holds
    std::string text = "  \tLeading blanks go.\x1a  \r\n" + long61 + "\r\n" + long100 + "\r\n" +
                       "\r\n" + bankText(116);
    const auto bank = parseComments(bytesOf(text));
    ASSERT_TRUE(bank.has_value());
    EXPECT_EQ((*bank)[1], "Leading blanks go.");
    EXPECT_EQ((*bank)[2], std::string(50, 'a'));
    EXPECT_EQ((*bank)[3], std::string(55, 'z'));
    EXPECT_EQ((*bank)[4], "");
    EXPECT_EQ((*bank)[5], "Comment 1");  // the long line did not spill into the next comment
}

TEST(CommentsFormat, TheShippedBankHas120FullComments) {
    const auto file = embeddedFile(COMMENTS_FILE_NAME);
    const auto bank = parseComments(file);
    ASSERT_TRUE(bank.has_value());
    const std::string text(file.begin(), file.end());
    std::size_t lineStart = 0;
    int lines = 0;
    // Each step moves past the CR LF just found, so lineStart ends at the size of the text only if
    // nothing follows the last line end.
    for (std::size_t end; (end = text.find("\r\n", lineStart)) != std::string::npos;
         lineStart = end + 2) {
        ++lines;
        const std::string line = text.substr(lineStart, end - lineStart);
        EXPECT_LE(line.size(), COMMENT_WIDTH) << line;
        EXPECT_EQ((*bank)[lines], line) << "nothing is cut or trimmed";
        EXPECT_FALSE(line.empty()) << "line " << lines;
    }
    EXPECT_EQ(lines, COMMENT_LINES);
    EXPECT_EQ(lineStart, text.size()) << "every line ends with CR LF";
}

}  // namespace
}  // namespace svnx
