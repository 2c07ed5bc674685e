/*
 * Checks the text form in which PDF drawing commands are stored: a header line with the page size,
 * then T for text and P for the end of a page. The append functions write it and PdfCommandReader
 * reads it back, header first and then one command at a time until next() gives nothing.
 */
#include "platform/host/pdf_commands.h"

#include <gtest/gtest.h>

#include <vector>

namespace svnx {
namespace {

std::string encoded(PdfPageSize size, const std::vector<PdfCommand>& commands) {
    std::string out;
    appendPdfHeader(out, size);
    for (const PdfCommand& command : commands) {
        if (const auto* text = std::get_if<PdfText>(&command)) {
            appendPdfText(out, *text);
        } else {
            appendPdfPageEnd(out);
        }
    }
    return out;
}

TEST(PdfCommands, AreWrittenOneALineWithTheTextAfterItsLength) {
    // The 2 that ends the T line is the length of "Hi"; the line end after the text is not counted
    // in it.
    const std::string bytes =
        encoded({612, 792}, {PdfText{72, 36.5, 12, 7.2, true, false, "Hi"}, PdfPageEnd{}});
    EXPECT_EQ(bytes, "svnx-pdf 1 612 792\nT 72 36.5 12 7.2 1 0 2\nHi\nP\n");
}

TEST(PdfCommands, ReadBackExactlyAsWritten) {
    // Numbers that have no short decimal form, text with line ends and characters of several
    // bytes, no text at all.
    const PdfPageSize size{595.2755905511812, 841.8897637795276};
    // Doubles must come back exactly, so 72.00000000000001 may not be rounded to 72. The text with
    // a line end inside works because its length, not the line end, tells where it stops.
    const std::vector<PdfCommand> commands{
        PdfText{0.1, 1e-7, 72.00000000000001, 8.4, false, true, "Abernethy, Claire"},
        PdfText{36, 700.123456789, 12, 4.8, true, true, "two\nlines"},
        PdfPageEnd{},
        PdfText{1.0 / 3.0, 2.0 / 3.0, 12, 7.2, false, false, "\xE2\x95\x94\xE2\x95\x90 85%"},
        PdfText{10, 10, 12, 7.2, false, false, ""},
        PdfPageEnd{},
    };
    const std::string bytes = encoded(size, commands);
    PdfCommandReader reader(bytes);
    EXPECT_EQ(reader.header(), size);
    std::vector<PdfCommand> read;
    while (const auto command = reader.next()) read.push_back(*command);
    // next() gives nothing both at the end and on damage; failed() tells the two apart.
    EXPECT_FALSE(reader.failed());
    ASSERT_EQ(read.size(), commands.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], commands[i]) << "command " << i;
}

TEST(PdfCommands, DamagedDrawingsAreRefused) {
    const std::string header = "svnx-pdf 1 612 792\n";
    struct Case {
        const char* what;
        std::string bytes;
        bool headerRead;
    };
    // In "HiP" the two counted bytes are followed by P where the line end belongs, and "2x" shows
    // that a number must fill its whole field.
    const Case cases[] = {
        {"nothing at all", "", false},
        {"another format", "%PDF-1.5\n", false},
        {"another version", "svnx-pdf 2 612 792\n", false},
        {"no page size", "svnx-pdf 1 612\n", false},
        {"a page of no width", "svnx-pdf 1 0 792\n", false},
        {"an unknown command", header + "X\n", true},
        {"text shorter than its length", header + "T 1 2 3 4 0 0 9\nHi\n", true},
        {"text without its line end", header + "T 1 2 3 4 0 0 2\nHiP\n", true},
        {"a flag that is neither 0 nor 1", header + "T 1 2 3 4 2 0 2\nHi\n", true},
        {"a number that is not one", header + "T 1 2x 3 4 0 0 2\nHi\n", true},
        {"a field missing", header + "T 1 2 3 4 0 2\nHi\n", true},
        {"a last line without its end", header + "P", true},
    };
    for (const Case& c : cases) {
        PdfCommandReader reader(c.bytes);
        EXPECT_EQ(reader.header().has_value(), c.headerRead) << c.what;
        // Damage after a good header only comes to light while reading, so the commands are
        // drained before failed() is asked.
        while (reader.next()) {
        }
        EXPECT_TRUE(reader.failed()) << c.what;
    }
}

}  // namespace
}  // namespace svnx
