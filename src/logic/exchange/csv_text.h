// Comma-separated text as spreadsheets and school systems write it: fields in double quotes
// may hold the separator, doubled quotes and line breaks; lines end in CR LF, LF or CR; a UTF-8
// byte-order mark at the start is skipped; the separator is "," or, where spreadsheets use the
// comma as decimal point, ";" (whichever of the two the first row holds more of outside quotes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/exchange/exchange_text.h"

namespace svnx {

// The most a CSV file may hold; larger files are refused before they are read.
inline constexpr std::size_t MAX_CSV_BYTES = 8u << 20;

struct CsvDocument {
    char separator = ',';
    std::vector<std::vector<std::string>> rows;  // row 1 is rows[0]
};

struct CsvReadResult {
    CsvDocument document;
    std::vector<ExchangeProblem> problems;  // every fault found; the rows are unusable if any
};

// Reads the whole text. Problems: bytes that are not UTF-8 (by row and column), a quote inside
// a field that does not begin with one, text after a closing quote, a quoted field that is
// never closed, a file larger than MAX_CSV_BYTES. Each field's text is the UTF-8 it holds.
CsvReadResult readCsv(std::string_view bytes);

// Rows as CSV text: UTF-8 without a byte-order mark, CR LF after every row, a field quoted
// when it holds a comma, a quote, a CR or an LF (its quotes doubled).
std::string writeCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace svnx
