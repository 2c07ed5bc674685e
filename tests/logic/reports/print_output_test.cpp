/*
 * Checks three text conversions around printing: reading the alternate printer file, turning a
 * captured 80 by 50 text screen into printable lines, and deciding where a typed print file name
 * leads. Each function gets its input as values built here and is compared with a result worked
 * out by hand. The printer file depends on position: a line's number decides which code it holds,
 * so the helpers below take care to produce exact line counts.
 */
#include "logic/reports/print_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

// A block of 14 lines for the alternate printer file: label "ABCD", the name, then codes.
std::string block(const std::string& name, const std::string& code = "\x1b@") {
    std::string text = "NAME" + name + "\r\n";
    // The line number is part of each code, so no two lines of a block are alike.
    for (int line = 2; line <= 14; ++line) text += "CODE" + code + std::to_string(line) + "\r\n";
    return text;
}
// Cuts the two bytes of the final CR LF, so the text must be at least that long.
std::string withoutLastLineEnd(std::string text) {
    text.resize(text.size() - 2);
    return text;
}
// Filler that raises the line count without completing a block: block("One") + lines(6) is 20
// lines, enough for printer A's 14 but short of the 28 that B needs.
std::string lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "LINEx\r\n";
    return text;
}

TEST(AlternatePrinterFile, BlocksAndMissingLines) {
    struct Case {
        std::string what;
        std::string file;
        std::string a, b;  // expected names; empty: does not exist
    };
    // Blanks after a name are trimmed, and the name itself is cut to 18 characters. In the
    // label-only case the first line is too short to hold a name, so A does not exist and the full
    // second block is ignored as well.
    const std::vector<Case> cases = {
        {"both", block("Laser Two   ") + block("Dot"), "Laser Two", "Dot"},
        {"20 lines: A only", block("One") + lines(6), "One", ""},
        {"10 lines: neither", lines(10), "", ""},
        {"empty", "", "", ""},
        {"A without a name hides B", block("   ") + block("Dot"), "", ""},
        {"name cut to 18", block("An exceedingly long printer name"), "An exceedingly lon", ""},
        {"label only", std::string("NAM\r\n") + lines(27), "", ""},
        {"last line without a line end", withoutLastLineEnd(block("One") + block("Two")), "One",
         "Two"},
        {"binary junk", std::string("\xff\xfe\x00\x01\x02", 5) + std::string(3000, '\x80'), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AlternatePrinters got = parseAlternatePrinterFile(c.file);
        // A printer that does not exist reads as an empty name here, which lets one column of the
        // table cover both outcomes.
        EXPECT_EQ(got.a ? got.a->name : "", c.a);
        EXPECT_EQ(got.b ? got.b->name : "", c.b);
    }
}

TEST(AlternatePrinterFile, CodesKeepTheirBytesAndLongLinesKeepTheirPlaces) {
    std::string file = "NAMEMine\r\n";
    // The length is given because the code contains a NUL, which would otherwise end the literal.
    // The parser has to keep that byte.
    file += std::string("INIT\x1b\x00", 6) + "\r\n";  // init: ESC NUL
    // The cut at 80 counts the four-character label, so 76 of the 200 letters remain. The rest
    // must not spill into the next line, or every later code would move by one place.
    file += "WIDE" + std::string(200, 'w') + "\r\n";  // over-long: cut at 80 characters
    for (int line = 4; line <= 8; ++line) file += "XXXX" + std::to_string(line) + "\r\n";
    file += "UNUSED\r\n";
    file += "PICA\x1bP\n";  // a bare LF ends a line too
    for (int line = 11; line <= 14; ++line) file += "XXXX" + std::to_string(line) + "\r\n";
    const AlternatePrinters got = parseAlternatePrinterFile(file);
    ASSERT_TRUE(got.a);
    EXPECT_EQ(got.a->codes.initialise, std::string("\x1b\x00", 2));
    EXPECT_EQ(got.a->codes.wideOn, std::string(76, 'w'));
    EXPECT_EQ(got.a->codes.wideOff, "4");
    EXPECT_EQ(got.a->codes.letterQualityOff, "8");
    EXPECT_EQ(got.a->codes.pica, "\x1bP");
    EXPECT_EQ(got.a->codes.boldOn, "11");
    EXPECT_EQ(got.a->codes.underlineOff, "14");
    EXPECT_FALSE(got.b);
}

// A screen of blanks with a double frame, a menu box with a T-piece at row 4 column 41, two
// arrows, a block and a shade, and the clock at row 1 columns 71-77.
std::vector<std::uint8_t> framedScreen() {
    std::vector<std::uint8_t> s(80 * 50, ' ');
    // Rows and columns count from 1 as on the screen: row 4, column 41 is cell 3 x 80 + 40 = 280.
    auto at = [&](int row, int col) -> std::uint8_t& { return s[(row - 1) * 80 + (col - 1)]; };
    for (int col = 2; col <= 79; ++col) at(1, col) = at(50, col) = 0xCD;
    for (int row = 2; row <= 49; ++row) at(row, 1) = at(row, 80) = 0xBA;
    at(1, 1) = 0xC9;
    at(1, 80) = 0xBB;
    at(50, 1) = 0xC8;
    at(50, 80) = 0xBC;
    const std::string clock = " 09:30 ";
    // Must follow the border loop, since the clock overwrites seven cells of the top border.
    for (int i = 0; i < 7; ++i) at(1, 71 + i) = static_cast<std::uint8_t>(clock[i]);
    at(4, 40) = 0xC4;
    at(4, 41) = 0xC2;  // a T-piece where the line meets the frame
    at(4, 42) = 0xC4;
    at(5, 41) = 0xB3;
    at(6, 41) = 0xC3;
    at(3, 3) = 0x18;
    at(3, 4) = 0x19;
    at(3, 5) = 0xDB;
    at(3, 6) = 0xB1;
    at(3, 7) = 0x82;  // an accented letter stays
    at(3, 8) = 'A';
    return s;
}

TEST(ScreenImage, HighAndLowBoxCharacters) {
    const std::vector<std::uint8_t> screen = framedScreen();
    auto expected = [](bool high) {
        const std::string H = high ? "\xCD" : "-", V = high ? "\xBA" : "|";
        // Every row is 80 characters. The first and last are then replaced completely, as they
        // have corners instead of side bars.
        std::vector<std::string> rows(50, V + std::string(78, ' ') + V);
        rows[0] = high ? "\xC9" : ".";
        for (int col = 2; col <= 79; ++col) rows[0] += H;  // the clock prints as border too
        rows[0] += high ? "\xBB" : ".";
        rows[49] = high ? "\xC8" : "`";
        for (int col = 2; col <= 79; ++col) rows[49] += H;
        rows[49] += high ? "\xBC" : "'";
        // Columns 3 to 8 start at offset 2. In LOW the arrows turn into blanks, the block into X
        // and the shade into O. The literals are split before "A" because it would otherwise be
        // read as another digit of the hex escape.
        rows[2].replace(2, 6,
                        high ? std::string("\x18\x19\xDB\xB1\x82"
                                           "A")
                             : std::string("  XO\x82"
                                           "A"));
        rows[3].replace(39, 3, high ? "\xC4\xC2\xC4" : "---");  // "+" at row 4 column 41 is "-"
        rows[4].replace(40, 1, high ? "\xB3" : "|");
        // This T-piece does print as a plus in LOW, unlike the one at row 4, column 41.
        rows[5].replace(40, 1, high ? "\xC3" : "+");
        std::string text;
        for (const std::string& r : rows) text += r + "\r\n";
        return text;
    };
    for (bool high : {true, false}) {
        SCOPED_TRACE(high ? "HIGH" : "LOW");
        const std::string got = screenImageText(screen, high);
        const std::string want = expected(high);
        // Each row is 80 characters and CR LF, 82 in all. Checking the size first keeps every
        // substr below in range, and comparing by row lets a failure name the row.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t row = 0; row < 50; ++row)
            EXPECT_EQ(got.substr(row * 82, 82), want.substr(row * 82, 82)) << "row " << row + 1;
    }
}

TEST(PrintFileName, RefusalsAndDestinations) {
    struct Case {
        std::string name;
        PrintMode mode;
        std::string destination;  // empty: refused
    };
    // CON and the five-character CONXY lead to the screen, while CONSOLE is an ordinary file name.
    // The screen is accepted for a report only and refused in the Screen and Notes modes. The
    // refused names include certain extensions, certain whole names and forbidden characters such
    // as a blank, a star, a slash or an exclamation mark. The last case runs through the
    // punctuation that is allowed.
    const std::vector<Case> cases = {
        {"PROGRESS.RPT", PrintMode::Report, "PROGRESS.RPT"},
        {"C:\\SVNX\\ANDREWS.SAV", PrintMode::Screen, "C:\\SVNX\\ANDREWS.SAV"},
        {"LPT1", PrintMode::Report, "LPT1"},
        {"", PrintMode::Report, ""},
        {"CON", PrintMode::Report, "SCRN:"},
        {"CONXY", PrintMode::Report, "SCRN:"},
        {"CONSOLE", PrintMode::Report, "CONSOLE"},
        {"SCRN:", PrintMode::Report, "SCRN:"},
        {"CON", PrintMode::Screen, ""},
        {"SCRN:", PrintMode::Notes, ""},
        {"SCRN:X", PrintMode::Report, "SCRN:X"},
        {"CHE-3A1!.SVD", PrintMode::Report, ""},
        {"A.SVD", PrintMode::Report, ""},
        {"ALTPRINT.SVN", PrintMode::Report, ""},
        {"COMMENTS.TXT", PrintMode::Report, ""},
        {"COM1", PrintMode::Report, ""},
        {"X.EXE", PrintMode::Report, ""},
        {"NOTES.STP", PrintMode::Report, ""},
        {"MY FILE", PrintMode::Report, ""},
        {"A*B", PrintMode::Report, ""},
        {"A/B", PrintMode::Report, ""},
        {"A!B", PrintMode::Report, ""},
        {"\\:.(){}@#$%^&-_'~09AZ", PrintMode::Report, "\\:.(){}@#$%^&-_'~09AZ"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> got = printFileDestination(c.name, c.mode);
        // A refusal comes back without a value and is compared as an empty string.
        EXPECT_EQ(got.value_or(""), c.destination)
            << "name " << c.name << " mode " << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace svnx
