// The progress report: a short letter to parents and guardians for each chosen student, with
// the current grade, the attendance, four comments and a place for the teacher's and a
// parent's signature, two letters to a page.
#pragma once

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_page_elements.h"
#include "logic/reports/report_writer.h"
#include "logic/reports/student_reports.h"

namespace svnx {

// Prints every copy of the progress report for the selected students, in slot order, with the
// comments tagged to them. The channel is opened before (top margin -1, the chosen quality)
// and ended after by the caller. After each student's attendance line it asks
// output.groupDone() and stops at once on false (Aborted); it stops at the first text() or
// control() that returns false (Failed).
ReportEnd printProgressPages(const ClassRecord& record, const SetupRecord& setup,
                             const ReportJob& job, const StudentSelection& selection,
                             const TaggedComments& comments, ReportOutput& output);

// What the progress report and the individual grade report print alike.
struct CommentBlockStyle {
    const PrinterControlSet& codes;
    bool typefaceSwitch = false;
};
// The four comment lines, "Comments: " before the first, each comment underlined over its 55
// places, and the typeface command after the block when the printer switches typefaces. Ends
// with the line end after the last comment line.
void printCommentBlock(ReportWriter& out, const CommentBlockStyle& style,
                       const StudentComments& comments);
// "Teacher: " and an underlined place to sign, 26 blanks in.
void printTeacherLine(ReportWriter& out, const PrinterControlSet& codes);
// The parent/guardian line chosen for the report (or an empty line), 18 blanks in.
void printSignatureLine(ReportWriter& out, const ReportJob& job, const PrinterControlSet& codes);

// The grade as the chosen format prints it: the average and "%" with `gap` blanks (an
// asterisk when there is none) and/or the letter grade.
std::string gradeText(GradeFormat format, std::int16_t average, std::string_view letter,
                      std::size_t gap);

inline constexpr std::string_view STUDENT_REPORT_MARGIN = "        ";

}  // namespace svnx
