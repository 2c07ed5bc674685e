// A class open on the Edit screens is locked against other programs; one that finds it held
// says who holds it and may only look at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/classfile/class_file_format.h"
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

std::unique_ptr<ClassRecord> smallClass() {
    auto record = buildClass({{20, 30}}, {{17}, {N}});
    record->className = "CHE-3A1";
    record->students[1].name = "Ames, Ann";
    record->students[2].name = "Baker, Bo";
    return record;
}

// A folder for drive C:, another program's handle on it, and the Edit screens of a small class
// there, opened as "Edit a class" opens them.
struct TwoPrograms {
    TemporaryFolder folder{"svnx-lock"};
    DriveFiles other{{{'C', folder.path()}}, 'C'};
    std::unique_ptr<ProgramRunner> run;

    // The class as a file in the folder, with the first student's name given.
    void writeClass(const std::string& firstStudent) {
        auto record = smallClass();
        record->students[1].name = firstStudent;
        const std::vector<std::uint8_t> bytes = encodeClassFile(*record);
        std::ofstream(folder.path() / "CHE-3A1.SVD", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::string firstStudentOnDisk(const std::string& file = "CHE-3A1.SVD") {
        std::ifstream in(folder.path() / file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        const ClassFileResult decoded = decodeClassFile(bytes);
        return decoded.record ? decoded.record->students[1].name : "<not a class>";
    }

    void openEdit() {
        VirtualOptions options;
        options.drives = {{'C', folder.path()}};
        run = std::make_unique<ProgramRunner>(options);
        run->start([](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.classRecord = *smallClass();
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
    // A save reached some other way (the quit question, the report menu) is refused too.
    run.ctx().classRecord.changesMade = true;
    run.press(alt('q'));
    run.press(ENTER);  // exit to the Main Menu
    ASSERT_TRUE(run.find("Do you want to save these changes?")) << run.screenText();
    run.press(ENTER);  // yes
    EXPECT_TRUE(run.find("CHE-3A1 is open READ ONLY here; it is not saved.")) << run.screenText();
    run.press(ENTER);
    EXPECT_FALSE(std::filesystem::exists(p.folder.path() / "CHE-3A1.SVD")) << run.screenText();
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

TEST(ClassLock, ASaveAfterAnOutsideChangeAsksInsteadOfOverwriting) {
    TwoPrograms p;
    p.writeClass("Ames, Ann");
    p.openEdit();
    ProgramRunner& run = *p.run;
    run.ctx().classRecord.changesMade = true;
    // Another computer writes the class meanwhile (the lock is only advisory).
    p.writeClass("Other, Olga");
    const auto asks = [&] {
        run.press(alt('s'));
        return bool(run.find(run.ctx().classRecord.className +
                             " was changed on the disk since it was loaded,"));
    };
    ASSERT_TRUE(asks()) << run.screenText();
    EXPECT_TRUE(run.find("Press N to save under a new class name, O to overwrite"));
    run.press(ESC);  // cancel: the other computer's class stays
    EXPECT_EQ(p.firstStudentOnDisk(), "Other, Olga");
    EXPECT_TRUE(run.ctx().classRecord.changesMade);

    ASSERT_TRUE(asks());
    run.press(ch('n'));
    run.type("che-3b");
    // Typed on the empty line of its box, under its question.
    const ScreenPlace question = run.find("Type the new class name and press Enter:");
    const ScreenPlace typed = run.find("che-3b");
    ASSERT_TRUE(question && typed) << run.screenText();
    EXPECT_EQ(typed.row, question.row + 2) << run.screenText();
    run.press(ENTER);
    EXPECT_EQ(run.ctx().classRecord.className, "CHE-3B");
    EXPECT_EQ(p.firstStudentOnDisk("CHE-3B.SVD"), "Ames, Ann");
    EXPECT_EQ(p.firstStudentOnDisk(), "Other, Olga");
    EXPECT_TRUE(p.other.lockForEditing("C:\\CHE-3B.SVD").heldBy.has_value());

    // Saved again with nothing changed outside: no question.
    run.ctx().classRecord.changesMade = true;
    EXPECT_FALSE(asks()) << run.screenText();
    // An outside change to the new file, overwritten on the teacher's word.
    std::filesystem::rename(p.folder.path() / "CHE-3A1.SVD", p.folder.path() / "CHE-3B.SVD");
    ASSERT_TRUE(asks()) << run.screenText();
    run.press(ch('o'));
    EXPECT_EQ(p.firstStudentOnDisk("CHE-3B.SVD"), "Ames, Ann");
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
}

}  // namespace
}  // namespace svnx
