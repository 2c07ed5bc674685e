// Report 13, the lesson plan list, from the report menu of the Edit screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "logic/reports/lesson_plan_list.h"
#include "support/class_files.h"
#include "support/collecting_report_output.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

// Brings a program to the open report menu of the Edit screens, with a small class named BIO as
// its data. Tests write the course list file after this and before chooseItem13, since the report
// reads it only when chosen.
struct PlanListRun {
    PlanListRun() {
        run.start([](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            auto record = test_support::buildClass({{20, 30}}, {{17}});
            record->className = "BIO";
            record->courseDescription = "Biology 11";
            ctx.classRecord = *record;
            // Works on the copy in the context and must run before the session opens, so that the
            // screens find derived marks.
            deriveAllMarks(ctx.classRecord, ctx.setup);
            EditSession session(ctx);
            session.open();
            // The handling happens in the condition; the loop ends when the session no longer
            // wants keys.
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
        run.press(alt('R'));
    }
    void chooseItem13() {
        // The menu opens on the last report used and wraps after 16 items. From item 1 this gives
        // 12 steps and from item 15 it gives 14; adding 16 keeps the remainder from being
        // negative.
        const int downs = (13 - run.ctx().reportMenu.lastReport + 16) % 16;
        for (int i = 0; i < downs; ++i) run.press(DOWN);
        run.press(ENTER);
    }
    bool shows(std::string_view text) { return static_cast<bool>(run.find(text)); }
    ProgramRunner run;
};

TEST(LessonPlanListReport, WithoutPlansTheFileServicesSaySoAndTheMenuReturns) {
    PlanListRun r;
    // The file exists but has only its heading line, so it is the lack of plans that is reported.
    writeHostFile(r.run.platform().driveFolder('C') / "BIO.000", "-= Biology 11 =-\r\n");
    r.chooseItem13();
    EXPECT_TRUE(r.shows("No lesson plans found.")) << r.run.screenText();
    EXPECT_TRUE(r.shows("Check disk/drive and press Enter to try again"));
    r.run.press(ESC);
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
    // Leaving with Esc must not have started a print job, not even an empty one.
    EXPECT_EQ(r.run.platform().printJobs("LPT1"), 0);
}

TEST(LessonPlanListReport, TheCourseListFileIsPrinted) {
    PlanListRun r;
    writeHostFile(r.run.platform().driveFolder('C') / "BIO.000",
                  "-= Biology 11 =-\r\nBIO       .001Cells\r\nBIO       .002Atoms\r\n");
    r.chooseItem13();
    ASSERT_TRUE(r.shows("Ready To Print")) << r.run.screenText();
    r.run.press(ENTER);
    EXPECT_TRUE(r.shows("Print a Report")) << r.run.screenText();
    const std::string printed = r.run.platform().printed("LPT1");
    // Plan lines are copied as they stand behind a margin of 8 spaces; the count comes from the
    // two lines, and the form feed ends the page.
    EXPECT_NE(
        printed.find("        BIO       .001Cells\r\n        BIO       .002Atoms\r\n        " +
                     std::string(66, '-') + "\r\n        2 lesson plan(s).\r\n\f"),
        std::string::npos)
        << printed;
    EXPECT_NE(printed.find("BIO: Biology 11"), std::string::npos);
    EXPECT_NE(printed.find("LESSON PLAN LIST"), std::string::npos);
}

}  // namespace
}  // namespace svnx
