/*
 * Checks the letter grade table from three sides: turning averages into grades and grades into
 * values, judging whether a table is valid, and building a new table through a draft. A draft
 * takes a symbol and then a lower boundary for one grade after another, works out the upper
 * boundaries itself, and reaches the setup through applyLetterGradeDraft once it is finished.
 * Grades are held from slot 1 on, and a default SetupRecord already has a standard table of four.
 */
#include "logic/marks/letter_grades.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "logic/marks/marks_calculator.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

// Builds a setup holding just these grades. The default table is cleared first, or its grades
// would stay in the slots after a shorter list. The table is not validated, so tests can pass in
// broken ones.
SetupRecord withGrades(const std::vector<LetterGrade>& grades) {
    SetupRecord setup;
    setup.letterGrades = {};
    for (std::size_t i = 0; i < grades.size(); ++i) setup.letterGrades[i + 1] = grades[i];
    setup.letterGradeCount = static_cast<int>(grades.size());
    return setup;
}

TEST(LetterGradeOf, MapsAveragesThroughTheTable) {
    struct Case {
        const char* format;
        SetupRecord setup;
        std::int16_t average;
        std::optional<std::string> expected;
    };
    const SetupRecord standard;
    const SetupRecord single = withGrades({{"P", 0, 100}});
    const SetupRecord topOnly100 = withGrades({{"A+", 100, 100}, {"A", 0, 99}});
    const SetupRecord gap = withGrades({{"A", 80, 100}, {"F", 0, 49}});
    // An average above the top boundary still gets the top grade: 104 gives A and 250 gives P.
    // NO_VALUE gives "*", and 60, which falls between F's 49 and A's 80, gives no grade at all.
    const std::vector<Case> cases = {
        {"standard", standard, 80, "A"},
        {"standard", standard, 100, "A"},
        {"standard", standard, 79, "B"},
        {"standard", standard, 65, "B"},
        {"standard", standard, 64, "C"},
        {"standard", standard, 49, "F"},
        {"standard", standard, 0, "F"},
        {"standard", standard, 104, "A"},
        {"standard", standard, NO_VALUE, "*"},
        {"single", single, 0, "P"},
        {"single", single, 57, "P"},
        {"single", single, 250, "P"},
        {"top only 100", topOnly100, 100, "A+"},
        {"top only 100", topOnly100, 101, "A+"},
        {"top only 100", topOnly100, 99, "A"},
        {"gap", gap, 60, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterGradeOf(c.setup, c.average), c.expected)
            << c.format << " format, average " << c.average;
    }
}

TEST(LetterGradeOf, UnmatchedAverageLeavesTheStudentsGradeAsItWas) {
    const SetupRecord gap = withGrades({{"A", 80, 100}, {"F", 0, 49}});
    auto record = test_support::buildClass({}, {{}, {}});
    record->students[1].average = 60;
    record->students[2].average = 85;
    // This B is not in the table, so finding it afterwards shows that the old grade was kept; 85
    // does match and gives A.
    record->letterGrades[1] = "B";
    computeLetterGrades(*record, gap, 1, 2);
    EXPECT_EQ(record->letterGrades[1], "B");
    EXPECT_EQ(record->letterGrades[2], "A");
}

TEST(GradeValueOf, LowerMiddleOrUpperBoundaryOfTheExactSymbol) {
    struct Case {
        std::string symbol;
        GradeEntryMode mode;
        std::optional<float> expected;
    };
    // B is there twice, and the first entry, 65 to 79, decides. Letter case counts, so b is a
    // grade of its own. The middle is not rounded: F gives (0 + 49) / 2 = 24.5.
    const SetupRecord setup =
        withGrades({{"A", 80, 100}, {"B", 65, 79}, {"b", 50, 64}, {"F", 0, 49}, {"B", 10, 20}});
    const std::vector<Case> cases = {
        {"B", GradeEntryMode::Lower, 65.0f},         {"B", GradeEntryMode::Middle, 72.0f},
        {"B", GradeEntryMode::Upper, 79.0f},         {"b", GradeEntryMode::Middle, 57.0f},
        {"F", GradeEntryMode::Middle, 24.5f},        {"A", GradeEntryMode::Middle, 90.0f},
        {"C", GradeEntryMode::Middle, std::nullopt}, {"B ", GradeEntryMode::Lower, std::nullopt},
        {"x", GradeEntryMode::Lower, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gradeValueOf(setup, c.symbol, c.mode), c.expected)
            << "'" << c.symbol << "' in mode " << gradeEntryModeLetter(c.mode);
    }
}

TEST(GradeEntryMode, CyclesLowerMiddleUpperFromTheSetupSetting) {
    EXPECT_EQ(gradeEntryModeOf(SetupRecord{}.letterGradeEntryPoint), GradeEntryMode::Middle);
    // A setting that names no mode falls back to Middle.
    EXPECT_EQ(gradeEntryModeOf(7), GradeEntryMode::Middle);
    std::string letters;
    GradeEntryMode mode = gradeEntryModeOf(1);
    // Four steps for three modes show the return from Upper to Lower.
    for (int i = 0; i < 4; ++i, mode = nextGradeEntryMode(mode)) {
        letters += gradeEntryModeLetter(mode);
    }
    EXPECT_EQ(letters, "LMUL");
}

TEST(GradeSymbol, OneOrTwoPrintableCharacters) {
    for (std::string ok : {"A", "B+", "!", "~~"}) EXPECT_TRUE(isValidGradeSymbol(ok)) << ok;
    // A space is refused even as the second character. 0x7F comes right after ~, the last
    // printable ASCII character.
    for (std::string bad : {"", "A+B", " ", "A ", "\x7f", "\xff"}) {
        EXPECT_FALSE(isValidGradeSymbol(bad)) << "'" << bad << "'";
    }
}

TEST(LetterGradeTable, ValidationFollowsTheFormatRules) {
    EXPECT_TRUE(isValidLetterGradeTable(SetupRecord{}));
    EXPECT_TRUE(isValidLetterGradeTable(withGrades({{"P", 0, 100}})));
    struct Case {
        const char* why;
        std::vector<LetterGrade> grades;
    };
    // A valid table starts at 100, ends at 0, and has each upper boundary one below the lower
    // boundary before it. In the case with lower above upper, B's 79 follows A's 80 and F's 89
    // follows B's 90, so B's own order is the one fault.
    const std::vector<Case> broken = {
        {"no grades", {}},
        {"top below 100", {{"A", 0, 99}}},
        {"gap between grades", {{"A", 80, 100}, {"F", 0, 49}}},
        {"overlap between grades", {{"A", 80, 100}, {"F", 0, 85}}},
        {"lower above upper", {{"A", 80, 100}, {"B", 90, 79}, {"F", 0, 89}}},
        {"last does not reach 0", {{"A", 80, 100}, {"B", 1, 79}}},
        {"bad symbol", {{"A", 80, 100}, {"", 0, 79}}},
    };
    for (const Case& c : broken)
        EXPECT_FALSE(isValidLetterGradeTable(withGrades(c.grades))) << c.why;
    SetupRecord tooMany;
    tooMany.letterGradeCount = MAX_LETTER_GRADES + 1;
    EXPECT_FALSE(isValidLetterGradeTable(tooMany));
}

// Enters one grade: symbol then lower boundary, as the format screen passes them on.
LowerBoundaryResult enter(LetterGradeDraft& draft, const std::string& symbol, int lower) {
    EXPECT_TRUE(enterDraftSymbol(draft, symbol)) << symbol;
    return enterDraftLowerBoundary(draft, lower);
}

TEST(LetterGradeDraft, EnteringTheStandardFormatReproducesIt) {
    LetterGradeDraft draft = startLetterGradeDraft();
    EXPECT_EQ(draftUpperBoundary(draft), 100);
    EXPECT_EQ(enter(draft, "A", 80), LowerBoundaryResult::NextGrade);
    EXPECT_EQ(draftUpperBoundary(draft), 79);
    // A refused boundary leaves grade 2 open with its upper boundary unchanged, so B with 65 can
    // follow.
    EXPECT_EQ(enterDraftLowerBoundary(draft, 85), LowerBoundaryResult::Refused)
        << "85 is above grade 2's upper boundary 79";
    EXPECT_EQ(enter(draft, "B", 65), LowerBoundaryResult::NextGrade);
    EXPECT_EQ(enter(draft, "C", 50), LowerBoundaryResult::NextGrade);
    EXPECT_EQ(enter(draft, "F", 0), LowerBoundaryResult::Finished);

    // Starts from another table, so the standard grades found below must have come from the draft.
    SetupRecord setup = withGrades({{"P", 0, 100}});
    applyLetterGradeDraft(draft, setup);
    const SetupRecord standard;
    EXPECT_EQ(setup.letterGradeCount, 4);
    EXPECT_EQ(setup.letterGrades, standard.letterGrades);
    EXPECT_TRUE(setup.setupChanged);
}

TEST(LetterGradeDraft, BackingUpReopensThePreviousGrade) {
    LetterGradeDraft draft = startLetterGradeDraft();
    EXPECT_FALSE(backUpDraft(draft)) << "Esc on grade 1 leaves the entry";
    // A grade may cover a single average: A is 100 to 100, which leaves 99 for the next.
    enter(draft, "A", 100);
    EXPECT_EQ(draftUpperBoundary(draft), 99);
    // Going back opens grade 1 again with its upper boundary of 100, and entering 90 then makes
    // the next one 89.
    EXPECT_TRUE(backUpDraft(draft));
    EXPECT_EQ(draftUpperBoundary(draft), 100);
    enter(draft, "A", 90);
    EXPECT_EQ(draftUpperBoundary(draft), 89) << "the new boundary replaces the old one";

    SetupRecord setup;
    applyLetterGradeDraft(draft, setup);
    EXPECT_FALSE(setup.setupChanged) << "an unfinished draft changes nothing";
    EXPECT_EQ(setup.letterGrades, SetupRecord{}.letterGrades);
}

TEST(LetterGradeDraft, GradeEighteenAlwaysReachesZero) {
    LetterGradeDraft draft = startLetterGradeDraft();
    // Grade j gets the lower boundary 100 - j, so grade 17 ends at 83 and grade 18 starts from 82.
    // The symbols repeat after ten grades, which the table allows.
    for (int j = 1; j <= 17; ++j) {
        ASSERT_EQ(enter(draft, std::to_string(j % 10), 100 - j), LowerBoundaryResult::NextGrade);
    }
    // Grade 18 is the last there is room for, so the 50 is not kept: its lower boundary becomes 0
    // and the draft is finished.
    EXPECT_EQ(enter(draft, "Z", 50), LowerBoundaryResult::Finished);
    SetupRecord setup;
    applyLetterGradeDraft(draft, setup);
    EXPECT_EQ(setup.letterGradeCount, MAX_LETTER_GRADES);
    EXPECT_EQ(setup.letterGrades[18], (LetterGrade{"Z", 0, 82}));
    EXPECT_TRUE(isValidLetterGradeTable(setup));
}

TEST(LetterGradeDraft, ASingleGradeReplacesALongerTable) {
    LetterGradeDraft draft = startLetterGradeDraft();
    // A refused symbol does no harm to the draft, which takes P next.
    EXPECT_FALSE(enterDraftSymbol(draft, "ABC"));
    EXPECT_EQ(enter(draft, "P", 0), LowerBoundaryResult::Finished);
    SetupRecord setup;
    applyLetterGradeDraft(draft, setup);
    EXPECT_EQ(setup.letterGradeCount, 1);
    EXPECT_EQ(setup.letterGrades[1], (LetterGrade{"P", 0, 100}));
    // The default setup had a grade in slot 2, so this shows that applying the draft replaces the
    // whole table.
    EXPECT_EQ(setup.letterGrades[2], LetterGrade{}) << "grades beyond the count are cleared";
    EXPECT_EQ(letterGradeOf(setup, 37), "P");
}

}  // namespace
}  // namespace svnx
