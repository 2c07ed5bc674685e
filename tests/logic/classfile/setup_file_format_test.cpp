/*
 * Checks that setup records survive the trip to the text format and back, and that damaged text
 * costs as little of the record as possible. Most tests start from DEFAULT_FILE, replace or cut
 * lines by their zero-based index, decode the result and compare fields with literal values. The
 * format has no field names, so a line's position alone says what it holds. Adding or removing a
 * line in DEFAULT_FILE therefore shifts the numbers used in the tests below, and the cut lengths
 * with them.
 */
#include "logic/classfile/setup_file_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace svnx {
namespace {

// The text holds 38 lines: 0 is the letter grade count, 1 the data directory, 2 the drive with the
// cursor colour, 4 the printer, 12 the teacher, 18 the pass mark and 19 to 22 the category titles.
// Four grades of three lines each fill 23 to 34, and 35 to 37 hold the modem, the trend period and
// the entry point. Some literals are split after \x1b because a following E or F would be read as
// another hex digit of the escape.
const std::string DEFAULT_FILE =
    "4\r\n"
    "C:\\SVNX\r\n"
    "C:\\0\r\n"
    "0\r\n"
    "1Epson FX-85\r\n"
    "\x1b@\x1bP\r\n\x0e\r\n\x14\x1bP\r\n\x0f\r\n\x12\x1bP\r\n\x1bx1\r\n\x1bx0\r\n"
    "\r\n"  // teacher's name
    "\x1bP\r\n\x1b"
    "E\r\n\x1b"
    "F\r\n\x1b-1\r\n\x1b-0\r\n"
    "50\r\n"
    "HRm\r\nSN\r\nHomeroom\r\nStudent No.\r\n"
    "A\r\n80\r\n100\r\nB\r\n65\r\n79\r\nC\r\n50\r\n64\r\nF\r\n0\r\n49\r\n"
    "2T\r\n"
    "3\r\n"
    "2\r\n";

// Splits at each CR LF and drops the line ends. Two line ends in a row give an empty string, so
// the blank teacher line keeps its index 12. The text has to end with CR LF, as DEFAULT_FILE and
// the output of fileOf do.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// The reverse of linesOf: the last line gets its CR LF too, so splitting and joining DEFAULT_FILE
// gives the same bytes again.
std::string fileOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The default file with some lines replaced (and the file cut after `keep` lines).
std::string defaultFileWith(std::initializer_list<std::pair<int, std::string>> changes,
                            std::size_t keep = 100) {
    // Replacement comes before the cut, so an index must be below 38 even when `keep` is smaller.
    // The default `keep` of 100 is more than the 38 lines and cuts nothing.
    std::vector<std::string> lines = linesOf(DEFAULT_FILE);
    for (const auto& [index, text] : changes) lines[static_cast<std::size_t>(index)] = text;
    if (keep < lines.size()) lines.resize(keep);
    return fileOf(lines);
}

TEST(SetupFileFormat, DefaultsWriteTheExactFile) {
    const SetupRecord setup = defaultSetup(false, "C:\\SVNX");
    EXPECT_EQ(encodeSetupFile(setup), DEFAULT_FILE);
    EXPECT_EQ(setup.printerCodes.boldOn,
              "\x1b"
              "E");
    EXPECT_FALSE(setup.setupChanged);
    EXPECT_EQ(defaultSetup(true, "D:\\USERS\\KIM").cursorColour, 7);
    EXPECT_EQ(defaultSetup(true, "D:\\USERS\\KIM").defaultDataDrive, "D:\\");
}

TEST(SetupFileFormat, RoundTripOfAChangedSetup) {
    SetupRecord setup = defaultSetup(false, "C:\\SVNX");
    setup.teacherName = "Ms. E. Smith";
    setup.defaultDataDirectory = "D:\\GRADES\\2026";
    setup.defaultDataDrive = "D:\\";
    setup.cursorColour = 5;
    setup.printerName = "HP LaserJet IID";
    setup.lptPort = 3;
    setup.printerCodes.condensedOn = "\x1b(s16H";
    setup.passMark = 60;
    setup.category2Title = "Locker";
    setup.letterGradeCount = 2;
    // Clears the default grades first. Without this, entries 3 and 4 would keep C and F, and the
    // later check that entry 3 is blank would compare against a setup that still held them.
    setup.letterGrades = {};
    // Entries are counted from 1. The two bands meet without a gap (60 to 100, then 0 to 59),
    // which the decoder demands before it accepts the grades.
    setup.letterGrades[1] = {"P", 60, 100};
    setup.letterGrades[2] = {"F", 0, 59};
    setup.comPort = 4;
    setup.dialMode = 'P';
    setup.trendPeriod = 89;
    setup.letterGradeEntryPoint = 3;

    const std::optional<SetupRecord> back = decodeSetupFile(encodeSetupFile(setup), false);
    ASSERT_TRUE(back.has_value());
    // Equal texts can't reveal a field that the encoder leaves out, since it would be absent from
    // both. The checks on single fields after this one cover that.
    EXPECT_EQ(encodeSetupFile(*back), encodeSetupFile(setup));
    EXPECT_EQ(back->teacherName, "Ms. E. Smith");
    EXPECT_EQ(back->cursorColour, 5);
    EXPECT_EQ(back->lptPort, 3);
    EXPECT_EQ(back->printerName, "HP LaserJet IID");
    EXPECT_EQ(back->printerCodes, setup.printerCodes);
    EXPECT_EQ(back->letterGradeCount, 2);
    EXPECT_EQ(back->letterGrades[2], (LetterGrade{"F", 0, 59}));
    EXPECT_EQ(back->letterGrades[3], LetterGrade{});
    EXPECT_EQ(back->comPort, 4);
    EXPECT_EQ(back->dialMode, 'P');
    EXPECT_EQ(back->trendPeriod, 89);
    EXPECT_EQ(back->letterGradeEntryPoint, 3);
    // The flag stays down because the teacher's name is filled in; an empty name raises it on
    // reading, as a later test shows.
    EXPECT_FALSE(back->setupChanged);
}

// Holds one ending for the file and the four values expected from it. The fallbacks are port 2,
// dial letter 'T', trend period 3 and entry point 2.
struct TrailingCase {
    const char* what;
    std::vector<std::string> trailing;  // the lines after the letter grades
    int comPort;
    char dialMode;
    int trendPeriod;
    int entryPoint;
};

// The port digit and the dial letter of the modem line fall back separately: "5P" gives port 2 but
// keeps 'P', while "3X" keeps port 3 but gives 'T'. A trend period of 90 is still accepted and 95
// is not; entry points 1 to 3 pass, 0 and 4 do not. An empty modem line still takes its place, so
// the 4 after it is read as the trend period.
TEST(SetupFileFormat, TrailingLinesFallBackOneByOne) {
    const TrailingCase cases[] = {
        {"all three missing", {}, 2, 'T', 3, 2},
        {"only the modem line", {"3P"}, 3, 'P', 3, 2},
        {"all present", {"1P", "45", "1"}, 1, 'P', 45, 1},
        {"modem port 5", {"5P", "4", "3"}, 2, 'P', 4, 3},
        {"modem port 0", {"0T", "4", "3"}, 2, 'T', 4, 3},
        {"dial letter X", {"3X", "4", "3"}, 3, 'T', 4, 3},
        {"dial letter lower case", {"3p", "4", "3"}, 3, 'T', 4, 3},
        {"no dial letter", {"3", "4", "3"}, 3, 'T', 4, 3},
        {"empty modem line", {"", "4", "3"}, 2, 'T', 4, 3},
        {"trend period 90", {"2T", "90", "3"}, 2, 'T', 90, 3},
        {"trend period 95", {"2T", "95", "3"}, 2, 'T', 3, 3},
        {"trend period 0", {"2T", "0", "3"}, 2, 'T', 3, 3},
        {"negative trend period", {"2T", "-4", "3"}, 2, 'T', 3, 3},
        {"trend period not a number", {"2T", "many", "3"}, 2, 'T', 3, 3},
        {"entry point 4", {"2T", "5", "4"}, 2, 'T', 5, 2},
        {"entry point 0", {"2T", "5", "0"}, 2, 'T', 5, 2},
        {"entry point missing", {"2T", "5"}, 2, 'T', 5, 2},
    };
    std::vector<std::string> base = linesOf(DEFAULT_FILE);
    // 38 - 3 leaves 35 lines, ending with the 49 that is F's upper bound, so the lines appended
    // next land exactly where the modem line belongs.
    base.resize(base.size() - 3);
    for (const TrailingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = base;
        lines.insert(lines.end(), c.trailing.begin(), c.trailing.end());
        const std::optional<SetupRecord> setup = decodeSetupFile(fileOf(lines), false);
        ASSERT_TRUE(setup.has_value());
        EXPECT_EQ(setup->comPort, c.comPort);
        EXPECT_EQ(setup->dialMode, c.dialMode);
        EXPECT_EQ(setup->trendPeriod, c.trendPeriod);
        EXPECT_EQ(setup->letterGradeEntryPoint, c.entryPoint);
    }
}

// A first digit from 1 to 4 is the port and is taken off the name. Any other first character, 0
// and 5 included, belongs to the name, and the port becomes 1. A line of just "4" is a port with
// an empty name.
TEST(SetupFileFormat, PrinterLineWithAndWithoutAPortDigit) {
    const struct {
        const char* line;
        int port;
        const char* name;
    } cases[] = {
        {"Epson FX-85", 1, "Epson FX-85"},
        {"3HP LaserJet IID", 3, "HP LaserJet IID"},
        {"4", 4, ""},
        {"5Star NX-1000", 1, "5Star NX-1000"},
        {"0Star NX-1000", 1, "0Star NX-1000"},
        {"", 1, ""},
        // The line holds 60 characters; the port digit written before the name needs one.
        {"Printer name of sixty characters, without any port digit!!xx", 1,
         "Printer name of sixty characters, without any port digit!!x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto setup = decodeSetupFile(defaultFileWith({{4, c.line}}), false);
        ASSERT_TRUE(setup.has_value());
        EXPECT_EQ(setup->lptPort, c.port);
        EXPECT_EQ(setup->printerName, c.name);
        // A name that itself starts with a digit is the delicate case: "5Star NX-1000" on port 1
        // must not lose its 5 or change port when it is written and read again. For the
        // 60-character name, the cut to 59 must happen once and not again on the next trip.
        EXPECT_EQ(encodeSetupFile(*decodeSetupFile(encodeSetupFile(*setup), false)),
                  encodeSetupFile(*setup))
            << "written back, it reads back the same";
    }
}

// Only the first character decides: below the blank (0x20) the whole name is dropped, while a
// leading blank is kept. An empty result also raises setupChanged. The comparison must treat
// characters as unsigned, because where char is signed 0x8E is -114 and would count as below the
// blank.
TEST(SetupFileFormat, TeacherNameBeginningBelowTheBlankCountsAsEmpty) {
    const struct {
        const char* line;
        const char* name;
        bool changed;
    } cases[] = {
        {"Ms. E. Smith", "Ms. E. Smith", false},
        {" Liz Smith", " Liz Smith", false},
        {"\x01Liz", "", true},
        {"\tLiz", "", true},
        {"", "", true},
        {"\x8e"
         "lan",
         "\x8e"
         "lan",
         false},  // a code-page letter, not a control
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto setup = decodeSetupFile(defaultFileWith({{12, c.line}}), false);
        ASSERT_TRUE(setup.has_value());
        EXPECT_EQ(setup->teacherName, c.name);
        EXPECT_EQ(setup->setupChanged, c.changed);
    }
}

// The first three characters are the drive and the next one is the colour. A missing digit or a 9
// gives colour 0, and a monochrome screen gives 7 even though the line says 5. An empty line
// leaves the drive empty; no drive is filled in while decoding.
TEST(SetupFileFormat, DriveLineAndCursorColour) {
    const struct {
        const char* line;
        bool monochrome;
        const char* drive;
        int colour;
    } cases[] = {
        {"D:\\5", false, "D:\\", 5}, {"D:\\5", true, "D:\\", 7}, {"D:\\9", false, "D:\\", 0},
        {"D:\\", false, "D:\\", 0},  {"", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto setup = decodeSetupFile(defaultFileWith({{2, c.line}}), c.monochrome);
        ASSERT_TRUE(setup.has_value());
        EXPECT_EQ(setup->defaultDataDrive, c.drive);
        EXPECT_EQ(setup->cursorColour, c.colour);
    }
}

TEST(SetupFileFormat, OnlyAFileWithoutItsFixedLinesIsUnreadable) {
    // Five lines end at the printer, and 22 lines end just before "Student No." at index 22, the
    // last line ahead of the grades. A cut further down, such as the 34 lines in the next test,
    // still decodes.
    for (const std::string& text :
         {std::string(), defaultFileWith({}, 5), defaultFileWith({}, 22)}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(decodeSetupFile(text, false).has_value());
    }
}

// The field a bad or out-of-range line spoils, checked against the default; every other
// field of the file must come through.
enum class Spoilt { PassMark, LetterGrades, LetterGradesAndTrailing, TeacherCut };

// A bad bound or symbol leaves the number of grade lines known, so the trailing lines are still
// found. A bad count does not, so they fall back together with the grades. A count of 6 would need
// 23 + 18 = 41 lines where there are 38. For the gap case, C becomes 60 to 64 above F's 0 to 49,
// leaving 50 to 59 without a grade.
TEST(SetupFileFormat, ABadLineCostsOnlyItsOwnField) {
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> changes;
        std::size_t keep;
        Spoilt spoilt;
    } cases[] = {
        {"pass mark not a number", {{18, "fifty"}}, 100, Spoilt::PassMark},
        {"pass mark 150", {{18, "150"}}, 100, Spoilt::PassMark},
        {"negative pass mark", {{18, "-1"}}, 100, Spoilt::PassMark},
        {"grade bound not a number", {{27, "6x"}}, 100, Spoilt::LetterGrades},
        {"negative grade bound", {{33, "-5"}}, 100, Spoilt::LetterGrades},
        {"upper bound above 100", {{25, "120"}}, 100, Spoilt::LetterGrades},
        {"lower bound above its upper bound", {{27, "90"}}, 100, Spoilt::LetterGrades},
        {"gap between grades", {{30, "60"}}, 100, Spoilt::LetterGrades},
        {"symbol of three characters", {{23, "A+-"}}, 100, Spoilt::LetterGrades},
        {"empty symbol", {{26, ""}}, 100, Spoilt::LetterGrades},
        {"no letter grades", {{0, "0"}}, 100, Spoilt::LetterGradesAndTrailing},
        {"19 letter grades", {{0, "19"}}, 100, Spoilt::LetterGradesAndTrailing},
        {"count not a number", {{0, "four"}}, 100, Spoilt::LetterGradesAndTrailing},
        {"more grades counted than lines", {{0, "6"}}, 100, Spoilt::LetterGradesAndTrailing},
        {"last grade bound missing", {}, 34, Spoilt::LetterGradesAndTrailing},
        {"teacher name of 30 characters", {{12, std::string(30, 'T')}}, 100, Spoilt::TeacherCut},
    };
    // The default file with a teacher, a printer port, a pass mark and a trend period of its own,
    // to show that they come through.
    const std::vector<std::pair<int, std::string>> own = {
        {12, "Liz Smith"}, {4, "3Star NX-1000"}, {18, "55"}, {36, "5"}, {37, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = linesOf(DEFAULT_FILE);
        for (const auto& [index, text] : own) lines[static_cast<std::size_t>(index)] = text;
        // These must follow the file's own values: both lists can name the same index, as with
        // pass mark 18 and teacher 12, and the bad line has to win.
        for (const auto& [index, text] : c.changes) lines[static_cast<std::size_t>(index)] = text;
        if (c.keep < lines.size()) lines.resize(c.keep);
        const std::optional<SetupRecord> setup = decodeSetupFile(fileOf(lines), false);
        ASSERT_TRUE(setup.has_value());
        const SetupRecord defaults = defaultSetup(false, "C:\\SVNX");

        EXPECT_EQ(setup->teacherName,
                  c.spoilt == Spoilt::TeacherCut ? std::string(26, 'T') : "Liz Smith");
        EXPECT_EQ(setup->lptPort, 3);
        EXPECT_EQ(setup->printerName, "Star NX-1000");
        // 55 is the file's own pass mark and 50 the default, so the two outcomes can be told
        // apart; the trend period (5 or 3) and the entry point (3 or 2) work the same way.
        EXPECT_EQ(setup->passMark, c.spoilt == Spoilt::PassMark ? 50 : 55);
        const bool gradesSpoilt =
            c.spoilt == Spoilt::LetterGrades || c.spoilt == Spoilt::LetterGradesAndTrailing;
        if (gradesSpoilt) {
            EXPECT_EQ(setup->letterGradeCount, defaults.letterGradeCount);
            EXPECT_EQ(setup->letterGrades, defaults.letterGrades);
        } else {
            EXPECT_EQ(setup->letterGrades[1], (LetterGrade{"A", 80, 100}));
        }
        const bool trailingLost = c.spoilt == Spoilt::LetterGradesAndTrailing;
        EXPECT_EQ(setup->trendPeriod, trailingLost ? 3 : 5);
        EXPECT_EQ(setup->letterGradeEntryPoint, trailingLost ? 2 : 3);
        EXPECT_EQ(setup->category2Title, "Student No.");
    }
}

TEST(SetupFileFormat, LongValuesAreCutWithoutShiftingTheLinesAfterThem) {
    // 73 characters, of which 60 are kept. The other 13 must be skipped up to the line end; left
    // unread, they would be taken for the drive line and every later field would move down by one.
    const std::string longDirectory = "C:\\" + std::string(70, 'D');
    const auto setup = decodeSetupFile(defaultFileWith({{1, longDirectory}}), false);
    ASSERT_TRUE(setup.has_value());
    EXPECT_EQ(setup->defaultDataDirectory, longDirectory.substr(0, 60));
    EXPECT_EQ(setup->defaultDataDrive, "C:\\");
    EXPECT_EQ(setup->printerName, "Epson FX-85");
    EXPECT_EQ(setup->letterGradeEntryPoint, 2);
}

TEST(SetupFileFormat, LinesEndedByLineFeedsAloneAndAMissingLastLineEnd) {
    std::string text = DEFAULT_FILE;
    std::erase(text, '\r');
    text.pop_back();  // no line end after the entry point
    const auto setup = decodeSetupFile(text, false);
    ASSERT_TRUE(setup.has_value());
    // Equality holds although the empty teacher's name raised setupChanged during decoding, so
    // that flag is not part of the written text.
    EXPECT_EQ(encodeSetupFile(*setup), DEFAULT_FILE);
}

TEST(SetupFileFormat, DataLocationWithoutADriveBecomesDriveA) {
    SetupRecord setup = defaultSetup(false, "C:\\SVNX");
    ensureDataLocationDrives(setup);
    EXPECT_EQ(setup.defaultDataDirectory, "C:\\SVNX");
    EXPECT_EQ(setup.defaultDataDrive, "C:\\");
    // A directory without a drive is replaced as a whole: "\\SVNX" becomes "A:\\", not "A:\\SVNX".
    setup.defaultDataDirectory = "\\SVNX";
    setup.defaultDataDrive = "";
    ensureDataLocationDrives(setup);
    EXPECT_EQ(setup.defaultDataDirectory, "A:\\");
    EXPECT_EQ(setup.defaultDataDrive, "A:\\");
}

}  // namespace
}  // namespace svnx
