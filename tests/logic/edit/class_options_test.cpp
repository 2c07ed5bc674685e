/*
 * Checks small rules for class options: how keys change a draft trend period, how the cursor
 * colour cycles, and which category texts are accepted or mean student numbers. Each check stands
 * alone, without a class record.
 */
#include "logic/edit/class_options.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

// Left and Right wrap between 1 and 89. A starting value of 90 lies outside that cycle, yet Right
// still brings it back to 1. Enter, Esc and other keys leave the draft's number alone and differ
// in the step returned.
TEST(ClassOptions, TrendPeriodKeys) {
    struct Case {
        int period;
        TrendPeriodKey key;
        int after;
        TrendPeriodStep step;
    };
    const Case cases[] = {
        {1, TrendPeriodKey::Left, 89, TrendPeriodStep::Changed},
        {89, TrendPeriodKey::Right, 1, TrendPeriodStep::Changed},
        {9, TrendPeriodKey::Right, 10, TrendPeriodStep::Changed},
        {3, TrendPeriodKey::Left, 2, TrendPeriodStep::Changed},
        {90, TrendPeriodKey::Right, 1, TrendPeriodStep::Changed},  // a period the setup file allows
        {5, TrendPeriodKey::Enter, 5, TrendPeriodStep::Accepted},
        {5, TrendPeriodKey::Esc, 5, TrendPeriodStep::Cancelled},
        {5, TrendPeriodKey::Other, 5, TrendPeriodStep::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.period << " key " << static_cast<int>(c.key));
        TrendPeriodDraft draft{c.period};
        EXPECT_EQ(applyKey(draft, c.key), c.step);
        EXPECT_EQ(draft.period, c.after);
    }
}

TEST(ClassOptions, CursorColourAndStudentNumbers) {
    EXPECT_EQ(nextCursorColour(7), 0);
    EXPECT_EQ(nextCursorColour(0), 1);
    for (const char* yes : {"SN", "sn", "sN", "Sn"}) EXPECT_TRUE(holdsStudentNumbers(yes)) << yes;
    for (const char* no : {"No.", "SNo", "S", ""}) EXPECT_FALSE(holdsStudentNumbers(no)) << no;
    // Three is the greatest length, counted in bytes. Control characters are refused, but bytes
    // from 0x80 up must pass even where char is signed and they compare below zero.
    EXPECT_TRUE(validCategoryText("ID", 3));
    EXPECT_FALSE(validCategoryText("", 3));
    EXPECT_FALSE(validCategoryText("LONG", 3));
    EXPECT_FALSE(validCategoryText("A\x01", 3));
    EXPECT_TRUE(validCategoryText("\x82t\x82", 3)) << "accented letters of the code page";
}

}  // namespace
}  // namespace svnx
