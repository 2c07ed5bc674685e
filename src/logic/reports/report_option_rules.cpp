/*
 * Applies keys and list choices to small state structs that the caller owns; nothing is kept here
 * between calls. A test range takes two Mark keys and is then read with markedRange. A title is
 * built from the first list and then the second, or replaced whole by setOwnTitle.
 */
#include "logic/reports/report_option_rules.h"

#include <algorithm>
#include <cctype>

#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr int COLUMN_ENTRIES = 45;
// Has to agree with MAX_COPIES in report_job.h, to which the progress report clamps the count.
constexpr int MAX_COPIES_COUNT = 999;
constexpr std::size_t SIGNATURE_BLANKS = 30;

// Jumps between the two columns of the test list.
int columnJump(int highlighted, int count) {
    if (highlighted > COLUMN_ENTRIES) return highlighted - COLUMN_ENTRIES;
    // With 60 tests, 10 goes to 55, but 20 stops at 60, and the jump back from there leads to 15.
    return std::min(highlighted + COLUMN_ENTRIES, count);
}

}  // namespace

RangeStep applyKey(TestRangePick& pick, RangeKey key) {
    const int count = std::max(pick.count, 1);
    switch (key) {
        case RangeKey::Down:
            pick.highlighted = pick.highlighted >= count ? 1 : pick.highlighted + 1;
            return RangeStep::Moved;
        case RangeKey::Up:
            pick.highlighted = pick.highlighted <= 1 ? count : pick.highlighted - 1;
            return RangeStep::Moved;
        case RangeKey::Right:
        case RangeKey::Left:
            pick.highlighted = columnJump(pick.highlighted, count);
            return RangeStep::Moved;
        case RangeKey::Mark:
            // A start of 0 stands for no mark, which works because tests are numbered from 1.
            // Marking the same test twice gives a range of one.
            if (pick.start == 0) {
                pick.start = pick.highlighted;
                return RangeStep::StartMarked;
            }
            pick.end = pick.highlighted;
            return RangeStep::EndMarked;
        case RangeKey::Cancel:
            break;
    }
    pick.start = 0;
    pick.end = 0;
    return RangeStep::Restart;
}

TestRange markedRange(const TestRangePick& pick) {
    // Needs both marks: an unset end of 0 would become the first test. Marks 12 and 5 give 5..12.
    return {std::min(pick.start, pick.end), std::max(pick.start, pick.end)};
}

void applyKey(DateFormChoice& choice, DateKey key) {
    if (key == DateKey::NextForm)
        choice.form = choice.form >= DATE_FORMS ? 1 : choice.form + 1;
    else
        choice.form = choice.form <= 1 ? DATE_FORMS : choice.form - 1;
}

std::optional<std::string> typedDateText(std::string_view typed) {
    std::string text = trimText(typed);
    if (text.empty()) return std::nullopt;
    return text;
}

void applyKey(CopiesCount& count, CopiesKey key) {
    if (key == CopiesKey::More)
        count.copies = count.copies >= MAX_COPIES_COUNT ? 1 : count.copies + 1;
    else
        count.copies = count.copies <= 1 ? MAX_COPIES_COUNT : count.copies - 1;
}

TitleNext chooseFirstTitleWord(TitleBuild& build, int item) {
    if (item == TITLE_OWN_TEXT) return TitleNext::OwnText;
    // Item 5 followed by "TERM" gives "MIDTERM". Item 8 and numbers outside the list append
    // nothing, which also keeps the index in range.
    if (item >= 1 && item < TITLE_BLANK_FIRST)
        build.title += TITLE_FIRST_LIST[static_cast<std::size_t>(item - 1)];
    return TitleNext::SecondList;
}

void chooseSecondTitleWord(TitleBuild& build, int item) {
    if (item >= 1 && item < TITLE_BLANK_SECOND)
        build.title += TITLE_SECOND_LIST[static_cast<std::size_t>(item - 1)];
}

void setOwnTitle(TitleBuild& build, std::string_view typed) {
    build.title = upperCase(trimTrailingBlanks(typed));
}

bool studentNumberAsked(const SetupRecord& setup) {
    return upperCase(setup.category1Abbreviation) == "SN" ||
           upperCase(setup.category2Abbreviation) == "SN";
}

std::string signatureLineText(const PrinterControlSet& codes) {
    // The progress report only tests whether this text is empty and prints the same label and 30
    // blanks itself, so a change here needs one there too.
    return codes.boldOn + "Parent/Guardian: " + codes.boldOff + codes.underlineOn +
           std::string(SIGNATURE_BLANKS, ' ') + codes.underlineOff;
}

}  // namespace svnx
