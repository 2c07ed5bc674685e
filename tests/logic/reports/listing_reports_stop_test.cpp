// The abort key and a failing destination stop each listing report at once: nothing is sent
// after either, and what went out is the start of the whole report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/reports/assignment_list_report.h"
#include "logic/reports/attendance_report.h"
#include "logic/reports/blank_form_report.h"
#include "logic/reports/class_summary_report.h"
#include "logic/reports/graph_paper_report.h"
#include "logic/reports/lined_paper_report.h"
#include "logic/reports/missing_assignments_report.h"
#include "logic/reports/seating_plan_report.h"
#include "logic/reports/student_information_report.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

using Layout = ReportEnd (*)(const ClassRecord&, const SetupRecord&, const ReportJob&,
                             ReportOutput&);

// Prints each report once undisturbed, then again with a stop at several points, and compares what
// arrived with the start of the undisturbed output. A new listing report with the same signature
// needs just a row in the table.
TEST(ListingReports, AbortKeyAndFailingDestinationStopAtOnce) {
    struct Case {
        ReportItem item;
        Layout layout;
    };
    // printBlankForm stands here twice because it serves two reports; the item set in the job is
    // what tells them apart.
    const std::vector<Case> cases = {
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
    const SetupRecord setup = setupWithPrinter(27);
    // 50 students and 50 tests, every third score missing: two pages of most reports.
    ScoreRows rows(50, std::vector<float>(50));
    for (std::size_t s = 0; s < 50; ++s)
        for (std::size_t t = 0; t < 50; ++t) rows[s][t] = (s + t) % 3 == 0 ? N : 7;
    auto record = buildClass(std::vector<TestColumn>(50, {10, 2}), rows);
    // Needs the finished scores, so it follows buildClass. The record is then shared by all the
    // runs, which take it as const.
    deriveAllMarks(*record, setup);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        ReportJob job;
        job.reportNumber = c.item;
        job.copies = 2;
        job.raiseAverages = true;
        CollectingReportOutput whole;
        // This run is the measure for the rest: its groups, calls and bytes set the stopping
        // points and the expected text, so nothing below makes sense unless it finished.
        ASSERT_EQ(c.layout(*record, setup, job, whole), ReportEnd::Finished);
        // With more than three groups, half of them is at least 2, so no stopping point falls to
        // 0, where there is no group to stop at.
        ASSERT_GT(whole.groups, 3);
        for (int abortAt : {1, 2, whole.groups / 2, whole.groups}) {
            SCOPED_TRACE("abort at " + std::to_string(abortAt));
            CollectingReportOutput out;
            out.abortAtGroup = abortAt;
            EXPECT_EQ(c.layout(*record, setup, job, out), ReportEnd::Aborted);
            EXPECT_EQ(out.callsAfterStop, 0);
            // The refused group is counted as well, so the total equals abortAt.
            EXPECT_EQ(out.groups, abortAt);
            // Holds for the last group too: the question comes before the group is printed, so its
            // text is still missing.
            EXPECT_LT(out.bytes.size(), whole.bytes.size());
            EXPECT_EQ(out.bytes, whole.bytes.substr(0, out.bytes.size()));
        }
        // The last call is included because a failure there must still be returned as Failed, even
        // though the report has nothing more to send.
        for (int failAt : {1, whole.calls / 2, whole.calls}) {
            SCOPED_TRACE("fail at " + std::to_string(failAt));
            CollectingReportOutput out;
            out.failAtCall = failAt;
            EXPECT_EQ(c.layout(*record, setup, job, out), ReportEnd::Failed);
            // The failing call counts itself, so an equal number means that no further call was
            // tried.
            EXPECT_EQ(out.calls, failAt);
            EXPECT_EQ(out.callsAfterStop, 0);
            EXPECT_EQ(out.bytes, whole.bytes.substr(0, out.bytes.size()));
        }
    }
}

}  // namespace
}  // namespace svnx
