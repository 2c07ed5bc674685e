// The attendance, summary, list and blank-form reports of a full class (90 students, 90 tests,
// every score and the attendance filled) laid out into memory: the work of each report itself,
// without a printer or a file.
#include <benchmark/benchmark.h>

#include "logic/marks/recalculation.h"
#include "logic/reports/assignment_list_report.h"
#include "logic/reports/attendance_report.h"
#include "logic/reports/blank_form_report.h"
#include "logic/reports/class_summary_report.h"
#include "logic/reports/graph_paper_report.h"
#include "logic/reports/lined_paper_report.h"
#include "logic/reports/missing_assignments_report.h"
#include "logic/reports/printer_table.h"
#include "logic/reports/seating_plan_report.h"
#include "logic/reports/student_information_report.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"

namespace {

using namespace svnx;

using Layout = ReportEnd (*)(const ClassRecord&, const SetupRecord&, const ReportJob&,
                             ReportOutput&);

// Runs a table of report layouts over one filled class, one table row per benchmark argument. The
// argument picks a row, whose item goes into the job and whose function is called with the record,
// the setup and a fresh byte collector. Item and function have to fit each other, since a layout
// learns which report is wanted only through the job.
struct Report {
    ReportItem item;
    Layout layout;
};
// The position in this table is the benchmark argument. printBlankForm stands here twice, and its
// two runs differ only in the job's reportNumber.
constexpr Report REPORTS[] = {
    {ReportItem::Attendance, printAttendanceReport},
    {ReportItem::StudentInformation, printStudentInformation},
    {ReportItem::MissingAssignments, printMissingAssignments},
    {ReportItem::ClassSummary, printClassSummary},
    {ReportItem::BlankAttendanceForm, printBlankForm},
    {ReportItem::BlankSeatingPlan, printSeatingPlan},
    {ReportItem::BlankScoreSheet, printBlankForm},
    {ReportItem::ListOfAssignments, printAssignmentList},
    {ReportItem::GraphPaper, printGraphPaper},
    {ReportItem::LinedPaper, printLinedPaper},
};

void BM_ListingReportFullClass(benchmark::State& state) {
    // The index is not checked, so the registered range must stay within the table.
    const Report& report = REPORTS[state.range(0)];
    SetupRecord setup;
    setup.teacherName = "Johanna Marsh-Whitfield";
    applyPrinterTable(setup.printerCodes, 1, {});
    // Every fifth score missing, so that the missing assignments report has students to list.
    test_support::ScoreRows rows(MAX_ONLINE, std::vector<float>(MAX_TESTS));
    // A score is missing where s + t is a multiple of 5, as at s = 3, t = 2. At s = 1, t = 2 the
    // sum is 13, which gives 6.5.
    for (int s = 0; s < MAX_ONLINE; ++s)
        for (int t = 0; t < MAX_TESTS; ++t)
            rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)] =
                (s + t) % 5 == 0 ? NO_SCORE : static_cast<float>((s * 7 + t * 3) % 41) * 0.5f;
    auto record = test_support::buildClass(
        std::vector<test_support::TestColumn>(MAX_TESTS, {20, 1.1f}), rows);
    record->className = "CHEM-12B";
    record->schoolName = "Northfield Secondary School";
    // The remainders give the students varied but repeatable details: student 12 gets "Room 0",
    // "S-1012", 3 absences, 0 unauthorised absences and 5 lates.
    for (int s = 1; s <= MAX_ONLINE; ++s) {
        StudentEntry& student = record->students[s];
        student.name = "Student number " + std::to_string(s) + " long";
        student.category1 = "Room " + std::to_string(s % 12);
        student.category2 = "S-" + std::to_string(1000 + s);
        student.absences = static_cast<std::int16_t>(s % 9);
        student.unauthorisedAbsences = static_cast<std::int16_t>(s % 4);
        student.lates = static_cast<std::int16_t>(s % 7);
    }
    for (int t = 1; t <= MAX_TESTS; ++t) {
        record->tests[t].date = "12-" + std::to_string(t);
        record->tests[t].description = "A description of assignment " + std::to_string(t);
    }
    deriveAllMarks(*record, setup);

    // Every layout gets the same job apart from reportNumber, and fields not set here keep their
    // defaults.
    ReportJob job;
    job.reportNumber = report.item;
    job.reportName = "Report";
    job.dateText = "Dec 14, 2026";
    job.reportTitle = "FIRST TERM";
    job.raiseAverages = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new collector for each pass keeps the output from piling up, so bytes is the size of a
        // single report.
        test_support::CollectingReportOutput out;
        benchmark::DoNotOptimize(report.layout(*record, setup, job, out));
        bytes = out.bytes.size();
    }
    // The argument is only a table position, so the label shows the numeric value of the report
    // item instead.
    state.SetLabel(std::to_string(static_cast<int>(report.item)));
    state.counters["bytes"] = static_cast<double>(bytes);
}
// DenseRange includes both ends, so 0 to 9 covers the ten rows. A row added to the table is not
// measured until the upper end is raised.
BENCHMARK(BM_ListingReportFullClass)
    ->DenseRange(0, 9)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
