// Alt-G on the Edit screens: the item under the cursor is graphed, and the graphs hand the
// teacher back to the Edit screens as they were, or on to the Report menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/marks/recalculation.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
using test_support::X;

struct EditGraphs {
    EditGraphs() {
        auto record =
            buildClass({{20, 30}, {10, 70}, {50, 0}}, {{17, 8, N}, {X, 5, 40}, {10, N, 25}});
        record->className = "CHE-3A1";
        record->schoolName = "Hillside School";
        record->tests[1].name = "Lab.1";
        record->students[1].name = "Ames, Ann";
        record->students[2].name = "Baker, Bo";
        record->students[3].name = "Cole, Cy";
        deriveAllMarks(*record, SetupRecord{});
        std::shared_ptr<ClassRecord> shared(record.release());
        run.start([shared](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.classRecord = *shared;
            EditSession session(ctx);
            session.open();
            while (session.handleKey(readKey(ctx, false))) {
            }
        });
    }
    // Every row with its attributes, the clock's row left out.
    std::string screen() {
        std::string out;
        for (int r = 2; r <= SCREEN_ROWS; ++r) {
            out += run.row(r);
            for (int c = 1; c <= SCREEN_COLS; ++c) out.push_back(static_cast<char>(run.attr(r, c)));
        }
        return out;
    }
    bool titled(const std::string& title) {
        return run.row(1).find("  " + title + "  ") != std::string::npos;
    }
    ProgramRunner run;
};

TEST(EditGraphs, GraphTheItemUnderTheCursorAndComeBack) {
    EditGraphs e;
    ProgramRunner& run = e.run;
    const std::string before = e.screen();
    run.press(alt('G'));  // the cursor is on the first student's line of the Test screen
    EXPECT_TRUE(run.find("Ames, Ann ("));
    EXPECT_TRUE(run.find(": Cumulative Average"));
    run.press(alt('E'));
    EXPECT_EQ(e.screen(), before);

    run.press(HOME);  // the test-name cell: the current test
    run.press(alt('G'));
    EXPECT_TRUE(e.titled("Lab.1 (30%): Frequency Distribution")) << run.row(1);
    run.press(ESC);
    run.press(ch('1'));  // "Graph another item."
    run.press(LEFT);     // the class cell
    run.press(alt('G'));
    EXPECT_TRUE(e.titled("CHE-3A1: Frequency Distribution")) << run.row(1);
    run.press(alt('R'));
    EXPECT_TRUE(run.find("Print a Report"));
}

TEST(EditGraphs, ABlankLineIsRefused) {
    EditGraphs e;
    ProgramRunner& run = e.run;
    for (int i = 0; i < 3; ++i) run.press(DOWN);  // the line after the last student
    const std::string before = e.screen();
    run.press(alt('G'));
    EXPECT_TRUE(run.find("Cannot graph a blank item."));
    run.press(ENTER);
    EXPECT_EQ(e.screen(), before);
}

}  // namespace
}  // namespace svnx
