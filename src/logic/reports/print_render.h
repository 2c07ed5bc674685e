// Lays a print job out on paper the way the printer it was sent to would: the job's bytes, read
// with the control sequences of the printer chosen for it, become pages of positioned text.
// Line ends, form feeds, the pitches, bold, underline and letter quality are understood; the
// printer's other codes are skipped, never printed as text. A page holds 66 lines and stands
// inside a printable area a quarter of an inch in from every edge of the paper; where the
// area is smaller than the printer's form (66 lines at 6 lines per inch, 80 pica or 136
// condensed columns), the line pitch and the character widths shrink to fit it. A line is cut
// at the right edge of the printable area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/setup_record.h"

namespace svnx {

// A sheet of paper, in points (1/72 inch).
struct PaperSize {
    double width = 0;
    double height = 0;
    bool operator==(const PaperSize&) const = default;
};
inline constexpr PaperSize LETTER_PAPER{612.0, 792.0};
inline constexpr PaperSize A4_PAPER{595.28, 841.89};

inline constexpr int LINES_PER_PAGE = 66;
inline constexpr int CONDENSED_COLUMNS = 136;     // the widest line a page holds, condensed
inline constexpr double LINE_HEIGHT = 12.0;       // points: 6 lines per inch
inline constexpr double PRINTABLE_MARGIN = 18.0;  // points: a quarter inch, on every side
inline constexpr double PICA_PITCH = 10.0;        // characters per inch
inline constexpr double ELITE_PITCH = 12.0;
inline constexpr double CONDENSED_PITCH = 120.0 / 7.0;  // a dot-matrix printer's 17.1
inline constexpr double LASER_CONDENSED_PITCH = 16.66;  // the laser printers' line-printer pitch

struct PrintStyle {
    bool bold = false;
    bool underline = false;
    bool letterQuality = false;
    bool operator==(const PrintStyle&) const = default;
};

// Characters printed side by side in one pitch and one style.
struct PrintedRun {
    int line = 0;        // 0..65 from the top of the page
    double x = 0;        // left edge of the first character, points from the paper's left edge
    double top = 0;      // top of the line, points from the paper's top edge
    double height = 0;   // the line pitch in points
    double advance = 0;  // the width of one character in points (72 / characters per inch,
                         // times the page's width scale)
    PrintStyle style;
    std::u32string text;  // the glyphs of the code page 437 characters
};

struct PrintedPage {
    std::vector<PrintedRun> runs;  // in the order they were printed
};

// The pages of a print job. Every form feed ends a page, an empty one included, and so does
// running past the 66th line; the text after the last form feed makes a last page when
// anything of it prints. A job that prints nothing still gives one empty page.
std::vector<PrintedPage> renderPrintJob(std::string_view bytes, const PrinterControlSet& codes,
                                        PaperSize paper);

// True when the stream leaves the sheet in the printer printed on or moved (no form feed
// after its last line): a job sent after it would go on on that sheet.
bool leavesSheetStarted(std::string_view bytes, const PrinterControlSet& codes);

// Where a page of a printer stands on the paper, in points. The form is 66 lines of
// LINE_HEIGHT and as wide as the wider of 80 pica and 136 condensed columns; it is scaled down
// (height and width each on their own) until it fits inside PRINTABLE_MARGIN on every side,
// and stands in the middle of the paper.
struct PageGeometry {
    double left = 0;        // the first column
    double top = 0;         // the top of the first line
    double right = 0;       // the right edge of the printable area: no character goes past it
    double lineHeight = 0;  // the line pitch
    double widthScale = 1;  // character widths, as a share of their pitch's own
};
PageGeometry pageGeometryOf(PaperSize paper, const PrinterControlSet& codes);

}  // namespace svnx
