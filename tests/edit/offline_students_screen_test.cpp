/*
 * Checks how students move between the online list, the offline list and the clipboard, and how
 * students and tests are deleted, by pressing keys in an EditClasses session and reading back both
 * screen and record. Online students fill the slots from 1 and offline students those from
 * MAX_ONLINE + 1; both lists close up when someone leaves, so a slot number does not stay with a
 * student. The session opens on the Test screen, which lists students, while Alt-Z leads to the
 * Student screen, which lists tests; Alt-D acts on whichever is listed. The clipboard belongs to
 * the program context and not to a class, which lets it carry a student from one class to the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/marks/recalculation.h"
#include "logic/text/text_helpers.h"
#include "support/edit_run.h"
#include "support/marks_class_builder.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
using test_support::ScoreRows;

// `online` students "Name 1".. with 10 of 10 on two tests (student 2 has 0), `offline` more.
std::shared_ptr<ClassRecord> classOf(const std::string& name, int online, int offline,
                                     float weight2 = 60) {
    ScoreRows rows(static_cast<std::size_t>(online), std::vector<float>{10, 10});
    // Student 2 is the only one below 100%, so the test average shows whether that student is
    // counted. The size check keeps the index valid for a class of fewer than two.
    if (online >= 2) rows[1] = {0, 0};
    // Both tests have a maximum of 10. The second weight can be varied to make two classes differ
    // in that one value.
    auto record = buildClass({{10, 40}, {10, weight2}}, rows,
                             ScoreRows(static_cast<std::size_t>(offline), {5, 5}));
    record->className = name;
    record->schoolName = "Hillside School";
    for (int s = 1; s <= online; ++s) record->students[s].name = "Name " + std::to_string(s);
    // Offline names go in after the whole online range, however few students are online.
    for (int i = 1; i <= offline; ++i)
        record->students[MAX_ONLINE + i].name = "Away " + std::to_string(i);
    for (int t = 1; t <= 2; ++t) record->tests[t].date = "Mar " + std::to_string(t);
    deriveAllMarks(*record, SetupRecord{});
    return shared(std::move(record));
}

constexpr Key ALT_D = alt('d'), ALT_O = alt('o'), ALT_M = alt('m');

TEST(OfflineStudentsScreen, AltDInTheHeaderSaysWhichScreenToUse) {
    struct Case {
        bool studentScreen;
        std::string second;
    };
    for (const Case& c : std::vector<Case>{{false, "to delete or move a student offline."},
                                           {true, "to delete a test."}}) {
        EditClasses e({classOf("CHE-3A1", 3, 0)});
        if (c.studentScreen) e.run.press(ALT_Z_KEY);
        e.run.press(UP);  // into the header
        // Counted after the move into the header, so a sound from that key cannot satisfy the
        // check below.
        const int bells = e.bells();
        e.run.press(ALT_D);
        EXPECT_TRUE(e.run.find("You must switch to the other screen (Alt-Z)"))
            << e.run.screenText();
        EXPECT_TRUE(e.run.find(c.second)) << e.run.screenText();
        e.run.press(ENTER);
        EXPECT_GT(e.bells(), bells);
        EXPECT_EQ(e.record().onlineCount, 3);
        EXPECT_EQ(e.record().testCount, 2);
    }
}

TEST(OfflineStudentsScreen, AltDOnTheBlankLineDoesNothing) {
    EditClasses e({classOf("CHE-3A1", 3, 0)});
    for (int i = 0; i < 3; ++i) e.run.press(DOWN);  // the blank line after student 3
    // Screen and bell count are both recorded, since doing nothing here also means no message and
    // no error tone.
    const std::string before = e.area(1, 50);
    const int bells = e.bells();
    e.run.press(ALT_D);
    EXPECT_EQ(e.area(1, 50), before);
    EXPECT_EQ(e.bells(), bells);
    EXPECT_EQ(e.record().onlineCount, 3);
}

TEST(OfflineStudentsScreen, MovingAStudentOfflineRepaintsTheListWithoutIt) {
    EditClasses e({classOf("CHE-3A1", 4, 1)});
    e.run.press(DOWN);  // Name 2, on row 6
    e.run.press(ALT_D);
    // The menu, two rows below the cursor's row and centred.
    const ScreenPlace title = e.run.find("[Delete or Offline]");
    ASSERT_TRUE(title) << e.run.screenText();
    EXPECT_EQ(title.row, 8);
    EXPECT_EQ(e.run.find("1. Move Name 2 offline and keep all data.").row, 10);
    EXPECT_EQ(e.run.find("2. DELETE Name 2 and all relevant data.").row, 11);
    EXPECT_TRUE(e.highlighted(6, 3, 37)) << "the whole line is marked";
    // Enter takes the first choice, the move offline, because the menu opens with its bar there.
    e.run.press(ENTER);

    EXPECT_EQ(e.record().onlineCount, 3);
    EXPECT_EQ(e.record().offlineCount, 2);
    // Away 1 already holds slot 91, so Name 2 joins the end of the offline list at 92.
    EXPECT_EQ(e.record().students[92].name, "Name 2");
    EXPECT_TRUE(e.record().changesMade);
    EXPECT_EQ(trimmed(e.run.text(6, 3, 22)), "Name 3");
    EXPECT_EQ(trimmed(e.run.text(7, 3, 22)), "Name 4");
    // Three students now fill rows 5 to 7. Row 8 held Name 4 before and has to be wiped, or the
    // last name would show twice.
    EXPECT_EQ(trimmed(e.run.text(8, 3, 37)), "");
    EXPECT_FALSE(e.run.find("Delete or Offline"));
    // The test average counts three students of 100%.
    EXPECT_EQ(e.run.text(3, 13, 8), "TAvg:100");
}

TEST(OfflineStudentsScreen, TheThirtyFirstStudentOfflineIsRefused) {
    // The offline list is full from the start, so the move must be refused before anything is
    // taken from the online list.
    EditClasses e({classOf("CHE-3A1", 3, MAX_OFFLINE)});
    e.run.press(ALT_D);
    e.run.press(ENTER);
    EXPECT_TRUE(e.run.find("No space left -- already thirty students offline."))
        << e.run.screenText();
    e.run.press(ENTER);
    EXPECT_EQ(e.record().onlineCount, 3);
    EXPECT_EQ(e.record().offlineCount, MAX_OFFLINE);
    EXPECT_FALSE(e.record().changesMade);
}

TEST(OfflineStudentsScreen, ADeletionNeedsBothConfirmations) {
    struct Case {
        std::string answers;  // to "Go ahead" and to "Are you really sure?"
        bool deleted;
    };
    // An n ends it at the first question, while Esc or n at the second still cancels after a first
    // y. Only two y answers delete.
    for (const Case& c :
         std::vector<Case>{{"n", false}, {"y\x1b", false}, {"yn", false}, {"yy", true}}) {
        EditClasses e({classOf("CHE-3A1", 3, 0)});
        e.run.press(DOWN);
        e.run.press(ALT_D);
        // Cleared once the menu is open, so that earlier sounds stay out of the comparison with
        // the warning.
        e.run.platform().clearSounds();
        e.run.press(DOWN);
        e.run.press(ENTER);  // DELETE
        const ScreenPlace box = e.run.find("[Delete]");
        ASSERT_TRUE(box) << e.run.screenText();
        EXPECT_EQ(box.row, 8);  // two rows below the cursor's row 6
        EXPECT_TRUE(e.run.find("Go ahead and DELETE: Name 2"));
        EXPECT_TRUE(e.run.find("and all relevant data?"));
        // The rising warning: 2200 Hz to 3600 Hz in steps of 200, twice.
        std::vector<int> expected;
        for (int round = 0; round < 2; ++round)
            for (int hz = 2200; hz <= 3600; hz += 200) expected.push_back(hz);
        std::vector<int> heard;
        for (const Tone& tone : e.run.platform().tones())
            if (tone.hertz != 8000) heard.push_back(tone.hertz);  // not the clicks
        // Eight pitches played twice make sixteen tones, compared in order and with no extra ones
        // allowed.
        EXPECT_EQ(heard, expected);

        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            const char answer = c.answers[i];
            e.run.press(answer == '\x1b' ? ESC : ch(answer));
            if (i == 0 && answer == 'y') {
                EXPECT_TRUE(e.run.find("          Are you really sure?")) << e.run.screenText();
                EXPECT_FALSE(e.run.find("Go ahead"));
            }
        }
        EXPECT_EQ(e.record().onlineCount, c.deleted ? 2 : 3) << c.answers;
        // The later students close up after a deletion, so slot 2 then holds Name 3.
        EXPECT_EQ(e.record().students[2].name, c.deleted ? "Name 3" : "Name 2") << c.answers;
        EXPECT_EQ(e.record().changesMade, c.deleted) << c.answers;
        EXPECT_FALSE(e.run.find("[Delete]")) << e.run.screenText();
    }
}

TEST(OfflineStudentsScreen, LowOnTheScreenTheBoxesStandAboveTheCursor) {
    struct Case {
        int student;  // its row is 4 + student
        int menuTop, deleteTop;
    };
    // The cursor rows are 38, 39 and 41. A box normally opens two rows below the cursor: row 38
    // gives 40 for both. At row 39 the menu has already moved above, to 39 - 8 = 31, while the
    // delete box still fits at 41. At row 41 both stand above, the menu at 33 and the delete box
    // at 41 - 9 = 32. The two boxes therefore switch sides at different rows.
    for (const Case& c : std::vector<Case>{{34, 40, 40}, {35, 31, 41}, {37, 33, 32}}) {
        EditClasses e({classOf("CHE-3A1", 40, 0)});
        // The cursor starts on student 1, so student n takes n - 1 presses.
        for (int i = 1; i < c.student; ++i) e.run.press(DOWN);
        e.run.press(ALT_D);
        const std::string label = "student " + std::to_string(c.student);
        EXPECT_EQ(e.run.find("[Delete or Offline]").row, c.menuTop) << label;
        e.run.press(DOWN);
        e.run.press(ENTER);
        EXPECT_EQ(e.run.find("[Delete]").row, c.deleteTop) << label;
        // Esc at the first question cancels, so the class keeps its 40 students.
        e.run.press(ESC);
        EXPECT_EQ(e.record().onlineCount, 40);
    }
}

TEST(OfflineStudentsScreen, DeletingATestOnTheStudentScreen) {
    EditClasses e({classOf("CHE-3A1", 3, 1)});
    e.run.press(ALT_Z_KEY);
    e.run.press(ALT_D);
    // A test has no offline choice, so Alt-D goes straight to the first confirmation without a
    // menu.
    EXPECT_TRUE(e.run.find("Go ahead and DELETE: T1")) << e.run.screenText();
    e.run.press(ch('y'));
    e.run.press(ch('y'));
    EXPECT_EQ(e.record().testCount, 1);
    // T2 moves up into slot 1 and keeps its weight of 60, which is now the whole total; before the
    // deletion it was 40 + 60 = 100.
    EXPECT_EQ(e.record().tests[1].name, "T2");
    EXPECT_FLOAT_EQ(e.record().totalWeight, 60.0f);
    EXPECT_EQ(trimmed(e.run.text(5, 3, 6)), "T2");
    EXPECT_EQ(trimmed(e.run.text(6, 3, 37)), "");
}

TEST(OfflineStudentsScreen, TestsStayWhileTheClipboardHoldsAStudentOfThisClass) {
    // The clipboard is filled directly, without going through the offline list. The class name
    // matches the open class, which is the condition under test.
    EditClasses e({classOf("CHE-3A1", 3, 2)}, [](ProgramContext& ctx) {
        ctx.clipboard.occupied = true;
        ctx.clipboard.fromClass = "CHE-3A1";
        ctx.clipboard.studentName = "Away 1";
    });
    e.run.press(ALT_Z_KEY);
    const int bells = e.bells();
    e.run.press(ALT_D);
    // Deletion is refused with the tone alone, whereas the positioning key further down brings up
    // a message.
    EXPECT_GT(e.bells(), bells);
    EXPECT_FALSE(e.run.find("Go ahead"));
    EXPECT_EQ(e.record().testCount, 2);
    // Positioning a test is refused with its message.
    e.run.press(CTRL_DOWN);
    EXPECT_TRUE(e.run.find("Can't move, delete, or start a test")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("while a student is on the clipboard."));
    e.run.press(ENTER);
    EXPECT_EQ(e.record().tests[1].name, "T1");
}

TEST(OfflineStudentsScreen, AltORefusesWhenNoneCanMove) {
    struct Case {
        int online, offline;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {3, 0, {"There are no students offline."}},
        {MAX_ONLINE,
         MAX_OFFLINE,
         {"No space left to move a student online.", "You must first delete a student."}},
    };
    // In the second case there are students to bring back but no online slot free, so the refusal
    // is about space and not about an empty offline list.
    for (const Case& c : cases) {
        EditClasses e({classOf("CHE-3A1", c.online, c.offline)});
        e.run.press(ALT_O);
        for (const std::string& line : c.lines) EXPECT_TRUE(e.run.find(line)) << line;
        e.run.press(ENTER);
        EXPECT_EQ(e.record().onlineCount, c.online);
    }
}

TEST(OfflineStudentsScreen, TheOfflineListBringsAStudentBackOnline) {
    EditClasses e({classOf("CHE-3A1", 3, 3)});
    e.run.press(ALT_Z_KEY);
    e.run.press(ALT_O);  // switches to the Test screen first
    EXPECT_TRUE(e.run.find("Test Screen [Alt-Z"));
    EXPECT_TRUE(e.run.find("[Move Online <Enter> or to Clipboard <Alt-M>]")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("Away 1"));
    EXPECT_TRUE(e.run.find("Away 3"));
    e.run.press(DOWN);
    e.run.press(ENTER);
    EXPECT_EQ(e.record().onlineCount, 4);
    EXPECT_EQ(e.record().offlineCount, 2);
    // The returning student is added after the last online one and not sorted in by name. Away 3
    // then closes the gap, moving from slot 93 to 92.
    EXPECT_EQ(e.record().students[4].name, "Away 2");
    EXPECT_EQ(e.record().students[92].name, "Away 3");
    EXPECT_EQ(trimmed(e.run.text(8, 3, 22)), "Away 2");
    EXPECT_TRUE(e.record().changesMade);
}

TEST(OfflineStudentsScreen, AStudentGoesByTheClipboardIntoAnotherClass) {
    EditClasses e({classOf("CHE-3A1", 3, 2), classOf("PHY-2B", 2, 0)});
    e.run.press(ALT_O);
    e.run.press(DOWN);
    // Alt-M has two uses: inside the offline list it copies the marked student to the clipboard,
    // and on the class screen it puts the clipboard's student into the open class.
    e.run.press(ALT_M);
    EXPECT_TRUE(e.run.ctx().clipboard.occupied);
    EXPECT_EQ(e.record().offlineCount, 2) << "the student stays offline here";
    EXPECT_FALSE(e.record().changesMade);
    // A second copy is refused while the clipboard is full.
    e.run.press(ALT_O);
    EXPECT_TRUE(e.run.find("[Move Online <Enter> - Clipboard Full]")) << e.run.screenText();
    e.run.press(ALT_M);
    // The refused copy must leave the first student on the clipboard.
    EXPECT_EQ(e.run.ctx().clipboard.studentName, "Away 2");
    // Alt-M here is the same class.
    e.run.press(ALT_M);
    EXPECT_TRUE(e.run.find("Away 2 cannot be transferred to same class."));
    e.run.press(ENTER);

    e.nextClass();
    // An assertion that stops the test, because the checks below would mean nothing if the session
    // were still on the first class.
    ASSERT_EQ(e.record().className, "PHY-2B");
    e.run.press(ALT_M);
    EXPECT_FALSE(e.run.ctx().clipboard.occupied);
    EXPECT_EQ(e.record().offlineCount, 1);
    // The student arrives offline, not online. This class had nobody offline, so the first offline
    // slot, 91, is used, and the raw scores come along.
    EXPECT_EQ(e.record().students[91].name, "Away 2");
    EXPECT_EQ(e.record().rawScores(91, 2), 5.0f);
    EXPECT_TRUE(e.record().changesMade);
}

TEST(OfflineStudentsScreen, ATestMismatchKeepsTheClipboard) {
    // The classes agree in the number of tests and in their maximum scores; only the second weight
    // differs, 60 against 50, and that alone is enough to refuse the transfer.
    EditClasses e({classOf("CHE-3A1", 3, 2), classOf("PHY-2B", 2, 0, 50)});
    e.run.press(ALT_O);
    e.run.press(ALT_M);
    e.nextClass();
    e.run.press(ALT_M);
    EXPECT_TRUE(e.run.find("Cannot transfer Away 1 from CHE-3A1.")) << e.run.screenText();
    EXPECT_TRUE(e.run.find("Number/order of tests, maximum scores, or weights do not match."));
    e.run.press(ENTER);
    // The clipboard is emptied only by a transfer that succeeds, so the student can still be taken
    // to a class that matches.
    EXPECT_TRUE(e.run.ctx().clipboard.occupied);
    EXPECT_EQ(e.record().offlineCount, 0);
    EXPECT_FALSE(e.record().changesMade);
}

}  // namespace
}  // namespace svnx
