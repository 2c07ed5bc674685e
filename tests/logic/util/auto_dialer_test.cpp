/*
 * Checks how the auto dialer picks a number and words its settings line and modem commands,
 * calling the rules directly with plain values. Each case hands chooseNumber an argument, a screen
 * row and a cursor column, then compares the kind of choice, the number and the line to show.
 */
#include "logic/util/auto_dialer.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

// An 80-column row with `text` starting at column `col`.
std::string rowWith(int col, std::string_view text) {
    // Columns count from 1, hence col - 1. The text has to end by column 80, or the row would
    // grow.
    std::string row(80, ' ');
    row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
}

TEST(AutoDialerRules, ChoosingTheNumber) {
    using Kind = NumberChoice::Kind;
    struct Case {
        const char* name;
        std::string argument;
        std::string row;
        int col;
        Kind kind;
        std::string number, line;
    };
    // An argument outweighs the row: Esc asks although the row holds a number. With no argument,
    // reading starts at the cursor, takes at most 14 characters and ends at column 72, so column
    // 66 yields the 7 characters 1234567.
    const Case cases[] = {
        {"asks", "\x1B", rowWith(10, "555 1234"), 10, Kind::Ask, "", ""},
        {"number of a student", "555-1234", "", 1, Kind::Dial, "555-1234",
         "Dialing Ann Lee at 555-1234"},
        {"cursor at column 67", "", rowWith(67, "5551234"), 67, Kind::Beep, "", ""},
        {"cursor on blanks", "", std::string(80, ' '), 20, Kind::Ask, "", ""},
        // From column 60: 13 characters, columns 60..72.
        {"column 60", "", rowWith(60, "55512345 home call"), 60, Kind::Dial, "55512345 home",
         "Dialing 55512345 home"},
        // From column 40: 14 characters, columns 40..53.
        {"column 40", "", rowWith(40, "  (555) 123-4567 x9"), 40, Kind::Dial, "(555) 123-45",
         "Dialing (555) 123-45"},
        {"column 66", "", rowWith(66, "1234567890"), 66, Kind::Dial, "1234567", "Dialing 1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NumberChoice choice = chooseNumber(c.argument, c.row, c.col, "Ann Lee");
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.number, c.number);
        EXPECT_EQ(choice.dialingLine, c.line);
    }
}

TEST(AutoDialerRules, SettingsLineAndDialCommand) {
    EXPECT_EQ(dialerSettingsLine(4, 'P'), "[Current settings: COM port = 4, PULSE dialing]");
    EXPECT_EQ(dialerSettingsLine(2, 'T'), "[Current settings: COM port = 2, TONE dialing]");
    EXPECT_EQ(dialCommand('P', "555-1234"), "ATM1DP555-1234\r");
    EXPECT_EQ(dialCommand('T', ""), "ATM1DT\r");
}

}  // namespace
}  // namespace svnx
