/*
 * Answers the report menu's questions from constant tables: whether a report can run, what it is
 * called and which option steps it asks. reportRefusal checks the needs listed in
 * REPORT_MENU_ITEMS against the current data, and stepChainOf finds the row in STEP_CHAINS, whose
 * spans point at the step arrays here. The tables never change at run time, so the references,
 * spans and views handed out stay valid for the whole program.
 */
#include "logic/reports/report_menu_rules.h"

#include <cctype>

namespace svnx {
namespace {

using S = ReportStep;

// A chain has the Quality step exactly when its row in STEP_CHAINS says Chosen; the gradebook
// chain has none and prints in draft. A new chain has to keep the two in step.
constexpr ReportStep GRADEBOOK_STEPS[] = {S::TestRange, S::StudentNumber, S::DateText, S::Copies};
constexpr ReportStep PROGRESS_STEPS[] = {
    S::StudentSelection, S::DateText, S::AttendanceFigures, S::GradeFormat,
    S::SignatureLine,    S::Title,    S::Quality,           S::Copies};
constexpr ReportStep ATTENDANCE_STEPS[] = {S::AttendanceFigures, S::DateText, S::Title, S::Quality,
                                           S::Copies};
constexpr ReportStep INFORMATION_STEPS[] = {S::CategoryChoice, S::DateText, S::Title, S::Quality,
                                            S::Copies};
constexpr ReportStep MISSING_STEPS[] = {S::StudentNumber, S::TestDescriptions, S::DateText,
                                        S::Title,         S::Quality,          S::Copies};
constexpr ReportStep SUMMARY_STEPS[] = {S::AverageRaising, S::StudentNumber, S::DateText,
                                        S::Title,          S::Quality,       S::Copies};
constexpr ReportStep COPIES_ONLY[] = {S::Copies};
constexpr ReportStep SEATING_STEPS[] = {S::SeatsAcrossAndDeep, S::Copies};
constexpr ReportStep INDIVIDUAL_STEPS[] = {S::StudentSelection, S::TestRange, S::ReportOptions,
                                           S::SignatureLine,    S::DateText,  S::Title,
                                           S::Quality,          S::Copies};
constexpr ReportStep LIST_STEPS[] = {S::DateText, S::Title, S::Copies};
// The one chain that does not ask for copies.
constexpr ReportStep LESSON_LIST_STEPS[] = {S::LessonPlanListRead, S::Quality};

using I = ReportItem;
using Q = QualityRule;

// clang-format off
constexpr StepChain STEP_CHAINS[] = {
    {I::Gradebook1,            GRADEBOOK_STEPS,    0, Q::Draft},
    {I::Gradebook2,            GRADEBOOK_STEPS,    0, Q::Draft},
    {I::Progress,              PROGRESS_STEPS,    -1, Q::Chosen},
    {I::Attendance,            ATTENDANCE_STEPS,  -1, Q::Chosen},
    {I::StudentInformation,    INFORMATION_STEPS, -1, Q::Chosen},
    {I::MissingAssignments,    MISSING_STEPS,     -1, Q::Chosen},
    {I::ClassSummary,          SUMMARY_STEPS,     -1, Q::Chosen},
    {I::BlankAttendanceForm,   COPIES_ONLY,       -1, Q::Draft},
    {I::BlankSeatingPlan,      SEATING_STEPS,     -1, Q::Draft},
    {I::BlankScoreSheet,       COPIES_ONLY,       -1, Q::Draft},
    {I::IndividualGradeReport, INDIVIDUAL_STEPS,  -1, Q::Chosen},
    {I::ListOfAssignments,     LIST_STEPS,        -1, Q::Draft},
    {I::LessonPlanList,        LESSON_LIST_STEPS, -1, Q::Chosen},
    {I::GraphPaper,            COPIES_ONLY,       -1, Q::Draft},
    {I::LinedPaper,            COPIES_ONLY,       -1, Q::Draft},
};
// clang-format on

struct RefusalText {
    // One reason per refusal, worded to read on after UNAVAILABLE_LINE.
    ReportRefusal refusal;
    std::string_view reason;
};
constexpr RefusalText REFUSAL_TEXTS[] = {
    {ReportRefusal::NoStudents, "because there are no students."},
    {ReportRefusal::NoTests, "because there are no tests."},
    {ReportRefusal::NoComments, "because there are no comments."},
};

}  // namespace

const ReportMenuItem& reportMenuItem(ReportItem item) {
    for (const ReportMenuItem& entry : REPORT_MENU_ITEMS)
        if (entry.item == item) return entry;
    // An item outside the table gets the first entry, so the caller has a valid reference in that
    // case too.
    return REPORT_MENU_ITEMS.front();
}

std::string reportName(std::string_view menuText) {
    if (menuText.ends_with('.')) menuText.remove_suffix(1);
    std::string name(menuText);
    // Starts at 1 because a character is judged by the one before it; the first letter keeps its
    // case. "Gradebook report 1 (9)." becomes "Gradebook Report 1 (9)", as toupper leaves digits
    // and brackets alone.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i - 1] == ' ')
            name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    return name;
}

std::string_view refusalReason(ReportRefusal refusal) {
    for (const RefusalText& text : REFUSAL_TEXTS)
        if (text.refusal == refusal) return text.reason;
    return {};
}

std::optional<ReportRefusal> reportRefusal(ReportItem item, const ReportData& data) {
    const ReportMenuItem& entry = reportMenuItem(item);
    // The order of these tests decides which reason is given: a progress report with no students
    // and no tests gives NoStudents. A count below zero is taken as none.
    if (entry.needsStudents && data.onlineStudents <= 0) return ReportRefusal::NoStudents;
    if (entry.needsTests && data.tests <= 0) return ReportRefusal::NoTests;
    if (entry.needsComments && !data.commentsLoaded) return ReportRefusal::NoComments;
    return std::nullopt;
}

const StepChain& stepChainOf(ReportItem item) {
    for (const StepChain& chain : STEP_CHAINS)
        if (chain.item == item) return chain;
    // ChooseAnotherPrinter has no row and would get the Gradebook1 chain, so the result is
    // meaningful only for items 1..15.
    return STEP_CHAINS[0];
}

}  // namespace svnx
