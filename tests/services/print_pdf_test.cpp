/*
 * Turns printer jobs into PDF with printJobPdf and reads the result back with pdfLayout, so the
 * checks work on pages, text items, positions and bold marks instead of raw bytes. layoutOf is the
 * shared way in: a job, a set of control codes and a paper go in, page layouts come out. Where a
 * job contains control codes, they come from the same set that is handed to layoutOf. The tests
 * cover the printers' test page, page breaks with paper sizes, and the margins of a full condensed
 * page.
 */
#include "services/print_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "support/pdf_layout.h"
#include "support/printer_codes.h"

namespace svnx {
namespace {

using namespace svnx::testing;

using test_support::codesOf;

std::vector<PdfPageLayout> layoutOf(std::string_view job, const PrinterControlSet& codes,
                                    PaperKind paper) {
    const std::optional<std::string> pdf = printJobPdf(job, codes, paper);
    EXPECT_TRUE(pdf.has_value());
    // A missing PDF is already recorded as a failure. The empty list then makes the caller's
    // ASSERT on the page count stop the test before a page is indexed.
    if (!pdf) return {};
    EXPECT_TRUE(pdf->starts_with("%PDF-"));
    return pdfLayout(*pdf);
}

TEST(PrintPdf, TheTestPageOfEveryPrinterReadsBackWithItsBoldText) {
    std::vector<PrinterControlSet> seen;
    for (int entry = 1; entry <= FIXED_PRINTERS; ++entry) {
        const PrinterControlSet codes = codesOf(entry);
        // Entries with equal control codes are run once, under the name of the first of them.
        if (std::find(seen.begin(), seen.end(), codes) != seen.end()) continue;
        seen.push_back(codes);
        // Entries count from 1, the table's indexes from 0.
        const std::string name(PRINTER_TABLE[static_cast<std::size_t>(entry - 1)].name);
        SCOPED_TRACE("printer " + std::to_string(entry) + " " + name);
        const bool laser = isLaserPrinter(codes);
        // An empty control string stands for a feature the printer lacks; its test page then shows
        // the bracketed text in place of the sample.
        const auto sampleOr = [](const std::string& on, std::string sample, std::string missing) {
            return on.empty() ? missing : sample;
        };
        const std::vector<std::string> expected = {
            name + " - this is draft Pica (10 cpi).",
            sampleOr(codes.boldOn, "This is bold draft.", "(Bold is not available)"),
            sampleOr(codes.underlineOn, "This is underlined print.",
                     "(Underline is not available)"),
            sampleOr(codes.letterQualityOn, "This is Near Letter Quality print.",
                     "(NLQ is not available)"),
            sampleOr(codes.wideOn, "This is wide print (5 cpi).",
                     "(Wide print is not available with this printer)"),
            std::string("This is condensed print (") + (laser ? "16.6" : "17") + " cpi).",
            "The above lines should be single-spaced.",
        };

        const std::vector<PdfPageLayout> pages =
            layoutOf(printerTestPage(name, codes), codes, PaperKind::Letter);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width, 612, 1);
        EXPECT_NEAR(pages[0].height, 792, 1);
        EXPECT_EQ(pageLines(pages[0]), expected);
        // Only the bold sample may be bold. Bold that runs on into a later line, or appears for a
        // printer without boldOn, fails here.
        for (const PdfTextItem& t : pages[0].texts)
            EXPECT_EQ(t.bold, !codes.boldOn.empty() && t.text == "This is bold draft.") << t.text;
    }
}

TEST(PrintPdf, OnePagePerSheetOnThePaperOfTheLocale) {
    const std::vector<PdfPageLayout> pages =
        layoutOf("first\r\n\fsecond\r\n\f\fthird", codesOf(1), PaperKind::A4);
    // Each form feed ends a sheet: the two in a row leave the third page empty, and "third" gets a
    // page although no form feed follows it.
    ASSERT_EQ(pages.size(), 4u);
    const std::vector<std::vector<std::string>> expected = {{"first"}, {"second"}, {}, {"third"}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pageLines(pages[i]), expected[i]) << "page " << i + 1;
        // A4 in points of 1/72 inch: 210 mm / 25.4 * 72 = 595.3 and 297 mm gives 841.9.
        EXPECT_NEAR(pages[i].width, 595, 1);
        EXPECT_NEAR(pages[i].height, 842, 1);
    }
}

// A full page of 66 condensed lines of 136 characters stays on one sheet, every line whole and
// a fifth of an inch or more away from every edge, so that a printer that cannot reach the edge
// of the paper still prints all of it.
TEST(PrintPdf, AFullCondensedPageStaysInsideThePrintableArea) {
    std::vector<std::string> lines;
    for (int i = 0; i < 66; ++i) {
        std::string line = std::to_string(i + 1) + " ";
        while (line.size() < 136) line += "Student" + std::to_string(line.size() % 10) + " ";
        // Whole words are added, so the line may run past 136 and is cut back. The X then gives it
        // a visible end, so a lost last column shows even where the cut falls on a blank.
        line.resize(136);
        line.back() = 'X';
        lines.push_back(line);
    }
    // A fifth of an inch is 14.4 points, the unit of the page layout.
    const double minimum = 0.2 * 72;
    for (const int entry : {1, 27})
        for (const PaperKind paper : {PaperKind::Letter, PaperKind::A4}) {
            SCOPED_TRACE("printer " + std::to_string(entry) +
                         (paper == PaperKind::A4 ? " on A4" : " on Letter"));
            const PrinterControlSet codes = codesOf(entry);
            std::string job = codes.initialise + codes.condensedOn;
            for (const std::string& line : lines) job += line + "\r\n";
            const std::vector<PdfPageLayout> pages =
                layoutOf(job + codes.condensedOff + "\f", codes, paper);
            ASSERT_EQ(pages.size(), 1u);
            EXPECT_EQ(pageLines(pages[0]), lines);
            for (const PdfTextItem& t : pages[0].texts) {
                EXPECT_GE(t.left, minimum) << t.text;
                EXPECT_GE(t.top, minimum) << t.text;
                EXPECT_LE(t.left + t.width, pages[0].width - minimum) << t.text;
                EXPECT_LE(t.top + t.height, pages[0].height - minimum) << t.text;
            }
        }
}

}  // namespace
}  // namespace svnx
