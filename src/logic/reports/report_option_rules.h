// The rules of the option steps a report asks before it prints: picking a range of tests on
// the test list, choosing one of the five date forms, counting copies and building the report's
// title from the two lists. Each is a plain state and the keys that change it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "logic/classfile/setup_record.h"

namespace svnx {

// ---- Test range ------------------------------------------------------------------------

// The bar over the test list (two columns of 45) and the two marks of a range.
struct TestRangePick {
    int count = 1;        // tests listed, 1..90
    int highlighted = 1;  // the test under the bar
    int start = 0;        // the first mark, 0 while none
    int end = 0;          // the second mark, 0 while none
};

enum class RangeKey { Down, Up, Right, Left, Mark, Cancel };

enum class RangeStep {
    Moved,        // the bar moved
    StartMarked,  // the first mark: the prompt asks for the end now
    EndMarked,    // the second mark: the range is complete
    Restart,      // Esc: both marks gone, the step starts again
};

// Down and Up step by one and wrap; Right and Left jump between the columns (from the second
// column back by 45; from the first forward by 45, or to the last test when that would pass
// it). Mark marks the test under the bar.
RangeStep applyKey(TestRangePick& pick, RangeKey key);

struct TestRange {
    int first = 1;
    int last = 1;
    int count() const { return last - first + 1; }
};
// The marked range, start and end swapped when the start is after the end.
TestRange markedRange(const TestRangePick& pick);

// ---- Date text -------------------------------------------------------------------------

inline constexpr int DATE_FORMS = 5;
inline constexpr int FIRST_DATE_FORM = 4;  // "Mar 4, 2026"

// Which of the five forms of today's date is shown.
struct DateFormChoice {
    int form = FIRST_DATE_FORM;
};
enum class DateKey { NextForm, PreviousForm };
// Next after the fifth is the first; previous before the first is the fifth.
void applyKey(DateFormChoice& choice, DateKey key);

// A typed date: the text without blanks at either end, or nothing when that leaves it empty.
std::optional<std::string> typedDateText(std::string_view typed);

// ---- Copies ----------------------------------------------------------------------------

struct CopiesCount {
    int copies = 1;
};
enum class CopiesKey { More, Fewer };
// More adds one (999 wraps to 1), Fewer takes one away (1 wraps to 999).
void applyKey(CopiesCount& count, CopiesKey key);

// ---- Title -----------------------------------------------------------------------------

// The two lists a title is built from. The first list's texts are appended as written (with
// their trailing blanks, none after "MID"); "blank" appends nothing; "your own" lets the
// teacher type the whole title.
inline constexpr std::array<std::string_view, 9> TITLE_FIRST_LIST{
    "FIRST ", "SECOND ", "THIRD ", "FOURTH ", "MID", "END OF ", "SUMMER ", "blank", "your own"};
inline constexpr std::array<std::string_view, 8> TITLE_SECOND_LIST{
    "TERM", "SEMESTER", "TRIMESTER", "INTERIM", "MONTHLY", "WEEKLY", "SCHOOL", "blank"};
inline constexpr int TITLE_BLANK_FIRST = 8;
inline constexpr int TITLE_OWN_TEXT = 9;
inline constexpr int TITLE_BLANK_SECOND = 8;

struct TitleBuild {
    std::string title;
};
enum class TitleNext { SecondList, OwnText };

// The first list's item 1..9: what it appends and where the step goes on.
TitleNext chooseFirstTitleWord(TitleBuild& build, int item);
// The second list's item 1..8.
void chooseSecondTitleWord(TitleBuild& build, int item);
// The teacher's own title, in upper case; an empty text gives an empty title.
void setOwnTitle(TitleBuild& build, std::string_view typed);

// ---- Student number and signature line -------------------------------------------------

// The student-number question is asked only when one of the two optional categories is
// abbreviated "SN" (in any case).
bool studentNumberAsked(const SetupRecord& setup);

// The parent/guardian line: bold label and an underlined space to sign in.
std::string signatureLineText(const PrinterControlSet& codes);

}  // namespace svnx
