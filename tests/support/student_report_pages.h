// The small class the progress and individual grade reports are worked out on by hand, the
// two printers' codes and the pieces of their pages that both reports share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/reports/printer_table.h"
#include "logic/reports/student_reports.h"
#include "support/marks_class_builder.h"

namespace svnx::test_support {
// An inline namespace of its own, so these helpers never meet the listing reports' ones of the
// same names (DOT_MATRIX, ...) in the one test program.
inline namespace student_pages {

struct Codes {
    const char* what;
    int entry;
    std::string wideOn, wideOff, condensedOff, pica, boldOn, boldOff, underlineOn, underlineOff;
};

inline const Codes DOT_MATRIX{"dot matrix (entry 1)",
                              1,
                              "\x0e",
                              "\x14\x1bP",
                              "\x12\x1bP",
                              "\x1bP",
                              "\x1b"
                              "E",
                              "\x1b"
                              "F",
                              "\x1b-1",
                              "\x1b-0"};
inline const Codes LASER{"laser (entry 27)", 27,         "",         "\x1b(s10H", "\x1b(s10H",
                         "\x1b(s10H",        "\x1b(s3B", "\x1b(s0B", "\x1b&dD",   "\x1b&d@"};

inline const std::string CRLF = "\r\n";
inline const std::string M(8, ' ');  // the margin
inline std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}
inline std::string emptyLines(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += CRLF;
    return lines;
}

inline SetupRecord setupFor(int printerEntry) {
    SetupRecord setup;
    setup.teacherName = "J. Marsh";
    EXPECT_TRUE(applyPrinterTable(setup.printerCodes, printerEntry, {}));
    return setup;
}

// Three students and three tests:
//   Quiz1, dated 09-12, out of 20, weight 20; Lab2, undated, out of 10, weight 30;
//   Exam, dated 10-01, out of 50, weight 50 ("Unit exam").
//   Abbott  18 (90%)    9 (90%)  45 (90%)    average 90 (A)
//   Bell    12.5 (63%)  x        40 (80%)    weighted (12.5 + 40) / 70 = 75; by total marks
//                                            52.5 / 70 = 75 (B)
//   Cho     *           *        *           no average, letter grade "*"
// Test averages: Quiz1 (90 + 63) / 2 = 76.5 -> 77; Lab2 90; Exam 85.
// Class average (90 + 75) / 2 = 82.5 -> 83 (A).
inline std::unique_ptr<ClassRecord> smallClass(bool weighted, const SetupRecord& setup) {
    const std::vector<TestColumn> tests =
        weighted ? std::vector<TestColumn>{{20, 20}, {10, 30}, {50, 50}}
                 : std::vector<TestColumn>{{20, 0}, {10, 0}, {50, 0}};
    auto record = buildClass(tests, {{18, 9, 45}, {12.5f, X, 40}, {N, N, N}});
    record->schoolName = "Lakeside High";
    record->schoolPhone = "555-0142";
    record->className = "BIO-11A";
    record->courseDescription = "Biology 11";
    const char* names[] = {"Abbott, Ann", "Bell, Bo", "Cho, Cy"};
    for (int s = 1; s <= 3; ++s) record->students[s].name = names[s - 1];
    record->students[1].absences = 2;
    record->students[1].unauthorisedAbsences = 1;
    record->students[1].lates = 3;
    record->students[2].lates = 1;
    const char* testNames[] = {"Quiz1", "Lab2", "Exam"};
    const char* dates[] = {"09-12", "", "10-01"};
    for (int t = 1; t <= 3; ++t) {
        record->tests[t].name = testNames[t - 1];
        record->tests[t].date = dates[t - 1];
    }
    record->tests[3].description = "Unit exam";
    deriveAllMarks(*record, setup);
    return record;
}

inline ReportJob studentJob(ReportItem item, GradeFormat format) {
    ReportJob job;
    job.reportNumber = item;
    job.reportName = item == ReportItem::Progress ? "Progress Report" : "GRADE REPORT";
    job.firstTest = 1;
    job.lastTest = 3;
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    job.gradeFormat = format;
    job.signatureLine = "chosen";
    return job;
}

inline StudentSelection chosen(std::initializer_list<int> students) {
    StudentSelection selection;
    for (int s : students) toggleStudent(selection, s);
    return selection;
}

// "Très bien" as code page 437 has it.
inline const std::string TRES_BIEN = "Tr\x8as bien";

inline TaggedComments someComments() {
    TaggedComments comments;
    comments[1] = {"Works hard.", "", TRES_BIEN, ""};
    return comments;
}

inline std::string schoolLines() {
    return M + "Lakeside High" + blanks(65 - 13 - 9) + "14-Dec-26" + CRLF + M +
           "Teacher: J. Marsh" + CRLF;
}

// A text centred as the report's title: 33 blanks less its length, halved without double width.
inline std::string centred(const Codes& c, const std::string& text) {
    const std::size_t length = c.wideOn.empty() ? text.size() / 2 : text.size();
    return c.wideOff + M + blanks(33 - length) + c.wideOn + c.boldOn + text;
}

inline std::string bold(const Codes& c, const std::string& label) {
    return c.boldOn + label + c.boldOff;
}
inline std::string underlined(const Codes& c, const std::string& text) {
    return c.underlineOn + text + c.underlineOff;
}

inline std::string commentLines(const Codes& c, const StudentComments& comments) {
    std::string lines;
    for (std::size_t k = 0; k < 4; ++k) {
        lines += c.underlineOff + M + (k == 0 ? bold(c, "Comments: ") : blanks(10)) +
                 underlined(c, comments[k] + blanks(55 - comments[k].size())) + CRLF;
    }
    return lines;
}

inline std::string teacherLine(const Codes& c) {
    return M + blanks(26) + bold(c, "Teacher: ") + underlined(c, blanks(30)) + CRLF;
}
inline std::string signatureLine(const Codes& c) {
    return M + blanks(18) + bold(c, "Parent/Guardian: ") + underlined(c, blanks(30)) + CRLF;
}

inline std::vector<std::string> splitPages(const std::string& bytes) {
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\x0c', start)) != std::string::npos; start = end + 1)
        pages.push_back(bytes.substr(start, end - start));
    pages.push_back(bytes.substr(start));  // after the last form feed: must be empty
    return pages;
}

inline int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
        ++n;
    return n;
}

// Two letters to a page, seven empty lines between them, the next page starting with three
// line ends; the last form feed of the job is followed by nothing.
}  // namespace student_pages
}  // namespace svnx::test_support
