// Unsaved work on the Edit screens is kept in a recovery copy beside the class file, written
// as it goes and at once when the program is told to end, and offered back when the class is
// opened again.
#include "services/recovery_copy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "edit/edit_session.h"
#include "logic/classfile/class_file_format.h"
#include "platform/virtual/temporary_folder.h"
#include "support/class_files.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;

std::unique_ptr<ClassRecord> smallClass() {
    auto record = buildClass({{20, 30}}, {{17}, {N}});
    record->className = "CHE-3A1";
    record->students[1].name = "Ames, Ann";
    record->students[2].name = "Baker, Bo";
    return record;
}

// Drive C: in a folder of its own, with CHE-3A1.SVD in it, edited as "Edit a class" edits it.
struct Classroom {
    TemporaryFolder folder{"svnx-recovery"};
    std::unique_ptr<ProgramRunner> run;

    Classroom() { writeHostFile(classFile(), encodeClassFile(*smallClass())); }
    std::filesystem::path classFile() const { return folder.path() / "CHE-3A1.SVD"; }
    std::filesystem::path copyFile() const { return folder.path() / "CHE-3A1.SVR"; }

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
    // Ames's and Baker's raw scores in a file: the copy or the class file.
    std::pair<float, float> scoresIn(const std::filesystem::path& file) {
        const Bytes bytes = readHostFile(file);
        std::unique_ptr<ClassRecord> record;
        if (file.extension() == ".SVR") {
            auto contents = decodeRecoveryCopy(bytes);
            if (contents) record = std::move(contents->record);
        } else {
            record = std::move(decodeClassFile(bytes).record);
        }
        if (!record) return {-99, -99};
        return {record->rawScores(1, 1), record->rawScores(2, 1)};
    }
    void typeScore(std::string_view score) {
        run->type(score);
        run->press(ENTER);
    }
};

TEST(RecoveryCopy, KeptAsTheWorkGoesAndAtOnceWhenTheProgramIsEnded) {
    Classroom c;
    c.openEdit();
    EXPECT_FALSE(std::filesystem::exists(c.copyFile())) << "nothing to keep yet";
    c.run->press(RIGHT);  // Ames on the test
    c.typeScore("12");
    EXPECT_EQ(c.scoresIn(c.copyFile()), std::make_pair(12.0f, N)) << "the first change at once";
    c.run->press(DOWN);
    c.typeScore("15");
    EXPECT_EQ(c.scoresIn(c.copyFile()), std::make_pair(12.0f, N)) << "not at every key";
    c.run->advanceTicks(RECOVERY_DELAY_TICKS + 1100);  // a minute's wait without a key
    EXPECT_EQ(c.scoresIn(c.copyFile()), std::make_pair(12.0f, 15.0f));
    c.run->press(UP);
    c.typeScore("9");
    c.run.reset();  // told to end from outside, as by a dropped connection
    EXPECT_EQ(c.scoresIn(c.copyFile()), std::make_pair(9.0f, 15.0f));
    EXPECT_EQ(c.scoresIn(c.classFile()), std::make_pair(17.0f, N)) << "the class file untouched";
}

TEST(RecoveryCopy, OpeningTheClassOffersItBackToRecoverOrDiscard) {
    for (const char answer : {'r', 'd'}) {
        SCOPED_TRACE(answer);
        Classroom c;
        auto work = smallClass();
        work->rawScores(1, 1) = 9;
        writeHostFile(c.copyFile(), encodeRecoveryCopy(*work, {2026, 12, 12, 14, 5}));
        c.openEdit();
        ProgramRunner& run = *c.run;
        EXPECT_TRUE(run.find("Changes to CHE-3A1 that were not saved")) << run.screenText();
        EXPECT_TRUE(run.find("were kept on 12/12/2026 at 14:05."));
        EXPECT_TRUE(run.find("Press R to recover them or D to discard them."));
        run.press(ch('x'));  // only R or D answers
        EXPECT_TRUE(run.find("Press R to recover them or D to discard them."));
        run.press(ch(answer));
        EXPECT_FALSE(run.find("Press R to recover them"));
        const ClassRecord& record = run.ctx().classRecord;
        if (answer == 'r') {
            EXPECT_EQ(record.rawScores(1, 1), 9.0f);
            EXPECT_TRUE(record.changesMade) << "so that the teacher saves it";
            EXPECT_EQ(record.className, "CHE-3A1");
            run.press(alt('s'));
            EXPECT_FALSE(std::filesystem::exists(c.copyFile())) << "saved: the copy goes";
            EXPECT_EQ(c.scoresIn(c.classFile()), std::make_pair(9.0f, N));
        } else {
            EXPECT_EQ(record.rawScores(1, 1), 17.0f);
            EXPECT_FALSE(record.changesMade);
            EXPECT_FALSE(std::filesystem::exists(c.copyFile()));
        }
    }
}

TEST(RecoveryCopy, AClassSavedAfterTheCopyWasKeptIsNotOfferedIt) {
    Classroom c;
    writeHostFile(c.copyFile(), encodeRecoveryCopy(*smallClass(), {2026, 12, 12, 14, 5}));
    std::filesystem::last_write_time(
        c.copyFile(), std::filesystem::last_write_time(c.classFile()) - std::chrono::hours(1));
    c.openEdit();
    EXPECT_FALSE(c.run->find("that were not saved")) << c.run->screenText();
}

TEST(RecoveryCopy, DecliningTheChangesRemovesTheCopy) {
    Classroom c;
    c.openEdit();
    c.run->press(RIGHT);
    c.typeScore("12");
    ASSERT_TRUE(std::filesystem::exists(c.copyFile()));
    c.run->press(alt('q'));
    c.run->press(ENTER);  // exit to the Main Menu
    ASSERT_TRUE(c.run->find("Do you want to save these changes?")) << c.run->screenText();
    c.run->press(ch('N'));
    EXPECT_FALSE(std::filesystem::exists(c.copyFile()));
    EXPECT_EQ(c.scoresIn(c.classFile()), std::make_pair(17.0f, N));
}

}  // namespace
}  // namespace svnx
