/*
 * Checks, byte for byte, the parts that the printed reports share: the school and teacher lines,
 * the title block, the continuation mark and the empty lines. The helper page() builds a
 * ReportPage with fixed texts, a test adjusts the fields it is about, and a ReportWriter over a
 * CollectingReportOutput takes the printing. The output gives two views of the result: bytes, with
 * the control sequences, and shown, with the text alone. The last test checks the step before
 * printing, how a ReportPage is filled from the class, the setup and the job.
 */
#include "logic/reports/report_page_elements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/reports/printer_table.h"
#include "support/collecting_report_output.h"
#include "support/printer_codes.h"

namespace svnx {
namespace {

using test_support::CollectingReportOutput;

const std::string MARGIN = "        ";
const std::string CRLF = "\r\n";

using test_support::codesOf;

// The report name, quality and compact flag keep their defaults, so a test that prints the title
// block sets the name itself. printerEntry picks the control sequences: 1 gives the dot-matrix
// ones, 27 the laser ones.
ReportPage page(ReportItem item, int printerEntry) {
    ReportPage p;
    p.margin = MARGIN;
    p.codes = codesOf(printerEntry);
    p.item = item;
    p.schoolName = "Northgate High";
    p.teacherName = "J. Marsh";
    p.dateText = "14-Dec-26";
    p.className = "BIO-11A";
    p.courseDescription = "Biology 11";
    p.reportTitle = "FIRST TERM";
    return p;
}

// n must not be negative: the cast would turn -1 into the largest size_t and the string
// constructor would throw.
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

TEST(ReportPageElements, SchoolLineEndsTheDateAtItsColumn) {
    struct Case {
        ReportItem item;
        int blanksBeforeDate;  // 65 (or 73) less the school name (14) and the date (9)
    };
    for (const Case& c : std::vector<Case>{{ReportItem::Attendance, 42},
                                           {ReportItem::BlankAttendanceForm, 50},
                                           {ReportItem::BlankSeatingPlan, 50},
                                           {ReportItem::BlankScoreSheet, 50},
                                           {ReportItem::IndividualGradeReport, 42}}) {
        SCOPED_TRACE(static_cast<int>(c.item));
        CollectingReportOutput out;
        ReportWriter writer(out);
        printSchoolLine(writer, page(c.item, 1));
        EXPECT_EQ(out.bytes, MARGIN + "Northgate High" + blanks(c.blanksBeforeDate) + "14-Dec-26" +
                                 CRLF + MARGIN + "Teacher: J. Marsh" + CRLF);
    }
}

// 50 characters of school name and 19 of date make 69, four more than the 65-column line, so the
// gap works out at -4. It has to be taken as no blanks: name and date then stand side by side and
// neither is cut.
TEST(ReportPageElements, SchoolLineWithoutRoomForTheGap) {
    ReportPage p = page(ReportItem::Attendance, 1);
    p.schoolName = std::string(50, 'S');
    p.dateText = "Friday, 14 December";  // longer than the menu allows: no blanks, no failure
    CollectingReportOutput out;
    ReportWriter writer(out);
    printSchoolLine(writer, p);
    EXPECT_EQ(out.bytes,
              MARGIN + p.schoolName + p.dateText + CRLF + MARGIN + "Teacher: J. Marsh" + CRLF);
}

// The title block on a dot-matrix printer (entry 1) and on the laser printer without double
// width (entry 27), where lengths count half when centring.
TEST(ReportPageElements, TitleBlockBytes) {
    // The literals are split after \x1b where E or F follows, because a hex escape takes every hex
    // digit after it: in one piece, \x1bE would be read as the single value 0x1bE. P, x and - are
    // no hex digits and need no split.
    const std::string wideOn = "\x0e", wideOff = "\x14\x1bP",
                      boldOn =
                          "\x1b"
                          "E",
                      boldOff =
                          "\x1b"
                          "F",
                      pica = "\x1bP", nlqOn = "\x1bx1", ulOn = "\x1b-1", ulOff = "\x1b-0";
    const std::string laserPitch = "\x1b(s10H", laserBoldOn = "\x1b(s3B", laserBoldOff = "\x1b(s0B",
                      laserUlOn = "\x1b&dD", laserUlOff = "\x1b&d@";

    struct Case {
        std::string what;
        ReportPage page;
        std::string expected;
    };
    std::vector<Case> cases;

    // Progress report in letter quality: 33 - 10 blanks before the title, 33 - 15 before the
    // name, letter quality on again before the 65-blank rule.
    ReportPage progress = page(ReportItem::Progress, 1);
    progress.reportName = "Progress Report";
    progress.quality = PrintQuality::NearLetter;
    // Each centred line turns wide printing off before its margin and blanks and on again before
    // its text, so the blanks keep the normal width. A wide character takes two columns, hence 33
    // - 10 and not 33 - 5: the title's 10 characters fill 20 columns, and 23 + 10 = 33 is its
    // middle.
    cases.push_back({"progress, dot matrix, NLQ", progress,
                     MARGIN + "BIO-11A" + CRLF + CRLF +                                           //
                         wideOff + MARGIN + blanks(23) + wideOn + boldOn + "FIRST TERM" + CRLF +  //
                         wideOff + MARGIN + blanks(18) + wideOn + boldOn + "PROGRESS REPORT" +
                         wideOff + boldOff + pica + CRLF +  //
                         nlqOn + MARGIN + ulOn + blanks(65) + ulOff + CRLF + CRLF});

    // Blank attendance form on the laser printer: an empty title keeps its 33 blanks; the
    // name (21 characters) counts 10 against 35; the rule is 73 wide.
    ReportPage form = page(ReportItem::BlankAttendanceForm, 27);
    form.reportTitle = "";
    form.reportName = "Blank Attendance Form";
    cases.push_back({"blank attendance form, laser", form,
                     MARGIN + "BIO-11A" + CRLF + CRLF +                           //
                         laserPitch + MARGIN + blanks(33) + laserBoldOn + CRLF +  //
                         laserPitch + MARGIN + blanks(25) + laserBoldOn + "BLANK ATTENDANCE FORM" +
                         laserPitch + laserBoldOff + laserPitch + CRLF +  //
                         MARGIN + laserUlOn + blanks(73) + laserUlOff + CRLF + CRLF});

    // The same form on the dot-matrix printer centres against 37.
    ReportPage formDot = form;
    // Only the codes differ from the case before, yet the blanks before the name change too: the
    // 21 characters now count in full, 37 - 21 = 16, where the laser has 35 - 10 = 25. The empty
    // title keeps its 33 blanks on both printers.
    formDot.codes = codesOf(1);
    cases.push_back({"blank attendance form, dot matrix", formDot,
                     MARGIN + "BIO-11A" + CRLF + CRLF +                            //
                         wideOff + MARGIN + blanks(33) + wideOn + boldOn + CRLF +  //
                         wideOff + MARGIN + blanks(16) + wideOn + boldOn + "BLANK ATTENDANCE FORM" +
                         wideOff + boldOff + pica + CRLF +  //
                         MARGIN + ulOn + blanks(73) + ulOff + CRLF + CRLF});

    // Lesson plan list: the course description, no title line, a 66-blank rule.
    ReportPage plans = page(ReportItem::LessonPlanList, 1);
    // The name's 16 characters give 33 - 16 = 17 blanks. The page still holds the report title set
    // by page(); this item leaves it out.
    plans.reportName = "Lesson Plan List";
    cases.push_back({"lesson plan list", plans,
                     MARGIN + "BIO-11A: Biology 11" + CRLF + CRLF +  //
                         wideOff + MARGIN + blanks(17) + wideOn + boldOn + "LESSON PLAN LIST" +
                         wideOff + boldOff + pica + CRLF +  //
                         MARGIN + ulOn + blanks(66) + ulOff + CRLF + CRLF});

    // Individual grade report, compact: no empty line after the rule.
    ReportPage individual = page(ReportItem::IndividualGradeReport, 1);
    // The name's 23 characters leave 33 - 23 = 10 blanks; the title above it is centred by itself,
    // 33 - 10 = 23.
    individual.reportName = "Individual Grade Report";
    individual.compact = true;
    cases.push_back({"individual grade report, compact", individual,
                     MARGIN + "BIO-11A: Biology 11" + CRLF + CRLF +                               //
                         wideOff + MARGIN + blanks(23) + wideOn + boldOn + "FIRST TERM" + CRLF +  //
                         wideOff + MARGIN + blanks(10) + wideOn + boldOn +
                         "INDIVIDUAL GRADE REPORT" + wideOff + boldOff + pica + CRLF +  //
                         MARGIN + ulOn + blanks(65) + ulOff + CRLF});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollectingReportOutput out;
        ReportWriter writer(out);
        printTitleBlock(writer, c.page);
        EXPECT_EQ(out.bytes, c.expected);
    }
}

// The mark is 8 characters long, so 57 and 58 blanks put its end at 65 and 66, the widths of the
// rules that the progress report and the lesson plan list have under their titles.
TEST(ReportPageElements, ContinuedMarkAndBlankLines) {
    for (const auto& [item, count] : std::vector<std::pair<ReportItem, int>>{
             {ReportItem::Attendance, 57}, {ReportItem::LessonPlanList, 58}}) {
        CollectingReportOutput out;
        ReportWriter writer(out);
        printContinued(writer, page(item, 1));
        printBlankLine(writer);
        printBlankLines3(writer);
        // Five line ends: one closes the mark, one comes from printBlankLine and three from
        // printBlankLines3.
        EXPECT_EQ(out.bytes,
                  MARGIN + blanks(count) + "[Cont'd]" + CRLF + CRLF + CRLF + CRLF + CRLF);
    }
}

// Control sequences never reach a screen; the page's text does.
TEST(ReportPageElements, ScreenShowsTextOnly) {
    ReportPage p = page(ReportItem::Progress, 1);
    p.reportName = "Progress Report";
    CollectingReportOutput out;
    ReportWriter writer(out);
    printTitleBlock(writer, p);
    // The rule is made of 65 underlined blanks, so without its control sequences only the blanks
    // are left on the screen.
    EXPECT_EQ(out.shown, MARGIN + "BIO-11A" + CRLF + CRLF + MARGIN + blanks(23) + "FIRST TERM" +
                             CRLF + MARGIN + blanks(18) + "PROGRESS REPORT" + CRLF + MARGIN +
                             blanks(65) + CRLF + CRLF);
}

TEST(ReportPageElements, PageForTakesTheClassSetupAndJob) {
    auto record = std::make_unique<ClassRecord>();
    record->schoolName = "Northgate High";
    record->className = "BIO-11A";
    record->courseDescription = "Biology 11";
    SetupRecord setup;
    setup.teacherName = "J. Marsh";
    applyPrinterTable(setup.printerCodes, 27, {});
    ReportJob job;
    job.reportNumber = ReportItem::ListOfAssignments;
    job.reportName = "List Of Assignments";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    job.quality = PrintQuality::NearLetter;
    const ReportPage p = reportPageFor(*record, setup, job, MARGIN);
    EXPECT_EQ(p.margin, MARGIN);
    EXPECT_EQ(p.codes, setup.printerCodes);
    EXPECT_EQ(p.item, ReportItem::ListOfAssignments);
    // One joined string compares seven fields at once; the seven texts all differ, so two fields
    // swapped would show.
    EXPECT_EQ(
        p.schoolName + "|" + p.teacherName + "|" + p.dateText + "|" + p.className + "|" +
            p.courseDescription + "|" + p.reportTitle + "|" + p.reportName,
        "Northgate High|J. Marsh|14-Dec-26|BIO-11A|Biology 11|FIRST TERM|List Of Assignments");
    EXPECT_EQ(p.quality, PrintQuality::NearLetter);
    EXPECT_FALSE(p.compact);
}

}  // namespace
}  // namespace svnx
