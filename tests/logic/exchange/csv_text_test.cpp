/*
 * Checks how CSV text becomes rows of fields and how rows become CSV text. readCsv gives back the
 * separator it found, the rows and a list of problems, and the tables here compare these in full.
 * The last test feeds writeCsv's output to readCsv, so both must agree on quoting and line ends.
 */
#include "logic/exchange/csv_text.h"

#include <gtest/gtest.h>

#include "random_class.h"

namespace svnx {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CsvText, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        std::string_view name;
        std::string_view text;
        char separator;
        Rows rows;
    };
    // A line end after the last row adds no row, while a blank line between rows counts as one. In
    // the semicolon case the commas in "Doe, Jo" and 7,5 must not be taken for separators.
    const Case cases[] = {
        {"LF", "a,b\n1,2\n", ',', {{"a", "b"}, {"1", "2"}}},
        {"CR LF, no last line end", "a,b\r\n1,2", ',', {{"a", "b"}, {"1", "2"}}},
        {"CR alone", "a,b\r1,2\r", ',', {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark", "\xEF\xBB\xBFName,x\r\n", ',', {{"Name", "x"}}},
        {"semicolons",
         "Name;Quiz\r\n\"Doe, Jo\";7,5\r\n",
         ';',
         {{"Name", "Quiz"}, {"Doe, Jo", "7,5"}}},
        {"quoted comma, quote and line break",
         "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
         ',',
         {{"a,b", "say \"hi\"", "two\r\nlines"}}},
        {"empty fields", ",,\n", ',', {{"", "", ""}}},
        {"a last empty field", "a,\n", ',', {{"a", ""}}},
        {"a blank line is a row of one empty field", "a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
        {"UTF-8 text", "Zoë,Ñ\n", ',', {{"Zoë", "Ñ"}}},
    };
    for (const Case& c : cases) {
        const CsvReadResult read = readCsv(c.text);
        EXPECT_TRUE(read.problems.empty()) << c.name;
        EXPECT_EQ(read.document.separator, c.separator) << c.name;
        EXPECT_EQ(read.document.rows, c.rows) << c.name;
    }
}

TEST(CsvText, FaultsAreFoundByRowAndColumn) {
    struct Case {
        std::string_view text;
        std::vector<ExchangeProblem> problems;
    };
    // Rows and columns count from 1, and a column is a field, not a character. An unclosed quote
    // is reported where its field begins, at 2, 2, although the text runs on to a third line.
    const Case cases[] = {
        {"a,b\n1,\"open\n2,3\n", {{2, 2, "the quoted field that begins here is never closed"}}},
        {"a,b\n1,\"x\"y\n", {{2, 2, "text after the closing quote of a quoted field"}}},
        {"a,b\nO\"Neil,2\n",
         {{2, 1,
           "a quote inside a field that does not begin with one (a field holding quotes must "
           "be quoted, its quotes doubled)"}}},
        {"a,b\nJos\xE9,2\nx,\xFF\n",
         {{2, 1, "byte 0xE9 is not UTF-8 text (save the file as CSV UTF-8)"},
          {3, 2, "byte 0xFF is not UTF-8 text (save the file as CSV UTF-8)"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(readCsv(c.text).problems, c.problems) << c.text;
    // One byte over the limit is enough; the place 0, 0 fits a problem of the whole file.
    EXPECT_EQ(readCsv(std::string(MAX_CSV_BYTES + 1, 'a')).problems,
              (std::vector<ExchangeProblem>{{0, 0, "the file is larger than 8 MB"}}));
}

TEST(CsvText, WrittenRowsReadBackAsTheyWere) {
    const Rows rows = {{"Name", "Homeroom", "Q1"},
                       {"Doe, Jane", "say \"hi\"", "7.5"},
                       {"two\nlines", "", "EX"},
                       {"x\r\ny", "a;b", ""}};
    const std::string text = writeCsv(rows);
    // The header takes 16 characters and its CR LF 2, so these 18 also show that no byte-order
    // mark is written first.
    EXPECT_EQ(text.substr(0, 18), "Name,Homeroom,Q1\r\n");
    const CsvReadResult read = readCsv(text);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(read.document.rows, rows);
}

}  // namespace
}  // namespace svnx
