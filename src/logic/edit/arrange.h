// Arranging the online students (Alt-A): the fourteen keys of the picker, the Shell sort that
// puts the students in order by one of them, and the values the overlay shows beside each
// student afterwards. Only re-orders: every value compared is one the marks calculator keeps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

enum class ArrangeItem : int {
    Name = 1,
    Average,
    Category1,
    Category2,
    Absences,
    Unauthorised,
    Lates,
    TotalNoScores,
    NoScoresWithoutExcused,
    TestResults,
    Random,
    Trend,
    FirstName,
    Invert,
};
inline constexpr int ARRANGE_ITEMS = 14;

// What the picker and the keys read besides the class.
struct ArrangeSettings {
    int currentTest = 1;
    int trendPeriod = 3;
    std::string category1Title;
    std::string category2Title;
};

// The picker's texts, items 1..14 (element 0 unused). Items 10, 12 and 13 read "<... N/A>"
// when they cannot be used.
std::array<std::string, ARRANGE_ITEMS + 1> arrangePickerTexts(const ClassRecord& record,
                                                              const ArrangeSettings& settings);
// Whether a chosen item can be used (its text does not begin with "<").
bool arrangeItemAvailable(const std::string& pickerText);

// A uniform number in [0, 1), for the random order.
using UnitRandom = std::function<double()>;

// Sorts (or for item 14 inverts) the online students 1..onlineCount. Returns the key each
// student was sorted by, in the new order (element s for student s; element 0 unused); empty for
// the text keys and inversion.
std::vector<int> arrangeStudents(ClassRecord& record, ArrangeItem item,
                                 const ArrangeSettings& settings, const UnitRandom& random);

// The items that leave an overlay on the Test screen: 2 to 10 and 12.
bool arrangeShowsOverlay(ArrangeItem item);

// The test letter grade of a percentage: "*" for no score, "x" for excused, grade 1 above 100,
// otherwise the first grade that holds it.
std::string testLetterGrade(const SetupRecord& setup, std::int16_t percent);

// The group count of each line: going up from the last, a run of equal values shows its size
// once, on its top line; 0 on the other lines. values[1..n].
std::vector<int> groupCounts(const std::vector<std::string>& values);

// The overlay's text for each online student (element s for student s), for items 2 to 10; the
// trend key of item 12 is drawn by the screen in its colour.
std::vector<std::string> arrangeOverlayValues(const ClassRecord& record, const SetupRecord& setup,
                                              ArrangeItem item, int currentTest,
                                              const std::vector<int>& keys);

}  // namespace svnx
