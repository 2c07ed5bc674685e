// The rules of the "Print a Report" menu: its sixteen items, what each needs before it can
// print, the name a report carries in the title bar and on paper, and the chain of option
// steps each report asks before its pages are printed.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "logic/reports/report_job.h"

namespace svnx {

inline constexpr int REPORT_MENU_COUNT = 16;

struct ReportMenuItem {
    ReportItem item;
    std::string_view text;
    bool needsStudents;
    bool needsTests;
    bool needsComments;  // the comment bank's first comment filled
};

// clang-format off
inline constexpr std::array<ReportMenuItem, REPORT_MENU_COUNT> REPORT_MENU_ITEMS{{
    {ReportItem::Gradebook1,            "Gradebook report 1 (9).",   true,  true,  false},
    {ReportItem::Gradebook2,            "Gradebook report 2 (14).",  true,  true,  false},
    {ReportItem::Progress,              "Progress report.",          true,  true,  true},
    {ReportItem::Attendance,            "Attendance report.",        true,  false, false},
    {ReportItem::StudentInformation,    "Student information.",      true,  false, false},
    {ReportItem::MissingAssignments,    "Missing assignments.",      true,  true,  false},
    {ReportItem::ClassSummary,          "Class summary.",            true,  true,  false},
    {ReportItem::BlankAttendanceForm,   "Blank attendance form.",    true,  false, false},
    {ReportItem::BlankSeatingPlan,      "Blank seating plan.",       false, false, false},
    {ReportItem::BlankScoreSheet,       "Blank score sheet.",        true,  false, false},
    {ReportItem::IndividualGradeReport, "Individual grade report.",  true,  true,  false},
    {ReportItem::ListOfAssignments,     "List of assignments.",      false, true,  false},
    {ReportItem::LessonPlanList,        "Lesson plan list.",         false, false, false},
    {ReportItem::GraphPaper,            "Graph paper.",              false, false, false},
    {ReportItem::LinedPaper,            "Lined paper.",              false, false, false},
    {ReportItem::ChooseAnotherPrinter,  "[Choose another printer]",  false, false, false},
}};
// clang-format on

const ReportMenuItem& reportMenuItem(ReportItem item);

// The menu text without its final full stop, each letter after a blank in upper case:
// "Progress report." gives "Progress Report".
std::string reportName(std::string_view menuText);

// Why a report cannot print now.
enum class ReportRefusal { NoStudents, NoTests, NoComments };

inline constexpr std::string_view UNAVAILABLE_LINE = "This report is unavailable";
std::string_view refusalReason(ReportRefusal refusal);

struct ReportData {
    int onlineStudents = 0;
    int tests = 0;
    bool commentsLoaded = false;  // the first stock comment is not empty
};

// The first reason, in the order students, tests, comments; nothing when the report can run.
std::optional<ReportRefusal> reportRefusal(ReportItem item, const ReportData& data);

// The option steps a report asks, in order.
enum class ReportStep {
    TestRange,
    StudentNumber,
    DateText,
    AttendanceFigures,
    GradeFormat,
    SignatureLine,
    Title,
    Quality,
    Copies,
    // Steps that belong to one report's own screens.
    StudentSelection,  // the students, and the comments question and comment screen
    ReportOptions,     // the individual grade report's own questions
    CategoryChoice,
    TestDescriptions,  // test descriptions and column headings
    AverageRaising,
    SeatsAcrossAndDeep,
    LessonPlanListRead,
};

// Which quality a report prints in: always draft, or the one the quality step chose.
enum class QualityRule { Draft, Chosen };

struct StepChain {
    ReportItem item;
    std::span<const ReportStep> steps;
    int topMargin;  // as the print channel takes it: 0 or -1
    QualityRule quality;
};

// The chain of a report item 1..15.
const StepChain& stepChainOf(ReportItem item);

}  // namespace svnx
