/*
 * Draws an empty grid with one row per listed student, as an attendance form or a score sheet. The
 * cell pattern of a row is built once and reused by all rows, so the two forms differ only in that
 * pattern, the month line and a closing plain row. Names print at normal width and cells in
 * condensed print, which makes the order of the control codes within a row matter.
 */
#include "logic/reports/blank_form_report.h"

#include "logic/reports/listing_pages.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int STUDENTS_PER_PAGE = 40;
constexpr std::size_t NAME_FIELD = 22;
constexpr int BLANK_ROWS = 5;

struct Form {
    ReportPage page;
    bool attendance = true;
    std::string cells;  // the row's cells, "__|" or "_____|" repeated
};

// Both patterns are 84 characters long, 28 x 3 or 14 x 6, so with the closing blank and the two
// bars a row takes 88 on either form. Condensed print is left on for the caller to end.
void printCells(ReportWriter& out, const Form& f) {
    out.control(f.page.codes.condensedOn);
    out.text("|");
    out.control(f.page.codes.underlineOn);
    out.text(f.cells + "__");
    out.control(f.page.codes.underlineOff);
    out.text("|");
}

// A row whose name field is printed plainly (blank).
void printPlainRow(ReportWriter& out, const Form& f) {
    // The row before may have left condensed print on, which would narrow the name field and shift
    // the cells.
    out.control(f.page.codes.condensedOff);
    out.text(f.page.margin + blankRun(NAME_FIELD));
    printCells(out, f);
    out.lineEnd();
}

// A row whose name field is underlined: a student's name, or blank for one still to come.
void printNameRow(ReportWriter& out, const Form& f, std::string_view name) {
    const PrinterControlSet& codes = f.page.codes;
    out.control(codes.condensedOff);
    out.control(codes.underlineOff);
    out.text(f.page.margin);
    out.control(codes.underlineOn);
    // Padding to the full field makes the rule equally long under a short name and under an empty
    // one.
    out.text(padRight(name, NAME_FIELD));
    printCells(out, f);
    out.control(codes.condensedOff);
    out.lineEnd();
}

void printHeader(ReportWriter& out, const Form& f) {
    const PrinterControlSet& codes = f.page.codes;
    printSchoolLine(out, f.page);
    printTitleBlock(out, f.page);
    if (f.attendance) {
        out.text(f.page.margin);
        out.control(codes.boldOn);
        out.text("MONTH: ");
        out.control(codes.underlineOn);
        out.text(blankRun(12));
        out.control(codes.underlineOff);
        out.control(codes.boldOff);
    }
    // On the attendance form the first line end finishes the month line; on the score sheet both
    // give blank lines.
    out.lineEnd();
    out.lineEnd();
    // The underlined cells of this row form the top edge of the grid.
    printPlainRow(out, f);
}

}  // namespace

ReportEnd printBlankForm(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job,
                         ReportOutput& output) {
    ReportWriter out(output);
    Form f{reportPageFor(record, setup, job, FORM_MARGIN), true, {}};
    f.page.reportTitle.clear();
    // Any report number other than the score sheet's gives the attendance form.
    f.attendance = job.reportNumber != ReportItem::BlankScoreSheet;
    const int cells = f.attendance ? 28 : 14;
    for (int i = 0; i < cells; ++i) f.cells += f.attendance ? "__|" : "_____|";
    const int students = listedStudents(record);
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printHeader(out, f);
        for (int s = 1; s <= students; ++s) {
            if (!out.groupDone()) return out.end();
            printNameRow(out, f, record.students[s].name);
            const bool last = s == students;
            if (!last && s % STUDENTS_PER_PAGE != 0) continue;
            // The spare rows close every page, not only the last, so a full page has 40 names and
            // 5 blanks.
            for (int i = 0; i < BLANK_ROWS; ++i) printNameRow(out, f, "");
            if (f.attendance) printPlainRow(out, f);
            // Ends the modes the last row may have left on before the page is fed.
            out.control(f.page.codes.underlineOff);
            out.control(f.page.codes.condensedOff);
            out.lineEnd();
            out.formFeed();
            if (!last) {
                printBlankLines3(out);
                printHeader(out, f);
            }
        }
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
