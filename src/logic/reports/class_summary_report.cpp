/*
 * Prints each listed student's average and letter grade, and ends with the class average, the
 * deviation and the number failing. Everything that depends on the whole class is settled by
 * planSummary before the first line goes out: which columns appear, whether ranks are shown, and
 * the raised averages with their grades. The printing functions then only read that plan, so each
 * page and each copy has the same layout and figures. When averages are raised, the class figures
 * follow the raised values, and a note under each page explains them.
 */
#include "logic/reports/class_summary_report.h"

#include <optional>
#include <vector>

#include "logic/marks/letter_grades.h"
#include "logic/reports/listing_pages.h"
#include "logic/reports/listing_report_rules.h"
#include "logic/stats/class_statistics.h"
#include "logic/text/decimal_text.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int STUDENTS_PER_PAGE = 40;
constexpr int NAME_WIDTH = 23;
// Holds the number, a point and a blank: "12. " fills it exactly, while "7. " is padded by one.
constexpr int RANK_WIDTH = 4;

// What the pages print for one student.
struct SummaryRow {
    std::int16_t average = NO_VALUE;
    // True only when raising changed this student's number, not merely because raising was asked
    // for.
    bool raised = false;
    std::string letterGrade;
};

// Keeps references to the record, the setup and the job, so all three must outlive it.
struct Summary {
    const ClassRecord& record;
    const SetupRecord& setup;
    const ReportJob& job;
    ReportPage page;
    // Empty when the job does not raise averages; its presence also decides whether the note is
    // printed.
    std::optional<RaiseBand> band;  // when raising
    bool absencesColumn = false;
    bool ranks = false;
    std::vector<SummaryRow> rows;  // by slot, 1..students
    int students = 0;
};

// Runs through all students before anything is printed, because one student can change the columns
// of every page.
Summary planSummary(const ClassRecord& record, const SetupRecord& setup, const ReportJob& job) {
    Summary s{
        record, setup, job, reportPageFor(record, setup, job, LISTING_MARGIN), std::nullopt, false,
        false,  {},    0};
    s.students = listedStudents(record);
    if (job.raiseAverages) s.band = raiseBandOf(setup.passMark);
    // Ranks hold only while the recorded averages never rise from one slot to the next. 80, 75, 75
    // keeps them; 80, 70, 75 drops them for the whole report, since the slot number would no
    // longer be a rank.
    s.ranks = true;
    // One more than the number of students, so that rows can be indexed by slot from 1; element 0
    // is not used.
    s.rows.resize(static_cast<std::size_t>(s.students) + 1);
    for (int i = 1; i <= s.students; ++i) {
        const StudentEntry& student = record.students[i];
        if (student.absences > 0) s.absencesColumn = true;
        if (i > 1 && student.average > record.students[i - 1].average) s.ranks = false;
        SummaryRow& row = s.rows[static_cast<std::size_t>(i)];
        row.average = s.band ? raisedAverage(*s.band, student.average) : student.average;
        row.raised = row.average != student.average;
        // The recorded grade stands unless averages are raised and letterGradeOf finds a grade for
        // the new one.
        row.letterGrade = record.letterGrades[i];
        // Raising grades every online student again from the averages printed.
        if (s.band)
            if (auto grade = letterGradeOf(setup, row.average)) row.letterGrade = std::move(*grade);
    }
    return s;
}

void boldUnderlined(ReportWriter& out, const PrinterControlSet& codes, std::string_view text) {
    out.control(codes.boldOn);
    out.control(codes.underlineOn);
    out.text(text);
    out.control(codes.underlineOff);
    out.control(codes.boldOff);
}

void printHeader(ReportWriter& out, const Summary& s) {
    printSchoolLine(out, s.page);
    printTitleBlock(out, s.page);
    // The rank field is counted in only when it is printed, so the titles keep their place over
    // the figures.
    out.text(s.page.margin + blankRun(NAME_WIDTH + (s.ranks ? RANK_WIDTH : 0)));
    boldUnderlined(out, s.page.codes, "Grade (%)");
    if (s.absencesColumn) {
        out.text(" ");
        boldUnderlined(out, s.page.codes, "Absences");
    }
    out.lineEnd();
    out.lineEnd();
}

void printStudent(ReportWriter& out, const Summary& s, int slot) {
    const PrinterControlSet& codes = s.page.codes;
    const SummaryRow& row = s.rows[static_cast<std::size_t>(slot)];
    std::string lead = s.page.margin;
    if (s.ranks) lead += padRight(std::to_string(slot) + ". ", RANK_WIDTH);
    lead +=
        withLeader(printedStudentName(s.record, s.setup, s.job.useStudentNumber, slot), NAME_WIDTH);
    if (row.average < 0) {
        out.text(lead + "    *");
    } else {
        const std::string digits = intText(row.average);
        // Right-aligns the average in four characters: "72" gets two blanks and "100" one. They
        // are sent before underlining starts, so only the digits are marked as raised.
        out.text(lead + blankRun(4 - static_cast<int>(digits.size())));
        if (row.raised) out.control(codes.underlineOn);
        out.text(digits);
    }
    // Sent for every row, whether or not underlining was started, so it cannot run on into the
    // grade.
    out.control(codes.underlineOff);
    std::string rest = "  " + padRight(row.letterGrade, 6);
    if (s.absencesColumn) rest += padLeft(intText(s.record.students[slot].absences), 3);
    out.text(rest);
    out.lineEnd();
}

// With boldOff false, bold print stays on past the line end. The class figures use this to run on
// in bold until their "Failed:" line ends it.
void printBoldLine(ReportWriter& out, const Summary& s, std::string_view text, bool boldOff) {
    out.text(s.page.margin);
    out.control(s.page.codes.boldOn);
    out.text(text);
    if (boldOff) out.control(s.page.codes.boldOff);
    out.lineEnd();
}

// The class average, the deviation and the failing students over the averages printed.
void printClassFigures(ReportWriter& out, const Summary& s) {
    std::vector<std::int16_t> averages;
    for (int i = 1; i <= s.students; ++i)
        averages.push_back(s.rows[static_cast<std::size_t>(i)].average);
    const auto average = averageAndFailing(averages, s.setup.passMark);
    // Without a class average there is nothing to measure deviation or failures against, so all
    // three lines show a star; the last one still ends bold print.
    if (!average) {
        printBoldLine(out, s, "Class average: *", false);
        printBoldLine(out, s, "Standard deviation:*", false);
        printBoldLine(out, s, "Failed:*", true);
        return;
    }
    // Measured about the class average just worked out, from the same printed values. It can be
    // missing even when the average is there, and then prints as a star.
    const auto deviation = standardDeviationTenths(averages, average->average);
    printBoldLine(out, s, "Class average: " + intText(average->average) + "%", false);
    printBoldLine(out, s,
                  "Standard deviation:" +
                      (deviation ? " " + scaledText(*deviation, 1) + " " : std::string("*")),
                  false);
    // The share is held in tenths of a percent, so 125 prints as 12.5%.
    printBoldLine(out, s,
                  "Failed:" + plainNumber(average->failingCount) + " (" +
                      scaledText(average->failingTenths, 1) + "%)",
                  true);
}

// Reads the band without a test, so it may be called only when averages are raised; printFooter
// checks this.
void printRaisingNote(ReportWriter& out, const Summary& s) {
    const PrinterControlSet& codes = s.page.codes;
    const RaiseBand& band = *s.band;
    out.text(s.page.margin);
    out.control(codes.underlineOn);
    out.control(codes.boldOn);
    // With a pass mark of 50 and a band from 45 to 48, the note reads "50 is a raised 45%-48%, and
    // 51% is a raised 50%." The two resulting marks are underlined, as raised averages are in the
    // rows.
    out.text(std::to_string(band.passMark));
    out.control(codes.underlineOff);
    out.text(" is a raised " + std::to_string(band.low) + "%-" + std::to_string(band.high) +
             "%, and ");
    out.control(codes.underlineOn);
    out.text(std::to_string(band.passMark + 1));
    out.control(codes.underlineOff);
    out.text("% is a raised " + std::to_string(band.passMark) + "%.");
    out.control(codes.boldOff);
    out.lineEnd();
}

void printFooter(ReportWriter& out, const Summary& s, bool last) {
    out.text(s.page.margin + std::string(65, '-'));
    out.lineEnd();
    // Counts the whole class on every page, not the students printed on that page.
    printBoldLine(out, s, "Students:" + plainNumber(s.students), false);
    if (last) printClassFigures(out, s);
    if (s.band) printRaisingNote(out, s);
}

}  // namespace

ReportEnd printClassSummary(const ClassRecord& record, const SetupRecord& setup,
                            const ReportJob& job, ReportOutput& output) {
    ReportWriter out(output);
    // Planned once and shared by all copies.
    const Summary s = planSummary(record, setup, job);
    const int copies = copiesOf(job);
    for (int copy = 1; copy <= copies && !out.stopped(); ++copy) {
        printHeader(out, s);
        for (int i = 1; i <= s.students; ++i) {
            // A refusal returns before the student is printed, leaving out the footer and the form
            // feed.
            if (!out.groupDone()) return out.end();
            printStudent(out, s, i);
            const bool last = i == s.students;
            // With 80 students the footer comes after 40 and 80, and only the second carries the
            // class figures.
            if (!last && i % STUDENTS_PER_PAGE != 0) continue;
            printFooter(out, s, last);
            if (!last) {
                printContinued(out, s.page);
                startNextPage(out);
                printHeader(out, s);
            }
        }
        // Ends the last page of the copy; the page changes within it go through startNextPage.
        out.formFeed();
        endCopy(out, copy, copies);
    }
    return out.end();
}

}  // namespace svnx
