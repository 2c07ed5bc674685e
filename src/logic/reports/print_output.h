// What the program sends to a printer, as bytes: the alternate printer file it reads, the
// printer test page, the screen image and the refusal rules for a print file name. Lines end
// in CR LF; a page ends with a form feed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "logic/classfile/setup_record.h"
#include "logic/reports/printer_table.h"

namespace svnx {

inline constexpr std::string_view LINE_END = "\r\n";
inline constexpr char FORM_FEED = '\x0C';
inline constexpr std::string_view ALTERNATE_PRINTER_FILE = "ALTPRINT.SVN";
inline constexpr std::string_view SCREEN_DESTINATION = "SCRN:";
inline constexpr std::size_t MAX_DESTINATION = 46;

// What a print job prints; the numbers are those the print channel keeps. Failed marks a
// cancelled or failed step for one reader, who sets it back to Report. LeaveClass is the report
// menu's word to the Edit screens that the teacher chose to leave the class.
enum class PrintMode : int { Report = 0, Screen = 1, Notes = 2, LeaveClass = 254, Failed = 255 };

// The alternate printer file: two blocks of 14 lines (name, seven codes, an unused line, five
// codes), each line a 4-character label and the value from column 5. A line is read into an
// 82-character buffer: its value ends at the first CR, and a line longer than 80 characters
// loses the rest (the lines after it keep their places). Other bytes, NUL included, are kept
// as they are. Fewer than 14 lines: no alternate; fewer than 28: only A. An empty name: that
// alternate does not exist (and B is never offered without A).
AlternatePrinters parseAlternatePrinterFile(std::string_view bytes);

// The printer test page of a printer, from its initialise sequence to the closing form feed.
std::string printerTestPage(std::string_view printerName, const PrinterControlSet& codes);

// The 80 x 50 screen (characters only, row by row) as printed text: 50 lines of 80 characters
// ending in CR LF. With boxCharsHigh false, box characters and the two arrows are sent as plain
// characters; the clock cells of row 1 print as the top border either way.
std::string screenImageText(std::span<const std::uint8_t> characters, bool boxCharsHigh);

// The "To A File" name rules: the destination for a typed name (already upper case), or nothing
// when the name is refused.
std::optional<std::string> printFileDestination(std::string_view name, PrintMode mode);

}  // namespace svnx
