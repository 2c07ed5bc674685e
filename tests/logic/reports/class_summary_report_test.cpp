/*
 * Checks printClassSummary against averages, grades and class figures worked out by hand.
 * summaryClass turns a list of scores into a record whose averages equal those scores, and
 * summaryJob chooses whether averages near the pass mark are raised. The tests then compare whole
 * outputs, single rows or page structure. They also print from the same record several times,
 * because raising must affect the printed figures and leave the record as it was.
 */
#include "logic/reports/class_summary_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/marks/recalculation.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/report_pages.h"

namespace svnx {
namespace {

using namespace test_support;

ReportJob summaryJob(bool raise) {
    ReportJob job;
    job.reportNumber = ReportItem::ClassSummary;
    job.reportName = "Class Summary";
    job.dateText = "14-Dec-26";
    job.reportTitle = "FIRST TERM";
    job.raiseAverages = raise;
    return job;
}

// One test out of 100 with weight 100, so that each average is the score. Pass mark 50 and the
// grades A 80-100, B 65-79, C 50-64, F 0-49.
std::unique_ptr<ClassRecord> summaryClass(const std::vector<float>& scores,
                                          const SetupRecord& setup) {
    ScoreRows rows;
    for (float score : scores) rows.push_back({score});
    auto record = buildClass({{100, 100}}, rows);
    record->schoolName = "Hillcrest High";
    record->className = "BIO-11A";
    // The averages and grades come from the raw scores and the setup's pass mark, so this has to
    // run after the scores are in place and with the same setup that is later given to the report.
    deriveAllMarks(*record, setup);
    return record;
}

// Ames 91, Birch 50 (2 absences), Cole 48, Dunn 46, Eve no average: in descending order, so
// ranked. Raised: Birch 51 and Cole 50 (both C); the class average (91 + 51 + 50 + 46) / 4 =
// 59.5 -> 60; deviations 31, -9, -10, -14 give sqrt(1338 / 4) = 18.29 -> 18.3; failing Dunn,
// 1 of 4 = 25%. Unraised: (91 + 50 + 48 + 46) / 4 = 58.75 -> 59; deviations 32, -9, -11, -13
// give sqrt(1395 / 4) = 18.68 -> 18.7; failing 2 of 4 = 50%.
TEST(ClassSummary, SmallClassByHand) {
    const PrintedCodes& c = DOT_MATRIX;
    const SetupRecord setup = setupWithPrinter(c.entry);
    auto record = summaryClass({91, 50, 48, 46, N}, setup);
    const char* names[] = {"Ames", "Birch", "Cole", "Dunn", "Eve"};
    for (int s = 1; s <= 5; ++s) record->students[s].name = names[s - 1];
    record->students[2].absences = 2;
    const std::string m(8, ' '), off = c.underlineOff;
    const std::string head = pageTop(c, {.name = "CLASS SUMMARY"}) + m + blanksOf(27) + c.boldOn +
                             c.underlineOn + "Grade (%)" + c.underlineOff + c.boldOff + " " +
                             c.boldOn + c.underlineOn + "Absences" + c.underlineOff + c.boldOff +
                             CRLF + CRLF;
    // Number, name and dots together fill 27 columns, the width left blank before the "Grade (%)"
    // head. "1.  Ames " takes 9 and gets 18 dots, "2.  Birch " takes 10 and gets 17.
    const std::string lead[] = {
        m + "1.  Ames " + std::string(18, '.'), m + "2.  Birch " + std::string(17, '.'),
        m + "3.  Cole " + std::string(18, '.'), m + "4.  Dunn " + std::string(18, '.'),
        m + "5.  Eve " + std::string(19, '.')};
    // Bold is switched on again at the start of each foot line and switched off after the last
    // one, so the expected text holds more "on" codes than "off" codes.
    const std::string foot = m + std::string(65, '-') + CRLF + m + c.boldOn + "Students: 5 " + CRLF;
    {
        CollectingReportOutput out;
        ASSERT_EQ(printClassSummary(*record, setup, summaryJob(true), out), ReportEnd::Finished);
        // In a raised row the blanks come before the underline code, so the digits alone are
        // underlined. The "off" code ends the average in unraised rows too.
        const std::string expected =
            head +                                                                //
            lead[0] + "  91" + off + "  A       0" + CRLF +                       //
            lead[1] + "  " + c.underlineOn + "51" + off + "  C       2" + CRLF +  //
            lead[2] + "  " + c.underlineOn + "50" + off + "  C       0" + CRLF +  //
            lead[3] + "  46" + off + "  F       0" + CRLF +                       //
            lead[4] + "    *" + off + "  *       0" + CRLF + foot +               //
            m + c.boldOn + "Class average: 60%" + CRLF +                          //
            m + c.boldOn + "Standard deviation: 18.3 " + CRLF +                   //
            m + c.boldOn + "Failed: 1  (25%)" + c.boldOff + CRLF +                //
            m + c.underlineOn + c.boldOn + "50" + off + " is a raised 47%-49%, and " +
            c.underlineOn + "51" + off + "% is a raised 50%." + c.boldOff + CRLF + FF;
        EXPECT_EQ(out.bytes, expected);
        EXPECT_EQ(out.groups, 5);
    }
    {
        // The same record is printed again without raising. Cole must be back at 48 with an F,
        // which would fail if the first job had left its raised C behind.
        CollectingReportOutput out;
        ASSERT_EQ(printClassSummary(*record, setup, summaryJob(false), out), ReportEnd::Finished);
        const std::string expected = head +                                                   //
                                     lead[0] + "  91" + off + "  A       0" + CRLF +          //
                                     lead[1] + "  50" + off + "  C       2" + CRLF +          //
                                     lead[2] + "  48" + off + "  F       0" + CRLF +          //
                                     lead[3] + "  46" + off + "  F       0" + CRLF +          //
                                     lead[4] + "    *" + off + "  *       0" + CRLF + foot +  //
                                     m + c.boldOn + "Class average: 59%" + CRLF +             //
                                     m + c.boldOn + "Standard deviation: 18.7 " + CRLF +      //
                                     m + c.boldOn + "Failed: 2  (50%)" + c.boldOff + CRLF + FF;
        EXPECT_EQ(out.bytes, expected);
    }
}

// The averages shown for each pass mark, raised ones underlined; ranks only for a class in
// descending order; the absences column only when someone was absent.
TEST(ClassSummary, RaisingRanksAndAbsences) {
    struct Case {
        std::string what;
        int passMark;
        std::vector<float> scores;
        std::vector<std::string> averages;  // as shown, "_" before a raised one
        bool ranks;
    };
    // The raised range is the three marks below the pass mark, which become the pass mark, and the
    // pass mark itself, which goes up by one. With pass mark 4 that makes 1 and 3 into 4, and 4
    // into 5, while 0 stays. With pass mark 3 nothing is raised.
    const std::vector<Case> cases = {
        {"pass 50", 50, {51, 50, 49, 48, 47, 46}, {"51", "_51", "_50", "_50", "_50", "46"}, true},
        {"pass 50, unsorted", 50, {47, 50}, {"_50", "_51"}, false},
        {"pass 4: 1 to 3 raised", 4, {5, 4, 3, 1, 0}, {"5", "_5", "_4", "_4", "0"}, true},
        {"pass 3: nothing raised", 3, {3, 2, 0}, {"3", "2", "0"}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetupRecord setup = setupWithPrinter(1);
        setup.passMark = static_cast<std::int16_t>(k.passMark);
        const auto record = summaryClass(k.scores, setup);
        CollectingReportOutput out;
        printClassSummary(*record, setup, summaryJob(true), out);
        // The pages are cut from the raw bytes, not from the shown text, so that the underline
        // codes remain in the lines and a raised average can be told from an unraised one.
        const auto pages = pagesOf(out.bytes);
        ASSERT_EQ(pages.size(), 1u);
        for (std::size_t i = 0; i < k.averages.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            const std::string name = "Student " + std::to_string(slot);
            const std::string rank = k.ranks ? (std::to_string(slot) + ".  ") : "";
            const std::string shown = k.averages[i];
            // The "_" counts towards the length of the entry, hence 5 in place of 4: "_51" gets 5
            // - 3 = 2 blanks and "51" gets 4 - 2 = 2, so both end in the same column. The codes
            // are written out for printer entry 1.
            const std::string average =
                shown[0] == '_' ? blanksOf(5 - shown.size()) + "\x1b-1" + shown.substr(1)
                                : blanksOf(4 - shown.size()) + shown;
            // Without ranks the four columns of the number disappear and the row moves left,
            // because the 13 dots depend on the name alone.
            const std::string row =
                "        " + rank + name + " " + std::string(13, '.') + average + "\x1b-0  ";
            EXPECT_EQ(linesStartingWith(pages[0], row), 1) << row;
        }
        EXPECT_EQ(out.bytes.find("Absences"), std::string::npos);
        // The note that explains the raised figures is expected for pass marks above 3, the same
        // limit as for the raising itself.
        EXPECT_EQ(out.bytes.find("is a raised") != std::string::npos, k.passMark > 3);
    }
}

// Forty students to a page, each page with its foot; the class figures end the last one. Two
// copies print the same raised figures, and the record is the same after the job as before,
// whether it ran to its end, was aborted or failed.
TEST(ClassSummary, PagesCopiesAndTheRecordAfterwards) {
    SetupRecord setup = setupWithPrinter(1);
    std::vector<float> scores;
    // The scores run from 41 to 59, then 40, and start again, so the marks 47 to 50 turn up on
    // both pages of a copy. The class is not in descending order, which is why the rows below
    // begin with the name and not with a rank.
    for (int s = 1; s <= 45; ++s) scores.push_back(static_cast<float>(40 + s % 20));
    auto record = summaryClass(scores, setup);
    record->students[3].absences = 1;
    const auto fileBefore = encodeClassFile(*record);
    const auto gradesBefore = record->letterGrades;
    ReportJob job = summaryJob(true);
    job.copies = 2;
    CollectingReportOutput whole;
    ASSERT_EQ(printClassSummary(*record, setup, job, whole), ReportEnd::Finished);
    const auto pages = pagesOf(whole.shown);
    ASSERT_EQ(pages.size(), 4u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p);
        const auto& lines = pages[p];
        // Even indexes are the first page of a copy with 40 students, odd ones the second with the
        // remaining 5.
        EXPECT_EQ(linesStartingWith(lines, "        Student "), p % 2 == 0 ? 40 : 5);
        EXPECT_EQ(linesStartingWith(lines, "        Students: 45 "), 1);
        EXPECT_EQ(linesStartingWith(lines, "        50 is a raised 47%-49%, and 51% is a raised"),
                  1);
        EXPECT_EQ(linesStartingWith(lines, "        Class average: "), p % 2 == 0 ? 0 : 1);
        if (p % 2 == 0) {
            EXPECT_EQ(lines.back(), blanksOf(65) + "[Cont'd]");
        }
    }
    // The second copy's first page has three more lines at its top than the page that opens the
    // job. From there on the two must agree, raised figures included.
    EXPECT_EQ(pages[0], std::vector<std::string>(pages[2].begin() + 3, pages[2].end()));
    EXPECT_EQ(pages[1], pages[3]);

    CollectingReportOutput aborted, failed;
    // With one group for each student, group 42 is the second student on page 2, so the job stops
    // after a full page has been printed. The failing call lies about a third of the way through
    // the job, within the first copy.
    aborted.abortAtGroup = 42;
    failed.failAtCall = whole.calls / 3;
    EXPECT_EQ(printClassSummary(*record, setup, job, aborted), ReportEnd::Aborted);
    EXPECT_EQ(printClassSummary(*record, setup, job, failed), ReportEnd::Failed);
    // Compared once after all three jobs, so a change left behind by any of them shows up here,
    // though not which one made it. The letter grades are compared separately, over all the slots
    // and not just the 45 in use.
    EXPECT_EQ(encodeClassFile(*record), fileBefore);
    for (int s = 0; s < STUDENT_SLOTS; ++s) EXPECT_EQ(record->letterGrades[s], gradesBefore[s]);
}

}  // namespace
}  // namespace svnx
