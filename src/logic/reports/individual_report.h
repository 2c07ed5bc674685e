// The individual grade report: every test of a range with the student's score, and on request
// the test averages, the test descriptions, the student's and the class's average, the
// attendance and the four tagged comments; one student per page, or several sharing a page
// under a reduced header.
#pragma once

#include <string>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"
#include "logic/reports/student_reports.h"

namespace svnx {

// How the comments are laid out: none without comments; compact from 35 tests in the range on
// (no empty lines around the heading and the comments, no teacher line), full below that.
enum class CommentLayout { None, Compact, Full };

inline constexpr int COMPACT_FROM_TESTS = 35;
inline constexpr int SEVERAL_PER_PAGE_UP_TO = 21;
inline constexpr int TESTS_PER_PAGE = 39;

// The individual grade report's own options, beside the shared ones of its ReportJob.
struct IndividualOptions {
    bool includeComments = false;
    CommentLayout commentLayout = CommentLayout::None;
    bool severalPerPage = false;
    bool includeAverages = false;
    bool includeDescriptions = false;
    bool includeAttendance = false;
};

CommentLayout commentLayoutFor(bool includeComments, int testsInRange);

// The column heading over the test lines: weight or points, with or without the test
// averages and the descriptions.
std::string individualHeading(bool weighted, bool averages, bool descriptions);

// Prints every copy for the selected students over tests job.firstTest..job.lastTest. The
// channel is opened before (top margin -1; draft when descriptions are included) and ended
// after by the caller. Before each test line it asks output.groupDone() and stops at once on
// false (Aborted); it stops at the first text() or control() that returns false (Failed).
ReportEnd printIndividualPages(const ClassRecord& record, const SetupRecord& setup,
                               const ReportJob& job, const IndividualOptions& options,
                               const StudentSelection& selection, const TaggedComments& comments,
                               ReportOutput& output);

}  // namespace svnx
