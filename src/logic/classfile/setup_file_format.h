// The setup file "SET_UPM.SVC": one value per line, CR LF after every line, numbers as decimal
// text. With n letter grades the file has lines 0..25+3n:
//   0 n, 1 default data directory, 2 default data drive (3 characters) and the cursor colour
//   digit, 3 "0", 4 printer port digit and printer name, 5..11 printer codes (initialise to
//   letter-quality off), 12 teacher's name, 13..17 printer codes (pica to underline off),
//   18 pass mark, 19..22 category abbreviations and titles, 23..22+3n symbol, lower and upper
//   bound of each grade, 23+3n modem port digit and dial letter, 24+3n trend period,
//   25+3n letter-grade entry point.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "logic/classfile/setup_record.h"

namespace svnx {

inline constexpr std::string_view SETUP_FILE_NAME = "SET_UPM.SVC";
// Every line is read through a 62-byte buffer: at most 60 characters and the line end.
inline constexpr std::size_t MAX_SETUP_LINE = 60;

// The control codes of the default printer, "Epson FX-85", in setup-file order.
inline constexpr std::string_view DEFAULT_PRINTER_NAME = "Epson FX-85";
inline constexpr std::array<std::string_view, 12> DEFAULT_PRINTER_CODES = {
    "\033@\033P", "\016",  "\024\033P", "\017",  "\022\033P", "\033x1",
    "\033x0",     "\033P", "\033E",     "\033F", "\033-1",    "\033-0"};

PrinterControlSet printerCodesOf(const std::array<std::string_view, 12>& codes);

// The settings of a teacher without a setup file. The default data location is the given
// directory ("C:\SVNX": the program directory, or the user directory on a network) and its
// drive ("C:\"); the cursor is black, or white on a monochrome display.
SetupRecord defaultSetup(bool monochrome, std::string_view dataDirectory);

// Before a save: a default data directory or drive whose second character is not ":" becomes
// "A:\".
void ensureDataLocationDrives(SetupRecord& setup);

// The whole file.
std::string encodeSetupFile(const SetupRecord& setup);

// Reads a setup file. A line ends at its line feed (or the end of the file) and its value is
// what stands before the first carriage return, cut to 60 characters; the rest of a longer
// line is skipped, so the lines after it keep their places.
//
// nullopt (unreadable: the caller keeps the file aside and creates the defaults) only when
// lines 0..22 are not all there. Otherwise a bad or out-of-range line costs only its own field,
// which takes its default:
// - a pass mark that is not a number from 0 to 100 gives 50;
// - letter grades that are not a table the format screen could make (a count other than
//   1..18, a missing or non-numeric line, a symbol not of 1 or 2 characters, bounds that do
//   not run from 100 down to 0 without gaps) give the default table; without a count that
//   fits the file, the three trailing lines cannot be found and take their defaults too;
// - the trailing lines fall back one by one: a missing modem line or a port other than 1..4
//   gives port 2, a dial letter other than T or P gives T; a missing or unreadable trend
//   period, or one outside 1..90, gives 3; a missing or unreadable entry point, or one outside
//   1..3, gives 2.
//
// Line 4 without a leading port digit 1..4 is all printer name, on port 1, cut to the 59
// characters that fit beside the digit written back before it. A cursor colour that
// is not a digit 0..7 gives 0; on a monochrome display the colour is always 7. A teacher's name
// is cut to its 26-character field; one that is empty or begins below the blank counts as empty
// and sets setupChanged.
std::optional<SetupRecord> decodeSetupFile(std::string_view text, bool monochrome);

}  // namespace svnx
