// The printers the program knows: 28 named printers and two generic alternates, each with its
// twelve control sequences, plus up to two printers defined in the alternate printer file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/setup_record.h"

namespace svnx {

inline constexpr int FIXED_PRINTERS = 30;
inline constexpr int ALTERNATE_A = 31;
inline constexpr int ALTERNATE_B = 32;

// The control sequences in setup-file order: initialise, wide on/off, condensed on/off, letter
// quality on/off, pica, bold on/off, underline on/off. An empty sequence: the printer lacks it.
using PrinterCodes = std::array<std::string_view, 12>;

struct PrinterEntry {
    std::string_view name;
    PrinterCodes codes;
};

// Entries 1..30, in list order (index 0 is entry 1).
extern const std::array<PrinterEntry, FIXED_PRINTERS> PRINTER_TABLE;

// A printer defined in the alternate printer file.
struct AlternatePrinter {
    std::string name;
    PrinterControlSet codes;
    bool operator==(const AlternatePrinter&) const = default;
};

// Alternate B exists only when A does.
struct AlternatePrinters {
    std::optional<AlternatePrinter> a;
    std::optional<AlternatePrinter> b;
    bool operator==(const AlternatePrinters&) const = default;
};

// Copies the sequences of entry 1..32 into `codes`; 31 and 32 are the alternates A and B.
// An entry that does not exist leaves `codes` unchanged and gives false.
bool applyPrinterTable(PrinterControlSet& codes, int entry, const AlternatePrinters& alternates);

// The names of the printer list: the 30 fixed ones, then A and B when they exist.
std::vector<std::string> printerListNames(const AlternatePrinters& alternates);

// A laser printer is one whose initialise sequence selects pitch 10 the PCL way.
bool isLaserPrinter(const PrinterControlSet& codes);

}  // namespace svnx
