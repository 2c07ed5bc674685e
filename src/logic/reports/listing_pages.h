// What the attendance, summary, list and blank-form reports share beyond the page elements:
// their margins, the dotted leader after a name, numbers printed plainly, the start of a new
// page and the end of a copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "logic/reports/report_page_elements.h"
#include "logic/reports/report_writer.h"

namespace svnx {

inline constexpr std::string_view LISTING_MARGIN = "        ";  // eight blanks
inline constexpr std::string_view FORM_MARGIN = "   ";          // the blank forms' three
inline constexpr std::string_view PAD3 = "   ";
inline constexpr std::string_view PAD5 = "     ";

// A run of blanks; none for a count of 0 or less.
std::string blankRun(int count);

// The text followed by as much of the leader (a blank and 25 full stops) as brings it to
// `width` characters; a text of that width or more gets none.
std::string withLeader(std::string_view text, int width);

// A number printed plainly: a leading blank (a minus sign when negative), the digits and one
// trailing blank.
std::string plainNumber(std::int32_t value);

// The student's name, or the student-number category (the one abbreviated "SN") when the
// report prints numbers in place of names.
std::string printedStudentName(const ClassRecord& record, const SetupRecord& setup,
                               bool studentNumber, int student);

// The online students a report lists: 1 to the online count, within the table.
int listedStudents(const ClassRecord& record);

// A new page: the form feed, three line ends for the top of the next sheet, and the page
// header the caller prints next.
void startNextPage(ReportWriter& out);

// After a copy's last page: three line ends for the top of the next sheet, unless this was the
// last copy (the job then ends).
void endCopy(ReportWriter& out, int copy, int copies);

// The number of copies the job asks for, within 1..999.
int copiesOf(const ReportJob& job);

}  // namespace svnx
