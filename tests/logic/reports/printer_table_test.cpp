/*
 * Checks the built-in printer table against a second copy of its bytes kept here as readable hex.
 * Rows group the entries that share one control set, and a parallel name list is indexed by entry
 * number. The first test proves that table and copy agree for all thirty entries, which lets the
 * page test print one entry per row. Expected pages are put together by a small independent
 * builder, and one page is also spelled out as a literal, so the builder itself has something to
 * answer to. The last test covers the numbers beyond the built-in entries, which reach the user's
 * alternate printers.
 */
#include "logic/reports/printer_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "logic/reports/print_output.h"

namespace svnx {
namespace {

// "1B 40 1B 50" as bytes; "-" is the empty sequence.
std::string hex(std::string_view text) {
    // Splitting on whitespace lets a long sequence run over several source literals, provided each
    // piece ends or starts with a space. "1B 40" becomes the two bytes ESC and '@', and "-" adds
    // nothing, so an absent control ends up as an empty string.
    std::string bytes;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word)
        if (word != "-") bytes += static_cast<char>(std::stoi(word, nullptr, 16));
    return bytes;
}

// The control sets as the printer table lists them, one row per distinct set, in field order
// init, wide on/off, condensed on/off, NLQ on/off, pica, bold on/off, underline on/off.
struct TableRow {
    // Entry numbers count from 1, as the user picks them, so each array lookup subtracts 1.
    std::vector<int> entries;
    std::array<std::string_view, 12> codes;
};
// An entry number must appear in some row for each printer from 1 to 30; the first test fails for
// a number left out. When one printer's bytes change, take its number out of the shared row and
// give it a row of its own, or the change is demanded of its neighbours too.
const std::vector<TableRow> ROWS = {
    {{1, 2, 9, 10, 11, 17, 19},
     {"1B 40 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "1B 78 31", "1B 78 30", "1B 50", "1B 45",
      "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{3},
     {"1B 40 1B 50 01", "0E", "14 1B 50 01", "0F", "12 1B 50 01", "-", "-", "1B 50 01", "1B 45",
      "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{4, 6, 7},
     {"1B 40 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "1B 6E", "1B 50", "1B 50", "1B 45",
      "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{5},
     {"1B 40 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "1B 78 31 1B 6B 32", "1B 78 30", "1B 50",
      "1B 45", "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{8},
     {"1B 40 1B 42 01", "0E", "14 1B 42 01", "0F", "12 1B 42 01", "-", "-", "1B 42 01", "1B 45",
      "1B 46", "1B 2D 01", "1B 2D 00"}},
    {{12},
     {"1B 63 1B 4E", "0E", "12 1B 4E", "1B 51", "1B 4E 1B 4E", "-", "-", "1B 4E", "1B 21", "1B 22",
      "1B 58", "1B 59"}},
    {{13, 14},
     {"1B 1A 49", "1B 21", "1B 22", "1B 5B", "1B 5D", "1B 2A 01", "1B 00", "-", "-", "-", "1B 49",
      "1B 4A"}},
    {{15},
     {"1B 63 1E", "1E 1F", "1E", "1D", "1E", "1B 31", "1B 30", "1E", "1B 48", "1B 4A", "1B 43",
      "1B 44"}},
    {{16},
     {"1B 63", "0E", "0F 1B 4E", "1B 51", "0F 1B 4E", "1B 6D", "1B 4D", "1B 4E", "-", "-", "1B 58",
      "1B 59"}},
    {{18},
     {"1B 40 1B 50", "1B 57 31", "1B 57 30 1B 50", "1B 5B 37 77", "1B 50", "1B 47", "1B 48",
      "1B 50", "1B 45", "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{20},
     {"1B 40 1B 50 1B 32", "0E", "14 1B 50", "0F", "12 1B 50", "1B 78 31", "1B 78 30", "1B 50",
      "1B 45", "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{21},
     {"1B 1A 49 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "14 14 1B 70 33", "14 14 1B 70 34",
      "1B 50", "1B 45", "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{22},
     {"1B 1A 49 12", "0E", "14", "0F", "12", "1B 6C 33", "1B 6C 31", "12", "1B 47", "1B 48",
      "1B 2D 31", "1B 2D 30"}},
    {{23, 24, 25},
     {"1B 40 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "1B 28", "1B 50", "1B 50", "1B 45",
      "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{26},
     {"14 12 14 14 12 1B 49 30 1B 46 1B 2D 30", "0E", "14 14 12", "0F", "12 14 12", "1B 49 32",
      "1B 49 30", "14 12", "1B 45", "1B 46", "1B 2D 31", "1B 2D 30"}},
    {{27},
     {"1B 45 1B 26 6C 30 4F 1B 26 6C 31 48 1B 26 6C 30 45 1B 28 73 31 30 48 1B 26 6C 30 4C 1B 28 "
      "73 33 54 1B 26 6C 37 2E 34 43 1B 28 73 31 32 56",
      "-", "1B 28 73 31 30 48", "1B 28 73 31 36 48", "1B 28 73 31 30 48", "-", "-",
      "1B 28 73 31 30 48", "1B 28 73 33 42", "1B 28 73 30 42", "1B 26 64 44", "1B 26 64 40"}},
    {{28},
     {"1B 45 1B 26 6C 30 4F 1B 26 6C 30 45 1B 28 73 31 30 48 1B 26 6C 30 4C 1B 28 73 33 54 1B 26 "
      "6C 37 2E 34 43 1B 28 73 31 32 56",
      "1B 28 73 35 48", "1B 28 73 31 30 48", "1B 28 73 31 36 48", "1B 28 73 31 30 48", "-", "-",
      "1B 28 73 31 30 48", "1B 28 73 33 42", "1B 28 73 30 42", "1B 26 64 44", "1B 26 64 40"}},
    {{29},
     {"1B 40 1B 50", "0E", "14 1B 50", "0F", "12 1B 50", "-", "-", "1B 50", "-", "-", "1B 2D 31",
      "1B 2D 30"}},
    {{30},
     {"1B 63 1B 4E", "0E", "0F 1B 4E", "1B 51", "1B 4E 1B 4E", "-", "-", "1B 4E", "-", "-", "1B 58",
      "1B 59"}},
};

// Order matters here: entry n is NAMES[n - 1], so entry 5 is "Panasonic KX-P1124". Inserting a
// name in the middle shifts all the later ones.
const std::array<std::string_view, 30> NAMES = {
    "Epson FX-85",        "Epson RX-80",    "Panasonic KX-P1090", "Panasonic KX-P1092",
    "Panasonic KX-P1124", "Roland PR-1112", "Roland PR-1550",     "Star Gemini 10X",
    "Star NX-1000",       "Star NB-15",     "Citizen MSP-10",     "C.Itoh 1550",
    "Toshiba P1340",      "Toshiba P351C",  "Okidata ML93",       "Okimate 20 Color",
    "NEC Pinwriter",      "M.Tally MT 290", "Smith-Corona D-100", "Brother M-1109",
    "Diablo 34LQ",        "Genicom 3310",   "Centronics H80-1",   "Seikosha SP-1000",
    "Datasouth P.P.II",   "ProPrinter XL",  "HP LaserJet IID",    "HP DeskJet",
    "Alternate 1",        "Alternate 2"};

// Decoded form of a row, with names in place of positions, so that the expected page does not
// depend on the control set type it is checked against.
struct Codes {
    std::string init, wideOn, wideOff, condOn, condOff, nlqOn, nlqOff, pica, boldOn, boldOff, ulOn,
        ulOff;
};
// The result is filled by position, so the order of the members in Codes must stay equal to the
// column order of the rows. Swapping two members would still compile, as they are all strings.
Codes codesOf(const TableRow& row) {
    return {hex(row.codes[0]), hex(row.codes[1]), hex(row.codes[2]),  hex(row.codes[3]),
            hex(row.codes[4]), hex(row.codes[5]), hex(row.codes[6]),  hex(row.codes[7]),
            hex(row.codes[8]), hex(row.codes[9]), hex(row.codes[10]), hex(row.codes[11])};
}

// The test page worked out line by line from the table's bytes.
std::string expectedTestPage(std::string_view name, const Codes& c) {
    const std::string m = "       ", e = "\r\n";
    // The init sequence goes out once, ahead of the first margin, and is not repeated on later
    // lines.
    std::string page = c.init;
    page += m + c.pica + c.boldOff + std::string(name) + " - this is draft Pica (10 cpi)." + e;
    // An empty "on" code means the printer lacks the feature, and a bracketed notice takes the
    // place of the sample. Entry 13 has "-" for bold on, so its page says that bold is not
    // available, with no control bytes on that line after the margin.
    page += m +
            (c.boldOn.empty() ? "(Bold is not available)"
                              : c.boldOn + "This is bold draft." + c.boldOff) +
            e;
    // Underline has no such fallback. Pica is sent again after it, as it is after the NLQ sample,
    // whereas the wide and condensed lines end with their own "off" code alone; for entry 1 that
    // code already carries the pica bytes (14 1B 50).
    page += m + c.ulOn + "This is underlined print." + c.ulOff + c.pica + e;
    page += m +
            (c.nlqOn.empty() ? "(NLQ is not available)"
                             : c.nlqOn + "This is Near Letter Quality print." + c.nlqOff + c.pica) +
            e;
    page += m +
            (c.wideOn.empty() ? "(Wide print is not available with this printer)"
                              : c.wideOn + "This is wide print (5 cpi)." + c.wideOff) +
            e;
    // The bytes 28 73 31 30 48 read "(s10H" as text. Among the rows they occur in the init of
    // entries 27 and 28, whose condensed print is announced as 16.6 cpi instead of 17.
    const bool laser = c.init.find("(s10H") != std::string::npos;
    page += m + c.condOn + "This is condensed print (" + (laser ? "16.6" : "17") + " cpi)." +
            c.condOff + e;
    page += m + "The above lines should be single-spaced." + e + "\x0C";
    return page;
}

TEST(PrinterTable, EveryEntryHasItsNameAndTheBytesOfItsRow) {
    // Stops the test at once on a size mismatch, because the loop below indexes the table by entry
    // number without a bounds check.
    ASSERT_EQ(PRINTER_TABLE.size(), NAMES.size());
    // Thirty-one slots let the entry number serve directly as the index; slot 0 stays unused.
    std::vector<bool> seen(31, false);
    for (const TableRow& row : ROWS) {
        for (int entry : row.entries) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            seen[static_cast<std::size_t>(entry)] = true;
            const PrinterEntry& e = PRINTER_TABLE[static_cast<std::size_t>(entry - 1)];
            EXPECT_EQ(e.name, NAMES[static_cast<std::size_t>(entry - 1)]);
            // Each field is compared separately, and the message counts from 1, so "field 9" is
            // bold on.
            for (std::size_t i = 0; i < 12; ++i)
                EXPECT_EQ(std::string(e.codes[i]), hex(row.codes[i])) << "field " << i + 1;
        }
    }
    for (int entry = 1; entry <= 30; ++entry) EXPECT_TRUE(seen[static_cast<std::size_t>(entry)]);
}

TEST(PrinterTable, TestPageOfEveryDistinctRow) {
    for (const TableRow& row : ROWS) {
        // The first entry stands for its whole row, since the other entries in it hold the same
        // bytes. The name printed on the page is still that of the chosen entry.
        const int entry = row.entries.front();
        SCOPED_TRACE("entry " + std::to_string(entry));
        PrinterControlSet codes;
        ASSERT_TRUE(applyPrinterTable(codes, entry, {}));
        const std::string name(NAMES[static_cast<std::size_t>(entry - 1)]);
        EXPECT_EQ(printerTestPage(name, codes), expectedTestPage(name, codesOf(row)));
    }
}

TEST(PrinterTable, TestPageOfTheDefaultPrinterWordForWord) {
    PrinterControlSet codes;
    applyPrinterTable(codes, 1, {});
    // Some literals are cut right after \x1b because a hex escape swallows every hex digit that
    // follows: "\x1bF" would be read as the single value 1BF, not as ESC and 'F'. 'P', '-' and 'x'
    // are not hex digits, so they can follow directly.
    EXPECT_EQ(printerTestPage("Epson FX-85", codes),
              "\x1b@\x1bP"
              "       \x1bP\x1b"
              "FEpson FX-85 - this is draft Pica (10 cpi).\r\n"
              "       \x1b"
              "EThis is bold draft.\x1b"
              "F\r\n"
              "       \x1b-1This is underlined print.\x1b-0\x1bP\r\n"
              "       \x1bx1This is Near Letter Quality print.\x1bx0\x1bP\r\n"
              "       \x0eThis is wide print (5 cpi).\x14\x1bP\r\n"
              "       \x0fThis is condensed print (17 cpi).\x12\x1bP\r\n"
              "       The above lines should be single-spaced.\r\n\x0c");
}

TEST(PrinterTable, AlternatesAndLaserPrinters) {
    AlternatePrinters alternates;
    // The first alternate is present and the second is left empty. Its control set has just an
    // init and, in ninth place, a bold-on code, so it differs from every built-in row.
    alternates.a = AlternatePrinter{"Mine", PrinterControlSet{"\x1b@", "", "", "", "", "", "", "",
                                                              "\x1b"
                                                              "E",
                                                              "", "", ""}};
    PrinterControlSet codes;
    // Loading entry 1 first gives the refused calls something to damage: had they cleared or
    // partly filled the set, the comparison with the saved copy would show it.
    applyPrinterTable(codes, 1, {});
    const PrinterControlSet epson = codes;
    // Entry 31 is alternate a and 32 is b, which is absent here; 33 and 0 lie outside the range on
    // either side.
    EXPECT_FALSE(applyPrinterTable(codes, 32, alternates)) << "B does not exist";
    EXPECT_FALSE(applyPrinterTable(codes, 33, alternates));
    EXPECT_FALSE(applyPrinterTable(codes, 0, alternates));
    EXPECT_EQ(codes, epson) << "a missing entry changes nothing";
    EXPECT_TRUE(applyPrinterTable(codes, 31, alternates));
    EXPECT_EQ(codes, alternates.a->codes);
    // Thirty built-in names plus the one alternate make 31; the absent b gets no placeholder.
    const std::vector<std::string> names = printerListNames(alternates);
    ASSERT_EQ(names.size(), 31u);
    EXPECT_EQ(names.back(), "Mine");

    for (int entry = 1; entry <= 30; ++entry) {
        // The same set is reused on each pass, so a laser answer must also go away again when
        // entry 29 follows 28.
        applyPrinterTable(codes, entry, {});
        EXPECT_EQ(isLaserPrinter(codes), entry == 27 || entry == 28) << entry;
    }
}

}  // namespace
}  // namespace svnx
