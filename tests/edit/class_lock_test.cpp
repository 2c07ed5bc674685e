// A class open on the Edit screens is locked against other programs; one that finds it held
// says who holds it and may only look at it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "platform/host/drive_files.h"
#include "platform/virtual/temporary_folder.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;

constexpr int READ_ONLY_COL = 5;

// A folder for drive C:, another program's handle on it, and the Edit screens of a small class
// there, opened as "Edit a class" opens them.
struct TwoPrograms {
    TemporaryFolder folder{"svnx-lock"};
    DriveFiles other{{{'C', folder.path()}}, 'C'};
    std::unique_ptr<ProgramRunner> run;

    void openEdit() {
        VirtualOptions options;
        options.drives = {{'C', folder.path()}};
        run = std::make_unique<ProgramRunner>(options);
        run->start([](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            auto record = buildClass({{20, 30}}, {{17}, {N}});
            record->className = "CHE-3A1";
            record->students[1].name = "Ames, Ann";
            record->students[2].name = "Baker, Bo";
            ctx.classRecord = *record;
            editScreens(ctx);
        });
    }
};

TEST(ClassLock, AClassHeldElsewhereSaysWhoAndOpensOnlyToLook) {
    TwoPrograms p;
    const LockAttempt held = p.other.lockForEditing("C:\\CHE-3A1.SVD");
    ASSERT_NE(held.lock, nullptr);
    p.openEdit();
    ProgramRunner& run = *p.run;
    ASSERT_TRUE(run.find("CHE-3A1 is open in another program")) << run.screenText();
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    EXPECT_TRUE(run.find(std::string(" on ") + host)) << run.screenText();
    EXPECT_TRUE(run.find("Press L to look at it (READ ONLY) or Esc to go back."));

    run.press(ch('l'));
    EXPECT_EQ(run.text(1, READ_ONLY_COL, 11), " READ ONLY ") << run.screenText();
    const ClassRecord before = run.ctx().classRecord;
    // Every key that would change the class gives the error tone and changes nothing: a mark
    // typed, the class details, save, the attendance window, a column fill.
    for (const Key key : {ch('5'), ch(' '), alt('s'), alt('x'), CTRL_ENTER, alt('d'), alt('w')}) {
        const int bells = run.platform().bells();
        run.press(key);
        EXPECT_EQ(run.platform().bells(), bells + 1)
            << "key " << int(key.ascii) << "/" << int(key.scan);
    }
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
    EXPECT_EQ(run.ctx().classRecord.students[1].name, before.students[1].name);
    EXPECT_FALSE(std::filesystem::exists(p.folder.path() / "CHE-3A1.SVD"));
    // Moving about works.
    const int bells = run.platform().bells();
    run.press(DOWN);
    EXPECT_EQ(run.platform().bells(), bells);
}

TEST(ClassLock, EscGoesBackAndAFreeClassIsLockedWhileOpen) {
    TwoPrograms p;
    {
        const LockAttempt held = p.other.lockForEditing("C:\\CHE-3A1.SVD");
        p.openEdit();
        p.run->press(ESC);
        EXPECT_TRUE(p.run->ended());
        EXPECT_EQ(p.run->ctx().toolkit.lastKey, ascii::Esc);
    }
    // Let go by the other program: this one opens it for editing and holds the lock.
    p.openEdit();
    ProgramRunner& run = *p.run;
    EXPECT_FALSE(run.find("is open in another program"));
    EXPECT_NE(run.text(1, READ_ONLY_COL, 11), " READ ONLY ");
    const LockAttempt refused = p.other.lockForEditing("C:\\CHE-3A1.SVD");
    ASSERT_TRUE(refused.heldBy.has_value());
    EXPECT_EQ(refused.heldBy->pid, ::getpid());
    // Leaving the Edit screens lets go.
    run.press(ESC);
    run.press(ch('e'));
    run.press(ENTER);
    if (!run.ended()) run.press(ENTER);
    ASSERT_TRUE(run.ended()) << run.screenText();
    EXPECT_NE(p.other.lockForEditing("C:\\CHE-3A1.SVD").lock, nullptr);
}

}  // namespace
}  // namespace svnx
