/*
 * Prints the class list with up to two category columns, once per copy. Each page opens with the
 * shared school line and title block plus the column titles, then takes one line per student. A
 * rule closes the page, followed by the student count on the last page or the continuation mark on
 * the others. The header and the student lines choose their columns from the same flags, so they
 * must be changed together.
 */
#include "logic/reports/student_information_report.h"

#include "logic/reports/listing_pages.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int STUDENTS_PER_PAGE = 45;
constexpr int NAME_WIDTH = 23;
// A first-column entry takes 15 columns in all: the text, two blanks, and filler up to 13.
constexpr int FIRST_COLUMN = 13;  // the first category's column, without its two blanks
constexpr int BLANK_FIELD = 12;

struct Columns {
    bool first, second;
    // With neither category, both columns are printed as blank fields.
    bool neither() const { return !first && !second; }
};

void printHeader(ReportWriter& out, const ReportPage& page, const SetupRecord& setup,
                 const Columns& c) {
    printSchoolLine(out, page);
    printTitleBlock(out, page);
    out.text(page.margin + blankRun(NAME_WIDTH));
    auto title = [&](const std::string& text) {
        out.control(page.codes.boldOn);
        out.control(page.codes.underlineOn);
        out.text(text);
        out.control(page.codes.underlineOff);
        out.control(page.codes.boldOff);
    };
    if (c.first || c.neither()) {
        title(setup.category1Title);
        // A title of 8 characters is followed by 2 + 5 blanks, so the second title starts 15
        // columns after the first.
        out.text("  " + blankRun(FIRST_COLUMN - static_cast<int>(setup.category1Title.size())));
    }
    // When only the second category is chosen nothing is printed for the first, so this column
    // moves left to directly after the name; printStudent does the same.
    if (c.second || c.neither()) title(setup.category2Title);
    out.lineEnd();
    out.lineEnd();
}

void printBlankField(ReportWriter& out, const PrinterControlSet& codes) {
    out.control(codes.underlineOn);
    out.text(blankRun(BLANK_FIELD));
    out.control(codes.underlineOff);
}

void printStudent(ReportWriter& out, const ReportPage& page, const Columns& c,
                  const StudentEntry& student) {
    out.text(page.margin + withLeader(student.name, NAME_WIDTH));
    // A chosen category without a value gets an underlined field to fill in by hand, as both
    // columns do when neither is chosen.
    if ((c.first && student.category1.empty()) || c.neither()) {
        printBlankField(out, page.codes);
        out.text(PAD3);
    } else if (c.first) {
        out.text(student.category1 + "  " +
                 blankRun(FIRST_COLUMN - static_cast<int>(student.category1.size())));
    }
    if ((c.second && student.category2.empty()) || c.neither()) {
        printBlankField(out, page.codes);
    } else if (c.second) {
        out.text(student.category2);
    }
    out.lineEnd();
}

}  // namespace

ReportEnd printStudentInformation(const ClassRecord& record, const SetupRecord& setup,
                                  const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const ReportPage page = reportPageFor(record, setup, job, LISTING_MARGIN);
    const Columns c{job.includeCategory1, job.includeCategory2};
    const int students = listedStudents(record);
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printHeader(out, page, setup, c);
        for (int s = 1; s <= students; ++s) {
            // Asked before the student's line, so an abort ends the report between two lines, with
            // no rule or form feed after it.
            if (!out.groupDone()) return out.end();
            printStudent(out, page, c, record.students[s]);
            const bool last = s == students;
            // A page closes after every 45th student and after the last one. With 90 students the
            // page breaks come after 45 and 90, and since 90 is also the last, it gets the count
            // and no empty page follows.
            if (!last && s % STUDENTS_PER_PAGE != 0) continue;
            out.text(page.margin + std::string(65, '-'));
            out.lineEnd();
            if (last) {
                out.text(page.margin);
                out.control(page.codes.underlineOn);
                out.control(page.codes.boldOn);
                out.text(intText(static_cast<std::int16_t>(students)) + " students");
                out.control(page.codes.underlineOff);
                out.control(page.codes.boldOff);
                out.lineEnd();
            } else {
                out.lineEnd();
                printContinued(out, page);
            }
            out.formFeed();
            // The next page is begun only when a student remains for it; the three empty lines
            // stand above continuation headers, not above a copy's first one.
            if (!last) {
                printBlankLines3(out);
                printHeader(out, page, setup, c);
            }
        }
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
