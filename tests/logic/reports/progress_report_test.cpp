/*
 * Checks the progress report, a letter per student printed two to a page, by comparing the bytes
 * or text gathered by a collecting output with expected letters built here. One test spells out a
 * whole page for a dot matrix and a laser printer. The others narrow down to the grade and
 * attendance lines, the sharing of pages, the typeface commands around the comments, and stopping
 * early. Each follows the same path: make a setup for a printer entry, build a class, describe the
 * job and the chosen students, print, then search what was collected.
 */
#include "logic/reports/progress_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/collecting_report_output.h"
#include "support/student_report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

std::string progressLetter(const Codes& c, const std::string& name, const std::string& grade,
                           const std::string& attendance, const StudentComments& comments) {
    // The order of the pieces is the order on paper. Wide, bold and pica are reset here after the
    // second title line and not between the two, so both lines of the title share one style. The
    // attendance text arrives ready made, because its wording depends on the figures the job asks
    // for.
    return schoolLines() + M + "555-0142" + CRLF + CRLF +                           //
           centred(c, "FIRST TERM") + CRLF +                                        //
           centred(c, "PROGRESS REPORT") + c.wideOff + c.boldOff + c.pica + CRLF +  //
           M + underlined(c, blanks(65)) + CRLF + CRLF +                            //
           M + bold(c, "STUDENT: ") + name + CRLF + CRLF +                          //
           M + bold(c, "COURSE: ") + "BIO-11A" + CRLF +                             //
           M + M + "Biology 11" + CRLF + CRLF +                                     //
           M + bold(c, "Current grade: ") + grade + CRLF + CRLF +                   //
           M + attendance + CRLF + CRLF +                                           //
           commentLines(c, comments) + CRLF + CRLF +                                //
           teacherLine(c) + CRLF + signatureLine(c);
}

TEST(ProgressReport, OnePageOfTwoLettersByHand) {
    for (const Codes& c : {DOT_MATRIX, LASER}) {
        SCOPED_TRACE(c.what);
        const SetupRecord setup = setupFor(c.entry);
        const auto record = smallClass(true, setup);
        CollectingReportOutput out;
        EXPECT_EQ(
            printProgressPages(*record, setup, studentJob(ReportItem::Progress, GradeFormat::Both),
                               chosen({1, 2}), someComments(), out),
            ReportEnd::Finished);
        // With both formats chosen, the percentage and the letter are joined by two spaces: "90%
        // A". The absence counts are each followed by four spaces, and the count of lates ends the
        // line without any.
        const std::string abbott =
            progressLetter(c, "Abbott, Ann", "90%  A",
                           bold(c, "Total absences: ") + "2    " + bold(c, "Unauth'd absences: ") +
                               "1    " + bold(c, "Times late: ") + "3",
                           {"Works hard.", "", TRES_BIEN, ""});
        // An empty set of comments still goes through the same comment block, so a student without
        // remarks gets the full letter.
        const std::string bell =
            progressLetter(c, "Bell, Bo", "75%  B",
                           bold(c, "Total absences: ") + "0    " + bold(c, "Unauth'd absences: ") +
                               "0    " + bold(c, "Times late: ") + "1",
                           {});
        // Seven empty lines part the two letters, and the one form feed comes after the second. A
        // form feed between them would put each letter on its own sheet.
        EXPECT_EQ(out.bytes, abbott + emptyLines(7) + bell + "\x0c");
        // One group is counted per letter, which the abort test further down relies on.
        EXPECT_EQ(out.groups, 2);
    }
}

// The grade and attendance lines of a letter, for the student with no average and for each
// choice of attendance figures.
TEST(ProgressReport, GradeAndAttendanceLines) {
    const Codes& c = DOT_MATRIX;
    const SetupRecord setup = setupFor(c.entry);
    const auto record = smallClass(true, setup);
    struct Case {
        GradeFormat format;
        bool absences, unauthorised, lates;
        std::string grade, attendance;
    };
    // Student 3 has no average, so "*" stands in for each part of the grade. The numeric form
    // keeps the two-space gap after it ("*  "), and the combined form gives "*  *". With no
    // attendance figure chosen, the line falls back to the absences label and an underlined blank
    // three spaces wide, to be filled in by hand.
    const Case cases[] = {
        {GradeFormat::Numeric, true, true, true, "*  ",
         bold(c, "Total absences: ") + "0    " + bold(c, "Unauth'd absences: ") + "0    " +
             bold(c, "Times late: ") + "0"},
        {GradeFormat::Both, false, false, false, "*  *",
         bold(c, "Total absences: ") + underlined(c, "   ")},
        {GradeFormat::Letter, false, false, true, "*", bold(c, "Times late: ") + "0"},
        {GradeFormat::Letter, false, true, false, "*", bold(c, "Unauth'd absences: ") + "0    "},
    };
    for (const Case& k : cases) {
        ReportJob job = studentJob(ReportItem::Progress, k.format);
        job.showAbsences = k.absences;
        job.showUnauthorised = k.unauthorised;
        job.showLates = k.lates;
        CollectingReportOutput out;
        printProgressPages(*record, setup, job, chosen({3}), {}, out);
        // Searching from the line break before the grade through to the underline-off that opens
        // the comments pins down both lines completely. A figure that was not asked for would
        // break the match.
        EXPECT_NE(out.bytes.find(CRLF + M + bold(c, "Current grade: ") + k.grade + CRLF + CRLF + M +
                                 k.attendance + CRLF + CRLF + c.underlineOff),
                  std::string::npos)
            << "grade " << k.grade;
    }
}

TEST(ProgressReport, LettersShareAPageByTwos) {
    const SetupRecord setup = setupFor(1);
    // Three students with a single score each are enough, since the number of letters is what
    // counts here.
    auto record = buildClass({{10, 1}}, ScoreRows(3, std::vector<float>{5}));
    deriveAllMarks(*record, setup);
    const std::string letterEnd = "Parent/Guardian: ";
    struct Case {
        std::vector<int> students;
        int copies;
        std::vector<int> lettersPerPage;
    };
    // Pairing starts afresh with each copy. Three students in two copies give pages of 2, 1, 2 and
    // 1 letters: student 3 is left alone at the end of the first copy and does not share a sheet
    // with student 1 of the second.
    const Case cases[] = {
        {{1}, 1, {1}},       {{1, 2}, 1, {2}}, {{1, 2, 3}, 1, {2, 1}}, {{1, 2, 3}, 2, {2, 1, 2, 1}},
        {{2, 3}, 2, {2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.students.size()) + " students, " + std::to_string(k.copies) +
                     " copies");
        StudentSelection selection;
        for (int s : k.students) toggleStudent(selection, s);
        ReportJob job = studentJob(ReportItem::Progress, GradeFormat::Numeric);
        job.copies = k.copies;
        CollectingReportOutput out;
        printProgressPages(*record, setup, job, selection, {}, out);
        const std::vector<std::string> pages = splitPages(out.shown);
        // Each page ends in a form feed, so splitting there leaves one more piece than there are
        // pages, and that last piece must be empty.
        ASSERT_EQ(pages.size(), k.lettersPerPage.size() + 1);
        EXPECT_EQ(pages.back(), "") << "nothing after the job's last form feed";
        for (std::size_t p = 0; p < k.lettersPerPage.size(); ++p) {
            const std::string& page = pages[p];
            EXPECT_EQ(countOf(page, "PROGRESS REPORT"), k.lettersPerPage[p]) << "page " << p + 1;
            // The first page starts directly at the margin; each later page starts with three
            // empty lines, including the first page of a second copy.
            const std::string lead = p == 0 ? M : CRLF + CRLF + CRLF + M;
            EXPECT_EQ(page.substr(0, lead.size()), lead) << "page " << p + 1;
            // A lone letter is followed by seven empty lines; two are separated by them.
            const std::string signed_ = blanks(30) + CRLF;
            // Seven empty lines are seven CRLF pairs, hence the 14 extra bytes cut from the end of
            // a page with one letter. On a page with two, the text ends right at the second
            // signature line, and the gap is found once, followed by the margin of the second
            // letter.
            const bool lone = k.lettersPerPage[p] == 1;
            EXPECT_EQ(page.substr(page.size() - signed_.size() - (lone ? 14 : 0)),
                      signed_ + (lone ? emptyLines(7) : ""));
            EXPECT_EQ(countOf(page, signed_ + emptyLines(7) + M), lone ? 0 : 1);
        }
    }
}

TEST(ProgressReport, TypefaceCommandsOnlyOnTheKxP1124InLetterQuality) {
    struct Case {
        int entry;
        const char* name;
        PrintQuality quality;
        bool framed;
    };
    // The commands need both the right printer and letter quality: the same printer in draft, or
    // another printer in letter quality, must print the comments without them.
    const Case cases[] = {
        {5, "Panasonic KX-P1124", PrintQuality::NearLetter, true},
        {5, "Panasonic KX-P1124", PrintQuality::Draft, false},
        {1, "Epson FX-85", PrintQuality::NearLetter, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetupRecord setup = setupFor(k.entry);
        setup.printerName = k.name;
        const auto record = smallClass(true, setup);
        ReportJob job = studentJob(ReportItem::Progress, GradeFormat::Numeric);
        job.quality = k.quality;
        CollectingReportOutput out;
        printProgressPages(*record, setup, job, chosen({1}), someComments(), out);
        // The expected bytes use the codes of the setup itself, so the same two patterns serve
        // both printers.
        const PrinterControlSet& p = setup.printerCodes;
        const std::string first = p.underlineOff + M + p.boldOn + "Comments: " + p.boldOff +
                                  (k.framed ? "\x1bk4" : "") + p.underlineOn + "Works hard.";
        // The closing command comes after the line break of the last comment line and before the
        // empty lines, so the signature part below is back in the former typeface.
        const std::string after =
            p.underlineOff + CRLF + (k.framed ? "\x1bk2" : "") + CRLF + CRLF + M + blanks(26);
        EXPECT_NE(out.bytes.find(first), std::string::npos);
        EXPECT_NE(out.bytes.find(blanks(55) + after), std::string::npos);
        // The opening command is the one to look for over the whole output. The closing bytes ESC
        // k 2 also end entry 5's own NLQ-on code in the printer table, so finding them would not
        // tell whether the comments were framed.
        EXPECT_EQ(out.bytes.find("\x1bk4") != std::string::npos, k.framed);
    }
}

TEST(ProgressReport, AbortAfterAttendanceAndFailureStopEverything) {
    const SetupRecord setup = setupFor(1);
    const auto record = smallClass(true, setup);
    const ReportJob job = studentJob(ReportItem::Progress, GradeFormat::Numeric);
    CollectingReportOutput aborted;
    // The stop falls in the second letter, after its heading and attendance but before its
    // comments. That is why "STUDENT: " is seen twice and "Comments: " once, and the third student
    // is never begun.
    aborted.abortAtGroup = 2;
    EXPECT_EQ(printProgressPages(*record, setup, job, chosen({1, 2, 3}), {}, aborted),
              ReportEnd::Aborted);
    EXPECT_EQ(countOf(aborted.shown, "Comments: "), 1);
    EXPECT_EQ(countOf(aborted.shown, "STUDENT: "), 2);
    EXPECT_EQ(aborted.callsAfterStop, 0);
    CollectingReportOutput failed;
    // The call number just has to be reached before the report is complete; otherwise the result
    // would be Finished. After a failure, as after an abort, not one further call may reach the
    // output.
    failed.failAtCall = 40;
    EXPECT_EQ(printProgressPages(*record, setup, job, chosen({1, 2, 3}), {}, failed),
              ReportEnd::Failed);
    EXPECT_EQ(failed.callsAfterStop, 0);
}

}  // namespace
}  // namespace svnx
