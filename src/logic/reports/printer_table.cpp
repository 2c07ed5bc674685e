/*
 * Holds the control sequences of the known printers and turns a printer number into a working
 * control set. The sets are positional: start, wide on and off, condensed on and off, letter
 * quality on and off, pica, bold on and off, underline on and off, which is also the order in
 * which the renderer gives out its roles. Table rows pair a display name with a set, so several
 * printers can share one. applyPrinterTable copies the chosen row, or an alternate read from the
 * file, into the caller's set; printerListNames gives the names to choose from. isLaserPrinter
 * then works from the copied codes alone, not from the number.
 */
#include "logic/reports/printer_table.h"

#include "logic/classfile/setup_file_format.h"

namespace svnx {

using namespace std::string_view_literals;

namespace {

// Control sets shared by several entries. Octal escapes keep each byte exact: "\033" is ESC.
constexpr PrinterCodes EPSON = {"\033@\033P"sv, "\016"sv,   "\024\033P"sv, "\017"sv,
                                "\022\033P"sv,  "\033x1"sv, "\033x0"sv,    "\033P"sv,
                                "\033E"sv,      "\033F"sv,  "\033-1"sv,    "\033-0"sv};
// The byte 1 after ESC P is part of the code. The renderer's own ESC P takes no parameter byte, so
// the three bytes are read as one only because the set's strings are matched first.
constexpr PrinterCodes PANASONIC_1090 = {
    "\033@\033P\001"sv, "\016"sv,  "\024\033P\001"sv, "\017"sv,   "\022\033P\001"sv, ""sv, ""sv,
    "\033P\001"sv,      "\033E"sv, "\033F"sv,         "\033-1"sv, "\033-0"sv};
constexpr PrinterCodes PANASONIC_1092 = {"\033@\033P"sv, "\016"sv,  "\024\033P"sv, "\017"sv,
                                         "\022\033P"sv,  "\033n"sv, "\033P"sv,     "\033P"sv,
                                         "\033E"sv,      "\033F"sv, "\033-1"sv,    "\033-0"sv};
constexpr PrinterCodes PANASONIC_1124 = {
    "\033@\033P"sv, "\016"sv,  "\024\033P"sv, "\017"sv,  "\022\033P"sv, "\033x1\033k2"sv,
    "\033x0"sv,     "\033P"sv, "\033E"sv,     "\033F"sv, "\033-1"sv,    "\033-0"sv};
// Underline off ends in a NUL, and the sv suffix keeps it: the view is three bytes long. Made from
// a plain character pointer it would stop at ESC and the minus sign.
constexpr PrinterCodes STAR_GEMINI = {
    "\033@\033B\001"sv, "\016"sv,  "\024\033B\001"sv, "\017"sv,      "\022\033B\001"sv, ""sv, ""sv,
    "\033B\001"sv,      "\033E"sv, "\033F"sv,         "\033-\001"sv, "\033-\000"sv};
// ESC ! is bold on here, while the renderer's general ESC/P rules read it as a master select that
// swallows the next byte. Condensed off is the pica code twice, so the longer string has to be
// tried first.
constexpr PrinterCodes CITOH = {"\033c\033N"sv, "\016"sv,   "\022\033N"sv, "\033Q"sv,
                                "\033N\033N"sv, ""sv,       ""sv,          "\033N"sv,
                                "\033!"sv,      "\033\""sv, "\033X"sv,     "\033Y"sv};
constexpr PrinterCodes TOSHIBA = {"\033\032I"sv, "\033!"sv,     "\033\""sv,   "\033["sv,
                                  "\033]"sv,     "\033*\001"sv, "\033\000"sv, ""sv,
                                  ""sv,          ""sv,          "\033I"sv,    "\033J"sv};
// An octal escape takes at most three digits, so "\0331" is ESC and the character 1. Byte 036
// alone is wide off, condensed off and pica at once, and it also begins wide on, which is why the
// renderer tries longer sequences first.
constexpr PrinterCodes OKIDATA = {"\033c\036"sv, "\036\037"sv, "\036"sv,  "\035"sv,
                                  "\036"sv,      "\0331"sv,    "\0330"sv, "\036"sv,
                                  "\033H"sv,     "\033J"sv,    "\033C"sv, "\033D"sv};
// Wide off and condensed off both start with byte 017, which by itself turns condensed on in the
// renderer. Only the whole string, matched before single bytes, has the right meaning.
constexpr PrinterCodes OKIMATE = {"\033c"sv,     "\016"sv,  "\017\033N"sv, "\033Q"sv,
                                  "\017\033N"sv, "\033m"sv, "\033M"sv,     "\033N"sv,
                                  ""sv,          ""sv,      "\033X"sv,     "\033Y"sv};
constexpr PrinterCodes MANNESMANN = {"\033@\033P"sv, "\033W1"sv, "\033W0\033P"sv, "\033[7w"sv,
                                     "\033P"sv,      "\033G"sv,  "\033H"sv,       "\033P"sv,
                                     "\033E"sv,      "\033F"sv,  "\033-1"sv,      "\033-0"sv};
constexpr PrinterCodes BROTHER = {"\033@\033P\0332"sv, "\016"sv,   "\024\033P"sv, "\017"sv,
                                  "\022\033P"sv,       "\033x1"sv, "\033x0"sv,    "\033P"sv,
                                  "\033E"sv,           "\033F"sv,  "\033-1"sv,    "\033-0"sv};
constexpr PrinterCodes DIABLO = {
    "\033\032I\033P"sv, "\016"sv,  "\024\033P"sv, "\017"sv,  "\022\033P"sv, "\024\024\033p3"sv,
    "\024\024\033p4"sv, "\033P"sv, "\033E"sv,     "\033F"sv, "\033-1"sv,    "\033-0"sv};
constexpr PrinterCodes GENICOM = {"\033\032I\022"sv, "\016"sv,   "\024"sv,   "\017"sv,
                                  "\022"sv,          "\033l3"sv, "\033l1"sv, "\022"sv,
                                  "\033G"sv,         "\033H"sv,  "\033-1"sv, "\033-0"sv};
constexpr PrinterCodes CENTRONICS = {"\033@\033P"sv, "\016"sv,  "\024\033P"sv, "\017"sv,
                                     "\022\033P"sv,  "\033("sv, "\033P"sv,     "\033P"sv,
                                     "\033E"sv,      "\033F"sv, "\033-1"sv,    "\033-0"sv};
// The start sequence has no reset command of its own; it ends with this set's codes for letter
// quality off, bold off and underline off. A change to one of those belongs in both places.
constexpr PrinterCodes PROPRINTER = {"\024\022\024\024\022\033I0\033F\033-0"sv,
                                     "\016"sv,
                                     "\024\024\022"sv,
                                     "\017"sv,
                                     "\022\024\022"sv,
                                     "\033I2"sv,
                                     "\033I0"sv,
                                     "\024\022"sv,
                                     "\033E"sv,
                                     "\033F"sv,
                                     "\033-1"sv,
                                     "\033-0"sv};
// PCL: reset, portrait, (paper source 1,) top margin 0, pitch 10, perforation skip off,
// typeface 3, vertical motion index 7.4, height 12 points.
constexpr PrinterCodes LASERJET = {
    "\033E\033&l0O\033&l1H\033&l0E\033(s10H\033&l0L\033(s3T\033&l7.4C\033(s12V"sv,
    ""sv,
    "\033(s10H"sv,
    "\033(s16H"sv,
    "\033(s10H"sv,
    ""sv,
    ""sv,
    "\033(s10H"sv,
    "\033(s3B"sv,
    "\033(s0B"sv,
    "\033&dD"sv,
    "\033&d@"sv};
// Unlike the laser set above, this one has a wide code, pitch 5, and selects no paper source. Half
// of pica's 10 is also what the renderer works out for wide: 72 / 5 = 14.4 points a character
// before scaling.
constexpr PrinterCodes DESKJET = {
    "\033E\033&l0O\033&l0E\033(s10H\033&l0L\033(s3T\033&l7.4C\033(s12V"sv,
    "\033(s5H"sv,
    "\033(s10H"sv,
    "\033(s16H"sv,
    "\033(s10H"sv,
    ""sv,
    ""sv,
    "\033(s10H"sv,
    "\033(s3B"sv,
    "\033(s0B"sv,
    "\033&dD"sv,
    "\033&d@"sv};
// A fixed row of the table, not the alternate read from the file. Empty strings mean there is no
// code for that style, and the renderer skips them when it collects sequences.
constexpr PrinterCodes ALTERNATE_1 = {"\033@\033P"sv, "\016"sv, "\024\033P"sv, "\017"sv,
                                      "\022\033P"sv,  ""sv,     ""sv,          "\033P"sv,
                                      ""sv,           ""sv,     "\033-1"sv,    "\033-0"sv};
constexpr PrinterCodes ALTERNATE_2 = {"\033c\033N"sv, "\016"sv, "\017\033N"sv, "\033Q"sv,
                                      "\033N\033N"sv, ""sv,     ""sv,          "\033N"sv,
                                      ""sv,           ""sv,     "\033X"sv,     "\033Y"sv};

// Looked for without its leading ESC. Both PCL sets carry it in their start sequence, so editing
// the pitch there would change how their jobs are read.
constexpr std::string_view LASER_MARK = "(s10H";

}  // namespace

// The order is the numbering: entry n is row n - 1, so 27 picks index 26. Moving or inserting a
// row changes what the numbers after it select.
const std::array<PrinterEntry, FIXED_PRINTERS> PRINTER_TABLE = {{
    {"Epson FX-85", EPSON},
    {"Epson RX-80", EPSON},
    {"Panasonic KX-P1090", PANASONIC_1090},
    {"Panasonic KX-P1092", PANASONIC_1092},
    {"Panasonic KX-P1124", PANASONIC_1124},
    {"Roland PR-1112", PANASONIC_1092},
    {"Roland PR-1550", PANASONIC_1092},
    {"Star Gemini 10X", STAR_GEMINI},
    {"Star NX-1000", EPSON},
    {"Star NB-15", EPSON},
    {"Citizen MSP-10", EPSON},
    {"C.Itoh 1550", CITOH},
    {"Toshiba P1340", TOSHIBA},
    {"Toshiba P351C", TOSHIBA},
    {"Okidata ML93", OKIDATA},
    {"Okimate 20 Color", OKIMATE},
    {"NEC Pinwriter", EPSON},
    {"M.Tally MT 290", MANNESMANN},
    {"Smith-Corona D-100", EPSON},
    {"Brother M-1109", BROTHER},
    {"Diablo 34LQ", DIABLO},
    {"Genicom 3310", GENICOM},
    {"Centronics H80-1", CENTRONICS},
    {"Seikosha SP-1000", CENTRONICS},
    {"Datasouth P.P.II", CENTRONICS},
    {"ProPrinter XL", PROPRINTER},
    {"HP LaserJet IID", LASERJET},
    {"HP DeskJet", DESKJET},
    {"Alternate 1", ALTERNATE_1},
    {"Alternate 2", ALTERNATE_2},
}};

// Returns false and leaves codes untouched when the entry is neither a fixed row nor an alternate
// that exists; 0 and negative numbers end there too.
bool applyPrinterTable(PrinterControlSet& codes, int entry, const AlternatePrinters& alternates) {
    if (entry >= 1 && entry <= FIXED_PRINTERS) {
        codes = printerCodesOf(PRINTER_TABLE[static_cast<std::size_t>(entry - 1)].codes);
        return true;
    }
    // Any entry other than ALTERNATE_A picks b for the moment; the next test rejects those that
    // are not ALTERNATE_B before the value is used.
    const std::optional<AlternatePrinter>& alternate =
        entry == ALTERNATE_A ? alternates.a : alternates.b;
    if ((entry != ALTERNATE_A && entry != ALTERNATE_B) || !alternate) return false;
    codes = alternate->codes;
    return true;
}

std::vector<std::string> printerListNames(const AlternatePrinters& alternates) {
    std::vector<std::string> names;
    for (const PrinterEntry& e : PRINTER_TABLE) names.emplace_back(e.name);
    if (alternates.a) {
        // B is listed only behind A. Without this nesting, a lone B would stand right after the
        // fixed rows, in the place A otherwise has.
        names.push_back(alternates.a->name);
        if (alternates.b) names.push_back(alternates.b->name);
    }
    return names;
}

// Goes by the start sequence, so an alternate from the file that sets pitch 10 this way counts as
// a laser printer too. The answer decides the condensed pitch (16.66 or about 17.1) and whether
// unknown ESC sequences are read as PCL or ESC/P.
bool isLaserPrinter(const PrinterControlSet& codes) {
    return codes.initialise.find(LASER_MARK) != std::string::npos;
}

}  // namespace svnx
