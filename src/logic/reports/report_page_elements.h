// The page elements several reports share: empty lines, the school line with the date and the
// teacher, the title block with the report's title and name, and the "[Cont'd]" mark at the
// foot of a page whose entries go on. Each line starts with the report's margin and ends in
// CR LF; an empty line is a bare CR LF.
#pragma once

#include <string>
#include <string_view>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"
#include "logic/reports/report_writer.h"

namespace svnx {

// What the shared page elements print, for one report.
struct ReportPage {
    std::string margin;  // the report's left margin, a run of blanks
    PrinterControlSet codes;
    ReportItem item = ReportItem::Gradebook1;
    std::string schoolName;
    std::string teacherName;
    std::string dateText;
    std::string className;
    std::string courseDescription;
    std::string reportTitle;
    std::string reportName;  // printed in upper case
    PrintQuality quality = PrintQuality::Draft;
    // The individual grade report's compact layout: no empty line after the title block's rule.
    bool compact = false;
};

// The page elements of a report from the open class, the setup and the report's options.
ReportPage reportPageFor(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                         std::string_view margin);

void printBlankLine(ReportWriter& out);
void printBlankLines3(ReportWriter& out);

// The school name with the date ending at column 65 after the margin (73 on the blank
// attendance form, seating plan and score sheet), then "Teacher: " and the teacher's name.
void printSchoolLine(ReportWriter& out, const ReportPage& page);

// The class name (with the course description on the individual grade report, the list of
// assignments and the lesson plan list), the centred title and report name in double width and
// bold, and an underlined rule.
void printTitleBlock(ReportWriter& out, const ReportPage& page);

// "[Cont'd]" near the right edge: the entries go on beyond this page.
void printContinued(ReportWriter& out, const ReportPage& page);

}  // namespace svnx
