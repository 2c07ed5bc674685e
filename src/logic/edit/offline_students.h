// Offline students and the clipboard: deleting a test, deleting a student or moving one
// offline, moving one back online, and carrying one student with all his or her marks from one
// class to another. Online students fill slots 1..onlineCount without gaps, offline students
// slots 91..90+offlineCount in the order they went offline; every move appends at the end of
// the target area and closes the gap it leaves. Each operation recomputes the marks that
// depend on it and sets changesMade where the class changed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

// One test of the clipboard's student: the test's maximum and weight in the class the student
// came from, and the student's marks on it.
struct ClipboardTest {
    std::int16_t maxScore = NO_VALUE;
    float weight = 0.0f;
    float rawScore = NO_SCORE;
    std::int16_t percent = NO_SCORE_PERCENT;
    float weighted = -1.0f;
};

// A student taken out of one class to be put into another. It lasts while the program runs,
// whatever class is open, and is never stored.
struct Clipboard {
    bool occupied = false;
    std::string fromClass;
    int testCount = 0;
    std::string studentName;
    std::string category1;
    std::string category2;
    std::string letterGrade;
    std::int16_t average = NO_VALUE;
    std::int16_t absences = 0;
    std::int16_t unauthorisedAbsences = 0;
    std::int16_t lates = 0;
    std::array<ClipboardTest, TEST_SLOTS> tests{};  // 1..testCount
};

void clearClipboard(Clipboard& clipboard);
// The clipboard holds a student taken from the open class: its tests may then not be moved,
// deleted or added to, so that the copy can still go back.
bool clipboardHoldsStudentOf(const Clipboard& clipboard, const ClassRecord& record);

// Deletes test `test` (1..testCount): the totals lose it, the later tests move up one slot with
// every student's marks on them, the last slot is emptied, and the averages and letter grades
// of all online, then all offline, students are recomputed.
void deleteTest(ClassRecord& record, const SetupRecord& setup, int test);
// Deletes online student `student` (1..onlineCount): the later students move up, the last
// online slot is emptied, and every test average is recomputed.
void deleteOnlineStudent(ClassRecord& record, int student);

inline constexpr std::string_view NO_OFFLINE_SPACE =
    "No space left -- already thirty students offline.";
// Moves online student `student` to the end of the offline area and closes the gap; false
// (nothing changed) with thirty students offline already.
bool moveStudentOffline(ClassRecord& record, int student);

// Why no student can be moved online now (the message box lines), or nothing.
std::vector<std::string> moveOnlineRefusal(const ClassRecord& record);
// Moves the offline student `index` (1..offlineCount, slot 90 + index) to the end of the
// online list; the later offline students move up. Test averages and online letter grades
// follow.
void moveStudentOnline(ClassRecord& record, const SetupRecord& setup, int index);

// Alt-M on an offline student of the picker.
enum class ClipboardCopy {
    Copied,       // the clipboard was empty and now holds the student
    Cleared,      // it held this very student and is empty again
    AlreadyFull,  // it holds another student and keeps it
};
ClipboardCopy copyOfflineToClipboard(Clipboard& clipboard, const ClassRecord& record, int index);
// The text the picker shows for each outcome.
std::string clipboardCopyText(ClipboardCopy outcome, const Clipboard& clipboard,
                              const std::string& name);

// Alt-M on the Edit screens: the clipboard's student joins the open class as its last offline
// student.
struct TransferOutcome {
    bool transferred = false;
    std::vector<std::string> lines;  // the message: the refusal, or the success box
};
TransferOutcome transferFromClipboard(ClassRecord& record, Clipboard& clipboard);

}  // namespace svnx
