// What the report layout tests share: the codes of the two printers they print with, the
// shown text cut into pages and lines, and the top of a page as the shared page elements
// print it, worked out from the page's own words.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/setup_record.h"
#include "logic/reports/printer_table.h"

namespace svnx::test_support {

inline const std::string CRLF = "\r\n";
inline const std::string FF = "\x0c";

// The codes of one printer of the table.
struct PrintedCodes {
    const char* what;
    int entry;
    std::string wideOn, wideOff, condensedOn, condensedOff, nlqOn, pica, boldOn, boldOff,
        underlineOn, underlineOff;
};

inline const PrintedCodes DOT_MATRIX{"dot matrix (entry 1)",
                                     1,
                                     "\x0e",
                                     "\x14\x1bP",
                                     "\x0f",
                                     "\x12\x1bP",
                                     "\x1bx1",
                                     "\x1bP",
                                     "\x1b"
                                     "E",
                                     "\x1b"
                                     "F",
                                     "\x1b-1",
                                     "\x1b-0"};
inline const PrintedCodes LASER_JET{"laser (entry 27)", 27,          "",        "\x1b(s10H",
                                    "\x1b(s16H",        "\x1b(s10H", "",        "\x1b(s10H",
                                    "\x1b(s3B",         "\x1b(s0B",  "\x1b&dD", "\x1b&d@"};

inline SetupRecord setupWithPrinter(int entry) {
    SetupRecord setup;
    setup.teacherName = "J. Marsh";
    EXPECT_TRUE(applyPrinterTable(setup.printerCodes, entry, {}));
    return setup;
}

inline std::string blanksOf(std::size_t n) {
    return std::string(n, ' ');
}

// The school line, the teacher line and the title block as a page starts: `dateEnd` is the
// column the date ends at (65, or 73 on the blank forms), `nameCentre` the centring blanks of
// the report name (33, or 37 and 35 on the blank forms), `rule` the underlined rule's width.
struct PageTop {
    std::string margin = "        ";
    std::string school = "Hillcrest High";
    std::string date = "14-Dec-26";
    std::string heading = "BIO-11A";  // with ": " and the course on some reports
    std::string title = "FIRST TERM";
    std::string name;  // upper case
    std::size_t dateEnd = 65;
    std::size_t nameCentreWide = 33, nameCentreNarrow = 33;
    std::size_t rule = 65;
    bool titleLine = true;
    bool nlq = false;
};

inline std::string pageTop(const PrintedCodes& c, const PageTop& p) {
    const bool wide = !c.wideOn.empty();
    auto length = [&](const std::string& text) { return wide ? text.size() : text.size() / 2; };
    std::string top = p.margin + p.school + blanksOf(p.dateEnd - p.school.size() - p.date.size()) +
                      p.date + CRLF + p.margin + "Teacher: J. Marsh" + CRLF + p.margin + p.heading +
                      CRLF + CRLF;
    if (p.titleLine)
        top += c.wideOff + p.margin + blanksOf(33 - length(p.title)) + c.wideOn + c.boldOn +
               p.title + CRLF;
    top += c.wideOff + p.margin +
           blanksOf((wide ? p.nameCentreWide : p.nameCentreNarrow) - length(p.name)) + c.wideOn +
           c.boldOn + p.name + c.wideOff + c.boldOff + c.pica + CRLF;
    if (p.nlq) top += c.nlqOn;
    top += p.margin + c.underlineOn + blanksOf(p.rule) + c.underlineOff + CRLF + CRLF;
    return top;
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(CRLF, start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The pages as a screen shows them: the text between form feeds, as lines. The text after the
// last form feed (the next copy's top lines, or nothing) is not a page.
inline std::vector<std::vector<std::string>> pagesOf(const std::string& shown) {
    std::vector<std::vector<std::string>> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = shown.find('\x0c', start)) != std::string::npos; start = end + 1)
        pages.push_back(linesOf(shown.substr(start, end - start)));
    return pages;
}

// The lines of a page that start with the text.
inline int linesStartingWith(const std::vector<std::string>& page, std::string_view prefix) {
    int n = 0;
    for (const std::string& line : page)
        if (line.starts_with(prefix)) ++n;
    return n;
}

}  // namespace svnx::test_support
