/*
 * Turns PDF bytes into pages of positioned texts, and those pages into readable lines for tests to
 * compare. The bytes go through a temporary file to pdftohtml, whose XML is scanned line by line
 * with regular expressions instead of an XML parser. A page tag opens a new entry and the text
 * elements after it are added to that entry, so the order of the XML matters. Grouping texts into
 * lines is a separate step that works only from the stored positions.
 */
#include "support/pdf_layout.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace svnx::testing {
namespace {

std::string unescape(std::string text) {
    // The ampersand entity comes last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;",
    // not as "<".
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""}, {"&#34;", "\""},
        {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : entities)
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

// Gives 0 when the tag has no such attribute or its value is not a plain decimal number.
double attribute(const std::string& tag, const std::string& name) {
    const std::regex pattern(name + "=\"(-?[0-9.]+)\"");
    std::smatch m;
    return std::regex_search(tag, m, pattern) ? std::stod(m[1]) : 0.0;
}

}  // namespace

std::vector<PdfPageLayout> pdfLayout(std::string_view pdf) {
    // The process id keeps test processes running side by side from sharing a file name.
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("svnx-pdf-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(reinterpret_cast<std::uintptr_t>(&pdf)));
    const std::filesystem::path in = base.string() + ".pdf", out = base.string() + ".xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before pdftohtml reads it.
    std::ofstream(in, std::ios::binary) << pdf;
    const std::string command =
        "pdftohtml -q -xml -i -zoom 1 -noframes '" + in.string() + "' '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream xml(out);
    std::stringstream s;
    s << xml.rdbuf();
    std::filesystem::remove(in);
    std::filesystem::remove(out);
    // An EXPECT lets the function carry on and return whatever was parsed, possibly no pages, so
    // callers should check the page count before indexing.
    EXPECT_EQ(status, 0) << "pdftohtml (poppler-utils, installed by tools/install-deps) could "
                            "not read the document";

    std::vector<PdfPageLayout> pages;
    const std::regex page("<page [^>]*>"), text("<text ([^>]*)>(.*)</text>");
    std::string line;
    std::istringstream lines(s.str());
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({attribute(m[0], "width"), attribute(m[0], "height"), {}});
        } else if (std::regex_search(line, m, text) && !pages.empty()) {
            std::string content = m[2];
            // Must look before the next step strips the tags. One bold part marks the whole text
            // as bold.
            const bool bold = content.find("<b>") != std::string::npos;
            // Tags go before entities are decoded; otherwise a literal "<b>" in the document's
            // text, written as "&lt;b&gt;", would be removed too.
            content = std::regex_replace(content, std::regex("</?[a-z]+>"), "");
            const std::string tag = m[1];
            pages.back().texts.push_back({attribute(tag, "left"), attribute(tag, "top"),
                                          attribute(tag, "width"), attribute(tag, "height"), bold,
                                          unescape(content)});
        }
    }
    return pages;
}

std::vector<std::string> pageLines(const PdfPageLayout& page) {
    // Texts whose tops are within a few points stand on one line.
    std::vector<const PdfTextItem*> items;
    for (const PdfTextItem& t : page.texts) items.push_back(&t);
    std::stable_sort(items.begin(), items.end(),
                     [](const PdfTextItem* a, const PdfTextItem* b) { return a->top < b->top; });
    std::vector<std::vector<const PdfTextItem*>> rows;
    for (const PdfTextItem* t : items) {
        // Measured from the first text of the row, not the previous one, so a row cannot drift
        // downwards: tops of 100, 103 and 106 give one row with the first two and a new row for
        // 106.
        if (rows.empty() || t->top - rows.back().front()->top > 4) rows.emplace_back();
        rows.back().push_back(t);
    }
    std::vector<std::string> lines;
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const PdfTextItem* a, const PdfTextItem* b) {
            return a->left < b->left;
        });
        std::string text;
        for (const PdfTextItem* t : row) text += (text.empty() ? "" : " ") + t->text;
        lines.push_back(std::regex_replace(text, std::regex("  +"), " "));
    }
    return lines;
}

}  // namespace svnx::testing
