/*
 * Checks the small state holders behind the report option questions: the range of tests, the date
 * form, the number of copies, the title and the student number. Each keeps its state in a plain
 * struct, and a key or choice is applied to it by a free function, so the tests can set a starting
 * state, apply one input and read the result without a screen.
 */
#include "logic/reports/report_option_rules.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

TEST(TestRangePick, TheBarStepsWrapsAndJumpsBetweenTheColumns) {
    struct Case {
        int count, from;
        RangeKey key;
        int to;
    };
    using K = RangeKey;
    // Down and Up wrap at the ends, while Left and Right both jump 45 places to the other column.
    // From 3 the bar goes to 48, and from 48 back to 3. A jump past the end stops at the last
    // test: with 20 tests, 7 + 45 = 52 becomes 20.
    const Case cases[] = {
        {50, 1, K::Down, 2},    {50, 50, K::Down, 1},
        {50, 1, K::Up, 50},     {50, 45, K::Down, 46},
        {50, 3, K::Right, 48},  {50, 3, K::Left, 48},
        {50, 48, K::Left, 3},   {50, 48, K::Right, 3},
        {50, 10, K::Right, 50},  // 55 would pass the last test
        {20, 7, K::Right, 20},  {90, 45, K::Right, 90},
        {90, 90, K::Left, 45},  {1, 1, K::Down, 1},
        {1, 1, K::Up, 1},
    };
    for (const Case& c : cases) {
        TestRangePick pick{c.count, c.from, 0, 0};
        EXPECT_EQ(applyKey(pick, c.key), RangeStep::Moved);
        EXPECT_EQ(pick.highlighted, c.to)
            << c.count << " tests, from " << c.from << ", key " << static_cast<int>(c.key);
    }
}

TEST(TestRangePick, TwoMarksMakeARangeInEitherOrderAndEscClearsThem) {
    TestRangePick pick{50, 7, 0, 0};
    EXPECT_EQ(applyKey(pick, RangeKey::Mark), RangeStep::StartMarked);
    // Four steps up from 7 end at 3, so the second mark lies above the first. The range is still 3
    // to 7, and both ends count: 7 - 3 + 1 = 5.
    for (int i = 0; i < 4; ++i) applyKey(pick, RangeKey::Up);
    EXPECT_EQ(applyKey(pick, RangeKey::Mark), RangeStep::EndMarked);
    const TestRange range = markedRange(pick);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 7);
    EXPECT_EQ(range.count(), 5);

    TestRangePick single{50, 12, 0, 0};
    // Marking the same row twice is a valid range of one test.
    applyKey(single, RangeKey::Mark);
    applyKey(single, RangeKey::Mark);
    EXPECT_EQ(markedRange(single).count(), 1);

    TestRangePick cancelled{50, 12, 0, 0};
    applyKey(cancelled, RangeKey::Mark);
    EXPECT_EQ(applyKey(cancelled, RangeKey::Cancel), RangeStep::Restart);
    // Rows count from 1, so 0 can stand for "not marked".
    EXPECT_EQ(cancelled.start, 0);
    EXPECT_EQ(cancelled.end, 0);
}

TEST(DateFormChoice, StartsAtTheFourthFormAndCyclesBothWays) {
    DateFormChoice choice;
    EXPECT_EQ(choice.form, 4);
    // The steps run on one choice without a reset, so each expected form depends on the one
    // before. Five forms in a ring give 4, 5, 1, 2 and then back through 1 and 5 to 4.
    const std::pair<DateKey, int> steps[] = {
        {DateKey::NextForm, 5},     {DateKey::NextForm, 1},     {DateKey::NextForm, 2},
        {DateKey::PreviousForm, 1}, {DateKey::PreviousForm, 5}, {DateKey::PreviousForm, 4},
    };
    for (const auto& [key, form] : steps) {
        applyKey(choice, key);
        EXPECT_EQ(choice.form, form);
    }
    EXPECT_EQ(typedDateText("  June 3  "), "June 3");
    // Text of nothing but spaces counts as no date at all, not as an empty one.
    EXPECT_EQ(typedDateText("    "), std::nullopt);
}

TEST(CopiesCount, CountsFromOneTo999AndWrapsBothWays) {
    struct Case {
        int from;
        CopiesKey key;
        int to;
    };
    const Case cases[] = {{1, CopiesKey::More, 2},
                          {999, CopiesKey::More, 1},
                          {1, CopiesKey::Fewer, 999},
                          {999, CopiesKey::Fewer, 998},
                          {2, CopiesKey::Fewer, 1}};
    for (const Case& c : cases) {
        CopiesCount count{c.from};
        applyKey(count, c.key);
        EXPECT_EQ(count.copies, c.to) << c.from;
    }
}

TEST(TitleBuild, WordsFromTheTwoListsOrTheTeachersOwn) {
    struct Case {
        int first, second;
        std::string_view title;
    };
    // The space between the words comes with the first word, as "FIRST " with an empty second
    // choice shows. That is how choice 5 can join on without a gap to make "MIDTERM", and why an
    // empty first choice leaves no leading space in "TRIMESTER".
    const Case cases[] = {
        {3, 1, "THIRD TERM"},
        {5, 1, "MIDTERM"},
        {6, 2, "END OF SEMESTER"},
        {7, 7, "SUMMER SCHOOL"},
        {8, 3, "TRIMESTER"},
        {1, 8, "FIRST "},
        {8, 8, ""},
        {4, 5, "FOURTH MONTHLY"},
    };
    for (const Case& c : cases) {
        TitleBuild build;
        EXPECT_EQ(chooseFirstTitleWord(build, c.first), TitleNext::SecondList);
        chooseSecondTitleWord(build, c.second);
        EXPECT_EQ(build.title, c.title) << c.first << ", " << c.second;
    }
    TitleBuild own;
    // Choice 9 skips the second list and leaves the title empty until the typed text arrives,
    // which is put into capitals. Empty text is accepted.
    EXPECT_EQ(chooseFirstTitleWord(own, 9), TitleNext::OwnText);
    EXPECT_EQ(own.title, "");
    setOwnTitle(own, "Spring review");
    EXPECT_EQ(own.title, "SPRING REVIEW");
    setOwnTitle(own, "");
    EXPECT_EQ(own.title, "");
}

TEST(ReportOptions, StudentNumberQuestionAndSignatureLine) {
    struct Case {
        std::string_view first, second;
        bool asked;
    };
    // Either category may hold the abbreviation, in capitals or small letters, but it must be the
    // whole text: "SNo" does not count.
    const Case cases[] = {
        {"HRm", "SN", true}, {"sn", "Age", true}, {"HRm", "St#", false}, {"SNo", "", false}};
    for (const Case& c : cases) {
        SetupRecord setup;
        setup.category1Abbreviation = c.first;
        setup.category2Abbreviation = c.second;
        EXPECT_EQ(studentNumberAsked(setup), c.asked) << c.first << " / " << c.second;
    }
    PrinterControlSet codes;
    codes.boldOn = "B+";
    codes.boldOff = "B-";
    codes.underlineOn = "U+";
    codes.underlineOff = "U-";
    EXPECT_EQ(signatureLineText(codes), "B+Parent/Guardian: B-U+" + std::string(30, ' ') + "U-");
}

}  // namespace
}  // namespace svnx
