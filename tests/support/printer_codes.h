// The control codes of an entry of the printer table, for tests that print with a real
// printer's codes.
#pragma once

#include <gtest/gtest.h>

#include "logic/reports/printer_table.h"

namespace svnx::test_support {

inline PrinterControlSet codesOf(int entry) {
    PrinterControlSet codes;
    EXPECT_TRUE(applyPrinterTable(codes, entry, {})) << "printer table entry " << entry;
    return codes;
}

}  // namespace svnx::test_support
