/*
 * Prints one line per listed student with the attendance figures the job asks for, in columns that
 * close up when a figure is left out. The choice is read once into Figures and passed to the
 * header, the rows and the totals, which must all test it in the same order to stay aligned. Each
 * page ends with a dashed line and a form feed; the sums over the whole class come only on the
 * last page.
 */
#include "logic/reports/attendance_report.h"

#include "logic/reports/listing_pages.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int STUDENTS_PER_PAGE = 45;
constexpr int NAME_WIDTH = 23;

// With no figure chosen, any() is false and selects the roster layout, which has no totals.
struct Figures {
    bool absences, unauthorised, lates;
    bool any() const { return absences || unauthorised || lates; }
};

void printTitle(ReportWriter& out, const PrinterControlSet& codes, std::string_view title) {
    out.control(codes.boldOn);
    out.control(codes.underlineOn);
    out.text(title);
    out.control(codes.underlineOff);
    out.control(codes.boldOff);
}

void printHeader(ReportWriter& out, const ReportPage& page, const Figures& f) {
    printSchoolLine(out, page);
    printTitleBlock(out, page);
    out.text(page.margin + blankRun(NAME_WIDTH));
    // The roster borrows the "Absences" title for its empty field, hence the second condition.
    if (f.absences || !f.any()) {
        printTitle(out, page.codes, "Absences");
        out.text("  ");
    }
    if (f.unauthorised) {
        printTitle(out, page.codes, "Unauth.Abs.");
        out.text("  ");
    }
    if (f.lates) printTitle(out, page.codes, "Times Late");
    out.lineEnd();
    out.lineEnd();
}

void printStudent(ReportWriter& out, const ReportPage& page, const Figures& f,
                  const StudentEntry& student) {
    out.text(page.margin + withLeader(student.name, NAME_WIDTH));
    if (!f.any()) {
        out.text("  ");
        out.control(page.codes.underlineOn);
        out.text(PAD3);
        out.control(page.codes.underlineOff);
    }
    // Each figure ends 11 characters after the one before. With all three chosen they end at
    // columns 28, 39 and 50 after the margin: 23 + 5, then 6 + 5 twice.
    std::string figures;
    if (f.absences) figures += padLeft(intText(student.absences), 5) + blankRun(6);
    if (f.unauthorised) figures += padLeft(intText(student.unauthorisedAbsences), 5) + blankRun(6);
    if (f.lates) figures += padLeft(intText(student.lates), 5);
    out.text(figures);
    out.lineEnd();
}

void printTotals(ReportWriter& out, const ReportPage& page, const Figures& f,
                 const ClassRecord& record, int students) {
    // Sums over the class are kept in 32 bits and printed with longText, since they can grow well
    // beyond one student's count.
    std::int32_t absences = 0, unauthorised = 0, lates = 0;
    for (int s = 1; s <= students; ++s) {
        absences += record.students[s].absences;
        unauthorised += record.students[s].unauthorisedAbsences;
        lates += record.students[s].lates;
    }
    // The label ends at column 22, one short of the name field, and the totals are six wide
    // instead of five. They therefore end at 28, 39 and 50 like the figures above, with one more
    // digit of room.
    std::string line = page.margin + blankRun(13) + "TOTALS-->";
    if (f.absences) line += padLeft(longText(absences), 6) + std::string(PAD5);
    if (f.unauthorised) line += padLeft(longText(unauthorised), 6) + std::string(PAD5);
    if (f.lates) line += padLeft(longText(lates), 6);
    out.text(line);
    out.lineEnd();
}

}  // namespace

ReportEnd printAttendanceReport(const ClassRecord& record, const SetupRecord& setup,
                                const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    const ReportPage page = reportPageFor(record, setup, job, LISTING_MARGIN);
    const Figures f{job.showAbsences, job.showUnauthorised, job.showLates};
    const int students = listedStudents(record);
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printHeader(out, page, f);
        for (int s = 1; s <= students; ++s) {
            // Asked before the student is printed; on false the page is left as it stands, without
            // a dashed line, totals or form feed.
            if (!out.groupDone()) return out.end();
            printStudent(out, page, f, record.students[s]);
            const bool last = s == students;
            // Only a full page or the last student goes on to the page end. With 90 students that
            // happens at 45 and 90, and the second time no further page is begun.
            if (!last && s % STUDENTS_PER_PAGE != 0) continue;
            out.text(page.margin + std::string(65, '-'));
            out.lineEnd();
            // The totals take the place of the blank line that otherwise follows the dashed line.
            if (last && f.any()) {
                printTotals(out, page, f, record, students);
            } else {
                out.lineEnd();
                if (!last) printContinued(out, page);
            }
            // Sent for the last page as well, so the next copy starts on a fresh sheet.
            out.formFeed();
            if (!last) {
                printBlankLines3(out);
                printHeader(out, page, f);
            }
        }
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
