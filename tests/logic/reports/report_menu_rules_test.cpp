/*
 * Checks the rules that decide what happens between picking a report in the menu and printing it.
 * A menu text is turned into a report name, a report is refused when the data it needs is missing,
 * and each report has a chain of questions with a margin and a print quality. The tests feed small
 * tables of cases to these lookups, which take all they need as arguments, so no class record has
 * to be built.
 */
#include "logic/reports/report_menu_rules.h"

#include <gtest/gtest.h>

namespace svnx {
namespace {

TEST(ReportMenuRules, ReportNameDropsTheFullStopAndCapitalisesEachWord) {
    struct Case {
        std::string_view text, name;
    };
    // The full stop goes only from the end, and small words get a capital as well: "List of
    // assignments." gives "List Of Assignments". A text in brackets without a full stop keeps its
    // closing bracket.
    const Case cases[] = {
        {"Gradebook report 1 (9).", "Gradebook Report 1 (9)"},
        {"Progress report.", "Progress Report"},
        {"Blank attendance form.", "Blank Attendance Form"},
        {"List of assignments.", "List Of Assignments"},
        {"Graph paper.", "Graph Paper"},
        {"[Choose another printer]", "[Choose Another Printer]"},
    };
    for (const Case& c : cases) EXPECT_EQ(reportName(c.text), c.name) << c.text;
}

TEST(ReportMenuRules, RefusalsAreTestedStudentsThenTestsThenComments) {
    struct Case {
        int item, students, tests;
        bool comments;
        std::optional<ReportRefusal> refusal;
    };
    using R = ReportRefusal;
    // Several cases lack more than one thing, to fix which reason wins. Item 1 with no students
    // and no tests answers NoStudents; item 3 with neither tests nor comments answers NoTests.
    // Item 12 needs tests but no students, and items 9 and 13 to 15 go ahead with nothing at all.
    const Case cases[] = {
        {1, 0, 0, true, R::NoStudents},  {1, 3, 0, true, R::NoTests},
        {1, 3, 2, false, std::nullopt},  {3, 3, 0, false, R::NoTests},
        {3, 3, 2, false, R::NoComments}, {3, 3, 2, true, std::nullopt},
        {4, 3, 0, false, std::nullopt},  {9, 0, 0, false, std::nullopt},
        {12, 0, 0, false, R::NoTests},   {12, 0, 1, false, std::nullopt},
        {13, 0, 0, false, std::nullopt}, {14, 0, 0, false, std::nullopt},
        {15, 0, 0, false, std::nullopt}, {10, 0, 5, true, R::NoStudents},
        {11, 2, 0, true, R::NoTests},    {6, 2, 0, true, R::NoTests},
        {7, 2, 0, true, R::NoTests},     {8, 0, 3, true, R::NoStudents},
    };
    for (const Case& c : cases) {
        const auto got =
            reportRefusal(static_cast<ReportItem>(c.item), {c.students, c.tests, c.comments});
        EXPECT_EQ(got, c.refusal) << "item " << c.item << ", " << c.students << " students, "
                                  << c.tests << " tests, comments " << c.comments;
    }
    EXPECT_EQ(refusalReason(R::NoStudents), "because there are no students.");
    EXPECT_EQ(refusalReason(R::NoTests), "because there are no tests.");
    EXPECT_EQ(refusalReason(R::NoComments), "because there are no comments.");
}

TEST(ReportMenuRules, EveryReportHasItsOwnChain) {
    using S = ReportStep;
    for (int item = 1; item <= 15; ++item) {
        const StepChain& chain = stepChainOf(static_cast<ReportItem>(item));
        // Each chain carries its own item number, so a chain put in the wrong place, or a lookup
        // off by one, shows up here.
        EXPECT_EQ(static_cast<int>(chain.item), item);
        // Ends the test before back() is called, which is undefined on an empty sequence.
        ASSERT_FALSE(chain.steps.empty()) << item;
        // Every chain but the lesson plan list's ends with the number of copies.
        if (item != 13) {
            EXPECT_EQ(chain.steps.back(), S::Copies) << item;
        }
    }
    const StepChain& gradebook = stepChainOf(ReportItem::Gradebook2);
    // Copied into vectors so that one comparison covers the steps, their number and their order.
    EXPECT_EQ(std::vector<S>(gradebook.steps.begin(), gradebook.steps.end()),
              (std::vector<S>{S::TestRange, S::StudentNumber, S::DateText, S::Copies}));
    EXPECT_EQ(gradebook.topMargin, 0);
    EXPECT_EQ(gradebook.quality, QualityRule::Draft);
    const StepChain& progress = stepChainOf(ReportItem::Progress);
    EXPECT_EQ(std::vector<S>(progress.steps.begin(), progress.steps.end()),
              (std::vector<S>{S::StudentSelection, S::DateText, S::AttendanceFigures,
                              S::GradeFormat, S::SignatureLine, S::Title, S::Quality, S::Copies}));
    EXPECT_EQ(progress.topMargin, -1);
    // The chain contains the Quality question and the rule is Chosen; the gradebook chain does not
    // ask and is fixed to Draft. Keep the two in step when changing a chain.
    EXPECT_EQ(progress.quality, QualityRule::Chosen);
    EXPECT_EQ(stepChainOf(ReportItem::ListOfAssignments).quality, QualityRule::Draft);
}

}  // namespace
}  // namespace svnx
