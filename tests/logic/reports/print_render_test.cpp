/*
 * Feeds raw printer streams to renderPrintJob and checks the pages that come back. A page is a
 * list of runs, each with its text, line, position, advance per character and style. The control
 * set from codesOf tells the renderer how to read the stream, and many tests build the stream from
 * the same set, so the two must belong to one printer entry. Entry 1 stands for the dot matrix
 * printers and entry 27 for the lasers in most tests. Expected positions are in points, 72 to the
 * inch, worked out by hand or taken from pageGeometryOf.
 */
#include "logic/reports/print_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "logic/text/cp437.h"
#include "support/printer_codes.h"

namespace svnx {
namespace {

using namespace std::string_literals;

using test_support::codesOf;

// Turns a run's text into UTF-8, so that it can be compared with ordinary literals, box characters
// included.
std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// The text of each line of a page: its runs in order across, each gap between them shown as
// one blank.
std::map<int, std::string> linesOf(const PrintedPage& page) {
    // Holds pointers into page.runs, so the page must outlive this map and stay unchanged
    // meanwhile. Being ordered, the map also gives the lines from top to bottom.
    std::map<int, std::vector<const PrintedRun*>> byLine;
    for (const PrintedRun& r : page.runs) byLine[r.line].push_back(&r);
    std::map<int, std::string> lines;
    for (auto& [line, runs] : byLine) {
        // Runs can arrive in a different order from their places across the line. The stable sort
        // keeps runs that start at the same place in stream order.
        std::stable_sort(runs.begin(), runs.end(),
                         [](const PrintedRun* a, const PrintedRun* b) { return a->x < b->x; });
        std::string text;
        // Starting at the first run's own position means that a left margin adds no blank.
        double end = runs.front()->x;
        for (const PrintedRun* r : runs) {
            // The hundredth of a point absorbs rounding, so runs that touch are joined without a
            // blank. A wide gap gives a single blank too: after "AB" and a tab, C stands at column
            // 8 and the line still reads "AB C".
            if (r->x > end + 0.01) text += ' ';
            text += utf8(r->text);
            end = r->x + r->advance * static_cast<double>(r->text.size());
        }
        lines[line] = text;
    }
    return lines;
}

// The runs of a line that hold a piece of text.
std::vector<PrintedRun> runsWith(const PrintedPage& page, std::string_view text) {
    // Looks within single runs, so text divided by a change of style or pitch is not found. The
    // results are copies and do not depend on the page.
    std::vector<PrintedRun> found;
    for (const PrintedRun& r : page.runs)
        if (utf8(r.text).find(text) != std::string::npos) found.push_back(r);
    return found;
}

TEST(PrintRender, TheTestPageOfEveryPrinterPrintsItsSamplesAsAsked) {
    std::vector<PrinterControlSet> seen;
    for (int entry = 1; entry <= FIXED_PRINTERS; ++entry) {
        const PrinterControlSet codes = codesOf(entry);
        // Several printers share the same codes and would print the same page, so each distinct
        // set is tested once. The count at the end makes sure that none was lost.
        if (std::find(seen.begin(), seen.end(), codes) != seen.end()) continue;
        seen.push_back(codes);
        // Entries count from 1 and the table from 0.
        const std::string name(PRINTER_TABLE[static_cast<std::size_t>(entry - 1)].name);
        SCOPED_TRACE("printer " + std::to_string(entry) + " " + name);
        // This PCL pitch command for 10 cpi in the initialise sequence tells the lasers from the
        // rest.
        const bool laser = codes.initialise.find("(s10H") != std::string::npos;

        const std::vector<PrintedPage> pages =
            renderPrintJob(printerTestPage(name, codes), codes, LETTER_PAPER);
        ASSERT_EQ(pages.size(), 1u);
        const PrintedPage& page = pages[0];
        // An empty code means that the printer lacks the feature, and the test page then says so
        // on the line where the sample would stand.
        const auto sampleOr = [](const std::string& on, std::string sample, std::string missing) {
            return on.empty() ? missing : sample;
        };
        const std::map<int, std::string> expected = {
            {0, name + " - this is draft Pica (10 cpi)."},
            {1, sampleOr(codes.boldOn, "This is bold draft.", "(Bold is not available)")},
            {2, sampleOr(codes.underlineOn, "This is underlined print.",
                         "(Underline is not available)")},
            {3, sampleOr(codes.letterQualityOn, "This is Near Letter Quality print.",
                         "(NLQ is not available)")},
            {4, sampleOr(codes.wideOn, "This is wide print (5 cpi).",
                         "(Wide print is not available with this printer)")},
            {5, std::string("This is condensed print (") + (laser ? "16.6" : "17") + " cpi)."},
            {6, "The above lines should be single-spaced."},
        };
        // Comparing whole maps also catches a line too many, one missing or one on the wrong row.
        EXPECT_EQ(linesOf(page), expected);

        // Every line starts after the seven-blank margin at pica.
        const PageGeometry g = pageGeometryOf(LETTER_PAPER, codes);
        // A pica column is 72 / 10 = 7.2 points, so the text starts 50.4 points from the left edge
        // before scaling.
        const double column8 = g.left + 7 * 7.2 * g.widthScale;
        for (const PrintedRun& r : page.runs) EXPECT_NEAR(r.x, column8, 1e-9) << utf8(r.text);

        struct Look {
            std::string text;
            bool asked;  // the printer has the feature
            double pitch;
            PrintStyle style;
        };
        // The sample text rounds these pitches to 16.6 and 17; the runs are checked against the
        // finer values, 120/7 being about 17.14.
        const double condensed = laser ? 16.66 : 120.0 / 7.0;
        const std::vector<Look> looks = {
            {" - this is draft Pica", true, 10, {}},
            {"This is bold draft.", !codes.boldOn.empty(), 10, {.bold = true}},
            {"This is underlined print.", !codes.underlineOn.empty(), 10, {.underline = true}},
            {"This is Near Letter Quality print.",
             !codes.letterQualityOn.empty(),
             10,
             {.letterQuality = true}},
            {"This is wide print (5 cpi).", !codes.wideOn.empty(), 5, {}},
            {"This is condensed print", true, condensed, {}},
            {"The above lines", true, 10, {}},
        };
        for (const Look& look : looks) {
            // Without the feature the line holds the replacement text, so there is no sample to
            // find.
            if (!look.asked) continue;
            const std::vector<PrintedRun> runs = runsWith(page, look.text);
            ASSERT_EQ(runs.size(), 1u) << look.text;
            // A character is 72 divided by the pitch wide, then scaled to the paper: 14.4 points
            // at 5 cpi, 7.2 at 10. Wide and condensed print show up here alone, as their expected
            // style is plain.
            EXPECT_NEAR(runs[0].advance, 72.0 / look.pitch * g.widthScale, 1e-9) << look.text;
            EXPECT_EQ(runs[0].style, look.style) << look.text;
        }
    }
    EXPECT_EQ(seen.size(), 19u);  // the distinct rows of the printer table
}

TEST(PrintRender, FormFeedsAndFullPagesMakeOnePagePerSheet) {
    const PrinterControlSet epson = codesOf(1);
    std::string sixtySix, sixtySeven;
    // Sixty-six lines are exactly one form, the limit that the last two cases approach from both
    // sides.
    for (int i = 0; i < 66; ++i) sixtySix += "line\r\n";
    sixtySeven = sixtySix + "more\r\n";
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<std::size_t> runsPerPage;
    };
    const std::vector<Case> cases = {
        {"nothing printed", "", {0}},
        {"only the initialise sequence", epson.initialise, {0}},
        {"text without a form feed", "A\r\n", {1}},
        {"text and a closing form feed", "A\r\n\f", {1}},
        {"each form feed ejects a sheet, an empty one too", "A\f\f\fB", {1, 0, 0, 1}},
        {"66 lines and a form feed fill one sheet", sixtySix + "\f", {66}},
        {"a 67th line goes on the next sheet", sixtySeven + "\f", {66, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<PrintedPage> pages = renderPrintJob(c.bytes, epson, LETTER_PAPER);
        std::vector<std::size_t> runs;
        for (const PrintedPage& p : pages) runs.push_back(p.runs.size());
        EXPECT_EQ(runs, c.runsPerPage) << c.name;
    }
    const std::vector<PrintedPage> full = renderPrintJob(sixtySeven, epson, LETTER_PAPER);
    EXPECT_EQ(full[0].runs.back().line, 65);
    EXPECT_NEAR(full[0].runs.back().top - full[0].runs.front().top,
                65 * full[0].runs.front().height, 1e-9);
    EXPECT_EQ(full[1].runs.front().line, 0);
}

// Whether a job sent next would go on on the sheet this stream leaves in the printer.
TEST(PrintRender, ASheetLeftStartedIsOnePrintedOnOrMovedAndNotEjected) {
    const PrinterControlSet epson = codesOf(1);
    // Codes alone leave the sheet untouched, but a line end moves the paper and so counts as a
    // start even with nothing printed. A form feed clears the state, and only what follows the
    // last one matters.
    const struct {
        std::string name;
        std::string bytes;
        bool started;
    } cases[] = {
        {"nothing", "", false},
        {"only the initialise sequence", epson.initialise, false},
        {"a line without a form feed", "A\r\n", true},
        {"only line ends", "\r\n\r\n", true},
        {"a form feed at the end", "A\r\n\f", false},
        {"codes after the last form feed", "A\r\n\f" + epson.condensedOff, false},
        {"text after the last form feed", "A\f B", true},
    };
    for (const auto& c : cases) EXPECT_EQ(leavesSheetStarted(c.bytes, epson), c.started) << c.name;
}

TEST(PrintRender, ThousandsOfFormFeedsGiveNoMorePagesThanTheStreamHas) {
    // With nothing after the last feed there is one page per feed, not 5001.
    const std::string feeds(5000, '\f');
    EXPECT_EQ(renderPrintJob(feeds, codesOf(1), LETTER_PAPER).size(), 5000u);
}

// Sizes in points. The printable area is the paper less a quarter inch (18 points) on every
// side: 576 x 756 on Letter (612 x 792), 559.28 x 805.89 on A4 (595.28 x 841.89). The printer's
// form is 66 lines of 12 points (792) and as wide as the wider of 80 pica columns (576) and 136
// condensed ones: 571.2 at a dot matrix's 120/7 cpi, 587.755 at the laser's 16.66 cpi.
constexpr double MARGIN = 18.0, INCH = 72.0;
// About 587.755 points, more than the 576 of 80 pica columns, so the condensed line decides the
// width of the laser's form.
constexpr double LASER_FORM_WIDTH = 136 * INCH / 16.66;

TEST(PrintRender, LinesAreCutAtTheRightEdgeOfThePrintableArea) {
    struct Case {
        std::string name;
        int entry;
        PaperSize paper;
        std::string start;  // the pitch of the line
        std::size_t length;
        std::size_t printed;  // characters that fit in the printable area
        double advance;
    };
    const std::string condensedEpson = "\x0F";
    // The command asks for a pitch of 16, while the cases expect the advance of the 16.66 cpi
    // font.
    const std::string condensedLaser = "\033(s16H";
    // Each scale is the printable width divided by the form's width: about 0.971, 0.980 and 0.952.
    // Because the characters shrink with the form, a printer fits the same number of them on both
    // papers.
    const double epsonA4 = 559.28 / 576, laserLetter = 576 / LASER_FORM_WIDTH,
                 laserA4 = 559.28 / LASER_FORM_WIDTH;
    // A dot matrix's form is the 80 pica columns, which fill Letter's area and are squeezed
    // on A4; a laser's is its 136 condensed columns, squeezed on both. 576 / 4.2 leaves room for
    // 137 condensed characters of a dot matrix; (136 / 16.66 * 10) for 81 pica ones of a laser.
    const std::vector<Case> cases = {
        {"a pica line far wider than Letter", 1, LETTER_PAPER, "", 5000, 80, 7.2},
        {"a pica line far wider than A4", 1, A4_PAPER, "", 5000, 80, 7.2 * epsonA4},
        {"condensed, dot matrix, Letter", 1, LETTER_PAPER, condensedEpson, 200, 137, 4.2},
        {"condensed, dot matrix, A4", 1, A4_PAPER, condensedEpson, 200, 137, 4.2 * epsonA4},
        {"pica, laser, Letter", 27, LETTER_PAPER, "", 5000, 81, 7.2 * laserLetter},
        {"pica, laser, A4", 27, A4_PAPER, "", 5000, 81, 7.2 * laserA4},
        {"condensed, laser, Letter", 27, LETTER_PAPER, condensedLaser, 200, 136,
         INCH / 16.66 * laserLetter},
        {"condensed, laser, A4", 27, A4_PAPER, condensedLaser, 200, 136, INCH / 16.66 * laserA4},
    };
    for (const Case& c : cases) {
        const PrinterControlSet codes = codesOf(c.entry);
        // The initialise sequence comes first because it would undo a pitch set before it.
        const std::string bytes = codes.initialise + c.start + std::string(c.length, '=') + "\r\n";
        const std::vector<PrintedPage> pages = renderPrintJob(bytes, codes, c.paper);
        ASSERT_EQ(pages.size(), 1u) << c.name;
        // One line in one style must stay a single run, which lets the checks below read the
        // length, the advance and the left edge from it.
        ASSERT_EQ(pages[0].runs.size(), 1u) << c.name;
        const PrintedRun& run = pages[0].runs[0];
        EXPECT_EQ(run.text.size(), c.printed) << c.name;
        EXPECT_NEAR(run.advance, c.advance, 1e-9) << c.name;
        EXPECT_NEAR(run.x, MARGIN, 1e-9) << c.name;
        // The right edge is tested apart from the count, with a tiny allowance for rounding: 137 x
        // 4.2 = 575.4 still fits in 576, and one more would need 579.6.
        EXPECT_LE(run.x + run.advance * static_cast<double>(run.text.size()),
                  c.paper.width - MARGIN + 1e-9)
            << c.name;
    }
}

// A full page of 66 lines, each 136 condensed characters, stays whole inside the printable
// area on both papers: A4 keeps 6 lines per inch with its spare 49.89 points above and below,
// Letter's 756 points take the 66 lines at 756 / 66 points each.
TEST(PrintRender, AFullPageStandsInsideThePrintableArea) {
    struct Case {
        std::string name;
        int entry;
        PaperSize paper;
        double lineHeight;
        double top;  // of the first line
    };
    const std::vector<Case> cases = {
        {"dot matrix, Letter", 1, LETTER_PAPER, 756.0 / 66, MARGIN},
        {"dot matrix, A4", 1, A4_PAPER, 12, (841.89 - 792) / 2},
        {"laser, Letter", 27, LETTER_PAPER, 756.0 / 66, MARGIN},
        {"laser, A4", 27, A4_PAPER, 12, (841.89 - 792) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrinterControlSet codes = codesOf(c.entry);
        std::string job = codes.initialise + codes.condensedOn;
        // One line more than the form holds, to show that it moves to a second sheet instead of
        // running off the first. The letter changes from line to line.
        for (int line = 0; line < 67; ++line) job += std::string(136, 'A' + line % 26) + "\r\n";
        const std::vector<PrintedPage> pages = renderPrintJob(job + "\f", codes, c.paper);
        ASSERT_EQ(pages.size(), 2u);
        ASSERT_EQ(pages[0].runs.size(), 66u);
        EXPECT_EQ(pages[1].runs.size(), 1u) << "the 67th line starts the next sheet";
        // A looser limit of 14.4 points, independent of the 18-point margin, that each run must
        // clear on all four sides.
        const double minimum = 0.2 * INCH;
        for (const PrintedRun& r : pages[0].runs) {
            // None of the 136 characters may be cut off at the right edge.
            EXPECT_EQ(r.text.size(), 136u);
            EXPECT_NEAR(r.height, c.lineHeight, 1e-9);
            EXPECT_NEAR(r.top, c.top + r.line * c.lineHeight, 1e-9);
            EXPECT_GE(r.x, minimum);
            EXPECT_GE(r.top, minimum);
            EXPECT_LE(r.x + r.advance * 136, c.paper.width - minimum);
            EXPECT_LE(r.top + r.height, c.paper.height - minimum);
        }
    }
}

TEST(PrintRender, CodesThePrinterDoesNotNameAreSkippedNeverPrinted) {
    struct Case {
        std::string name;
        int entry;
        std::string bytes;
        std::string text;  // the lines of the page, joined by "|"
    };
    // The s suffix keeps the NUL bytes that some commands contain; a plain literal would stop at
    // the first. The renderer has to know how long each command is: the graphics command gives a
    // count of 3, so x, y and z are dots and not text, and in PCL "3W" announces three data bytes.
    // Lower-case letters in a PCL command carry it on, and the upper-case one ends it. For C.Itoh
    // the byte after ESC ! is text, whereas ESC/P would take the A as a parameter.
    const std::vector<Case> cases = {
        {"ESC/P commands with parameters", 1, "A\033k1B\033l\005C\033$\020\000D\033U1E"s, "ABCDE"},
        {"ESC/P graphics with their dots", 1, "A\033*\001\003\000xyzB"s, "AB"},
        {"tab stops up to their NUL", 1, "A\033D\010\020\000B"s, "AB"},
        {"an unknown ESC/P command is two bytes", 1, "A\033~B", "AB"},
        {"stray control bytes", 1, "A\001\002\003\177\021\023B", "AB"},
        {"PCL commands of the laser initialise sequence, alone", 27,
         "A\033&l7.4C\033&l0O\033(s3T\033(s12VB", "AB"},
        {"PCL commands with data", 27, "A\033*b3WxyzB\033(s2Wxy", "AB"},
        {"a PCL command combined of several", 27, "A\033&l0o1h0EB", "AB"},
        {"a truncated ESC/P command at the end", 1, "AB\033-", "AB"},
        {"a truncated PCL command at the end", 27, "AB\033(s1", "AB"},
        {"a lone ESC at the end", 1, "AB\033", "AB"},
        {"the printer's own codes win over ESC/P's: C.Itoh bold takes no parameter", 12,
         "\033!AB\033\"", "AB"},
        {"code page 437 box characters", 1, "\xC9\xCD\xBB\r\n\xBA\xDB\xBA", "╔═╗|║█║"},
        {"a tab goes to the next multiple of eight columns", 1, "AB\tC", "AB C"},
    };
    for (const Case& c : cases) {
        const std::vector<PrintedPage> pages =
            renderPrintJob(c.bytes, codesOf(c.entry), LETTER_PAPER);
        ASSERT_EQ(pages.size(), 1u) << c.name;
        std::string joined;
        // Lines are joined with a bar, so a case that covers two lines still fits in one string.
        for (const auto& [line, text] : linesOf(pages[0]))
            joined += (joined.empty() ? "" : "|") + text;
        EXPECT_EQ(joined, c.text) << c.name;
    }
}

TEST(PrintRender, StyleCodesOutsideTheControlSetStillTakeEffect) {
    struct Case {
        std::string name;
        int entry;
        std::string bytes;
        PrintStyle style;  // of the "X"
        double pitch;
    };
    // Wide print has no place in the style and shows only as a pitch of 5. The master select byte
    // A8 is 80 + 20 + 8 in hex: underline, wide and bold. The last case switches on bold,
    // underline, condensed and wide before initialising, and none of them may reach the X.
    const std::vector<Case> cases = {
        {"ESC/P master select: bold, wide, underline", 1, "\033!\xA8X", {true, true, false}, 5},
        {"ESC/P double strike prints bold", 1, "\033GX", {.bold = true}, 10},
        {"ESC/P elite", 1, "\033MX", {}, 12},
        {"PCL stroke weight and underline", 27, "\033(s3B\033&dDX", {true, true, false}, 10},
        {"PCL pitch", 27, "\033(s12HX", {}, 12},
        {"the printer's initialise sequence ends every style",
         1,
         "\033E\033-1\017\016\033@X",
         {},
         10},
    };
    for (const Case& c : cases) {
        const std::vector<PrintedPage> pages =
            renderPrintJob(c.bytes, codesOf(c.entry), LETTER_PAPER);
        const std::vector<PrintedRun> runs = runsWith(pages.at(0), "X");
        ASSERT_EQ(runs.size(), 1u) << c.name;
        EXPECT_EQ(runs[0].style, c.style) << c.name;
        // The laser's form is squeezed even on Letter, so the scale has to come from the printer
        // as well as the paper.
        const double widthScale = pageGeometryOf(LETTER_PAPER, codesOf(c.entry)).widthScale;
        EXPECT_NEAR(runs[0].advance, 72.0 / c.pitch * widthScale, 1e-9) << c.name;
    }
}

TEST(PrintRender, PrintingOverTheSamePlaceForeverKeepsThePageBounded) {
    std::string job;
    // A bare CR returns to the start of the line without moving the paper, so all 600,000
    // characters fall on the same two places.
    for (int i = 0; i < 300000; ++i) job += "AB\r";
    const std::vector<PrintedPage> pages = renderPrintJob(job, codesOf(1), LETTER_PAPER);
    ASSERT_EQ(pages.size(), 1u);
    std::size_t characters = 0;
    for (const PrintedRun& r : pages[0].runs) {
        characters += r.text.size();
        // Whatever the limit drops, it drops whole: each run that is kept still reads AB.
        ASSERT_EQ(r.text, U"AB");
    }
    EXPECT_LE(characters, 100000u);
}

TEST(PrintRender, BinaryNoiseNeverPrintsAControlCharacter) {
    // The fixed seed repeats the same noise on every run of a build, so a failure can be
    // reproduced.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    // Several control sets are tried, because the same bytes form different commands for different
    // printers.
    for (const int entry : {1, 12, 13, 15, 26, 27}) {
        std::string noise(200000, '\0');
        for (char& c : noise) c = static_cast<char>(byte(random));
        const std::vector<PrintedPage> pages = renderPrintJob(noise, codesOf(entry), A4_PAPER);
        // Counts every form feed byte, even one that a command swallows, so this is an upper limit
        // on the sheets ejected.
        const std::size_t feeds =
            static_cast<std::size_t>(std::count(noise.begin(), noise.end(), '\f'));
        // Besides the form feeds, a sheet ends only when it is full. That takes at least 66 line
        // ends of one byte or more, so 200,000 bytes allow at most 3,030 further pages.
        EXPECT_LE(pages.size(), feeds + 1 + noise.size() / 66) << entry;
        for (const PrintedPage& p : pages)
            for (const PrintedRun& r : p.runs) {
                EXPECT_LE(r.x + r.advance * static_cast<double>(r.text.size()),
                          A4_PAPER.width - MARGIN + 1e-6);
                // Code page 437 has pictures for the codes 1 to 31, so a control byte printed by
                // mistake would appear as one of those symbols. The comparison is therefore with
                // the converted characters and not with the raw byte values.
                for (char32_t ch : r.text)
                    for (int control = 1; control < 32; ++control)
                        ASSERT_NE(ch, cp437ToUnicode(static_cast<std::uint8_t>(control)))
                            << "printer " << entry;
            }
    }
}

}  // namespace
}  // namespace svnx
