// Reads a PDF document back with the poppler tools (pdftohtml, from poppler-utils): its pages,
// their size and the texts on them with their place, in points, and whether they are bold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace svnx::testing {

struct PdfTextItem {
    double left = 0, top = 0, width = 0, height = 0;
    bool bold = false;
    std::string text;  // UTF-8
};

struct PdfPageLayout {
    double width = 0, height = 0;
    std::vector<PdfTextItem> texts;  // from the top of the page down
};

// The pages of a PDF document; a document the tools cannot read fails the test that asked.
std::vector<PdfPageLayout> pdfLayout(std::string_view pdf);

// The lines of text of a page, each the texts of one line from left to right, joined by one
// blank where they stand apart; a run of blanks reads as one.
std::vector<std::string> pageLines(const PdfPageLayout& page);

}  // namespace svnx::testing
