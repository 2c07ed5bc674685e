/*
 * Reorders the online students by a chosen key and prepares the texts shown before and after.
 * arrangeStudents builds one key per student, then sorts keys and students together, so that a key
 * stays with its student through each exchange. Text keys run upwards, numeric keys downwards. The
 * numeric keys come back in the new order, and arrangeOverlayValues reads them by position, so it
 * needs the record in the order that sort left. Student and test numbers start at 1, which is why
 * the vectors have an unused element 0.
 */
#include "logic/edit/arrange.h"

#include <utility>

#include "logic/edit/positioning.h"
#include "logic/marks/letter_grades.h"
#include "logic/marks/trends.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr char RIGHT_ARROW = 26;
constexpr std::string_view FIRST_NAME_MARK = ", ";

// The part after the first ", ": "Smith, Ann" gives "Ann". A name without the mark gives an empty
// key, which sorts before the others.
std::string firstNameOf(const std::string& name) {
    const std::size_t at = name.find(FIRST_NAME_MARK);
    return at == std::string::npos ? std::string() : name.substr(at + FIRST_NAME_MARK.size());
}

bool textKey(ArrangeItem item) {
    return item == ArrangeItem::Name || item == ArrangeItem::Category1 ||
           item == ArrangeItem::Category2 || item == ArrangeItem::FirstName;
}

std::string textOf(const ClassRecord& record, ArrangeItem item, int s) {
    const StudentEntry& student = record.students[s];
    switch (item) {
        case ArrangeItem::Category1:
            return student.category1;
        case ArrangeItem::Category2:
            return student.category2;
        case ArrangeItem::FirstName:
            return firstNameOf(student.name);
        default:
            return student.name;
    }
}

// The marks are compared exactly, as they are stored values and not results of arithmetic. Each
// test up to testCount is counted, whatever its weight.
int noScoreCount(const ClassRecord& record, int s, bool withExcused) {
    int count = 0;
    for (int t = 1; t <= record.testCount; ++t) {
        const float raw = record.rawScores(s, t);
        if (raw == NO_SCORE || (withExcused && raw == EXCUSED)) ++count;
    }
    return count;
}

// The random order: each student in turn draws INT(RND * n) + 1 until a number not yet given
// comes up.
std::vector<double> randomKeys(int n, const UnitRandom& random) {
    std::vector<double> keys(static_cast<std::size_t>(n) + 1, 0.0);
    std::vector<bool> given(static_cast<std::size_t>(n) + 1, false);
    for (int i = 1; i <= n; ++i) {
        for (;;) {
            int r = static_cast<int>(random() * n) + 1;
            // With n = 5, a draw of 1.0 would give 6, one past the end of both vectors; it becomes
            // 5.
            if (r > n) r = n;  // a generator that returns 1.0 all the same
            if (given[static_cast<std::size_t>(r)]) continue;
            given[static_cast<std::size_t>(r)] = true;
            keys[static_cast<std::size_t>(i)] = r;
            break;
        }
    }
    return keys;
}

// Builds the keys for the items that are not text. An item without a case here gets 0 for every
// student, and equal keys leave the order as it was.
std::vector<double> numericKeys(const ClassRecord& record, ArrangeItem item,
                                const ArrangeSettings& settings, const UnitRandom& random) {
    const int n = record.onlineCount;
    if (item == ArrangeItem::Random) return randomKeys(n, random);
    std::vector<double> keys(static_cast<std::size_t>(n) + 1, 0.0);
    for (int s = 1; s <= n; ++s) {
        const StudentEntry& student = record.students[s];
        double key = 0;
        switch (item) {
            case ArrangeItem::Average:
                key = student.average;
                break;
            case ArrangeItem::Absences:
                key = student.absences;
                break;
            case ArrangeItem::Unauthorised:
                key = student.unauthorisedAbsences;
                break;
            case ArrangeItem::Lates:
                key = student.lates;
                break;
            case ArrangeItem::TotalNoScores:
                key = noScoreCount(record, s, true);
                break;
            case ArrangeItem::NoScoresWithoutExcused:
                key = noScoreCount(record, s, false);
                break;
            case ArrangeItem::TestResults:
                // The raw score is the key, not the percentage, so the no-score and excused marks
                // take part in the sort as the numbers they are stored as.
                key = record.rawScores(s, settings.currentTest);
                break;
            case ArrangeItem::Trend:
                key = studentTrend(record, s, settings.currentTest, settings.trendPeriod);
                break;
            default:
                break;
        }
        keys[static_cast<std::size_t>(s)] = key;
    }
    return keys;
}

// The Shell sort over entries 1..n with gaps n \ 2, halved down to 1; two entries in order
// (equal ones count as in order) end the inner walk. The exchange moves everything of both
// students, and their keys with them.
template <class KeyT, class InOrder>
void shellSort(ClassRecord& record, std::vector<KeyT>& keys, InOrder inOrder) {
    // For n = 10 the gaps are 5, 2 and 1. The last pass, with gap 1, is what guarantees the final
    // order; the wider ones only bring students near their places in fewer exchanges. Students
    // with equal keys may still change places, because a wide gap can carry one past another.
    const int n = record.onlineCount;
    for (int gap = n / 2; gap >= 1; gap /= 2) {
        for (int i = gap + 1; i <= n; ++i) {
            for (int j = i - gap; j >= 1; j -= gap) {
                auto& a = keys[static_cast<std::size_t>(j)];
                auto& b = keys[static_cast<std::size_t>(j + gap)];
                // Stopping here is right because the entries before j in this chain were already
                // put in order by earlier rounds of i.
                if (inOrder(a, b)) break;
                exchangeStudents(record, j, j + gap);
                // The keys must be exchanged along with the students, or later comparisons would
                // use another student's key.
                std::swap(a, b);
            }
        }
    }
}

}  // namespace

std::array<std::string, ARRANGE_ITEMS + 1> arrangePickerTexts(const ClassRecord& record,
                                                              const ArrangeSettings& settings) {
    const int current = settings.currentTest;
    // The range is tested before the table is read, so a current test outside 1..MAX_TESTS counts
    // as one without a name.
    const std::string currentName =
        current >= 1 && current <= MAX_TESTS ? trimTrailingBlanks(record.tests[current].name) : "";
    // One online student without ", " in the name is enough to rule out the first-name order.
    bool firstNames = true;
    for (int s = 1; s <= record.onlineCount; ++s)
        if (record.students[s].name.find(FIRST_NAME_MARK) == std::string::npos) firstNames = false;

    std::array<std::string, ARRANGE_ITEMS + 1> texts{};
    texts[1] = "Student Name";
    texts[2] = "Student Average";
    texts[3] = settings.category1Title;
    texts[4] = settings.category2Title;
    texts[5] = "Total Absences";
    texts[6] = "Unauth'd Absences";
    texts[7] = "Times Late";
    texts[8] = "Total No Scores";
    texts[9] = "No Scores w/o Excused";
    texts[10] = currentName.empty() ? "<Test Results N/A>" : "Results of " + currentName;
    texts[11] = "Random Selection";
    // The trend starts trendPeriod tests back, and that test must be number 1 or higher. With a
    // period of 3, current test 4 starts at test 1, while current test 3 has no start and reads
    // N/A.
    if (settings.trendPeriod + 1 > current || currentName.empty())
        texts[12] = "<Trend N/A>";
    else
        texts[12] =
            "Trend: " + trimTrailingBlanks(record.tests[current - settings.trendPeriod].name) +
            " " + RIGHT_ARROW + " " + currentName;
    texts[13] = firstNames ? "First Name" : "<First Name N/A>";
    texts[14] = "Inverting List";
    return texts;
}

// Works on the picker's text alone, so an unusable item in arrangePickerTexts must keep its
// leading "<".
bool arrangeItemAvailable(const std::string& pickerText) {
    return !pickerText.starts_with("<");
}

std::vector<int> arrangeStudents(ClassRecord& record, ArrangeItem item,
                                 const ArrangeSettings& settings, const UnitRandom& random) {
    const int n = record.onlineCount;
    if (n < 2) return {};
    if (item == ArrangeItem::Invert) {
        // Only the first half is walked, since going on would undo the exchanges. With n = 5, 1
        // changes with 5 and 2 with 4, and 3 stays.
        for (int i = 1; i <= n / 2; ++i) exchangeStudents(record, i, n - i + 1);
        return {};
    }
    if (textKey(item)) {
        std::vector<std::string> keys(static_cast<std::size_t>(n) + 1);
        for (int s = 1; s <= n; ++s) keys[static_cast<std::size_t>(s)] = textOf(record, item, s);
        // Upwards by character code, so capitals come before small letters.
        shellSort(record, keys,
                  [](const std::string& a, const std::string& b) { return a.compare(b) <= 0; });
        return {};
    }
    std::vector<double> keys = numericKeys(record, item, settings, random);
    // Downwards: the highest average, the most absences or the best result comes first.
    shellSort(record, keys, [](double a, double b) { return a >= b; });
    std::vector<int> sorted(keys.size(), 0);
    // The fraction is dropped: a raw score of 7.5 is returned as 7. The sort itself used the full
    // value.
    for (std::size_t s = 1; s < keys.size(); ++s) sorted[s] = static_cast<int>(keys[s]);
    return sorted;
}

bool arrangeShowsOverlay(ArrangeItem item) {
    // Rests on the numbering of ArrangeItem; an item inserted among the first ten would shift this
    // range.
    const int i = static_cast<int>(item);
    return (i >= 2 && i <= 10) || item == ArrangeItem::Trend;
}

std::string testLetterGrade(const SetupRecord& setup, std::int16_t percent) {
    if (percent == EXCUSED_PERCENT) return "x";
    return letterGradeOf(setup, percent).value_or("");
}

// For A, A, B, A in elements 1 to 4 the counts are 2, 0, 1, 1: only neighbours form a group, so
// the last A is not added to the first two.
std::vector<int> groupCounts(const std::vector<std::string>& values) {
    std::vector<int> counts(values.size(), 0);
    // Also keeps size() - 1 below from wrapping round on an empty vector.
    if (values.size() < 2) return counts;
    int count = 0;
    for (std::size_t s = values.size() - 1; s >= 1; --s) {
        ++count;
        if (s == 1 || values[s - 1] != values[s]) {
            counts[s] = count;
            count = 0;
        }
    }
    return counts;
}

std::vector<std::string> arrangeOverlayValues(const ClassRecord& record, const SetupRecord& setup,
                                              ArrangeItem item, int currentTest,
                                              const std::vector<int>& keys) {
    const int n = record.onlineCount;
    std::vector<std::string> values(static_cast<std::size_t>(n) + 1);
    auto three = [](std::int16_t a, std::int16_t b, std::int16_t c) {
        return padLeft(intText(a), 3) + " " + padLeft(intText(b), 3) + " " + padLeft(intText(c), 3);
    };
    // Only two items fill in grades. For the others the strings stay empty, and the counts made
    // from them are not used.
    std::vector<std::string> grades(static_cast<std::size_t>(n) + 1);
    if (item == ArrangeItem::Average || item == ArrangeItem::TestResults) {
        for (int s = 1; s <= n; ++s)
            grades[static_cast<std::size_t>(s)] =
                item == ArrangeItem::Average
                    ? record.letterGrades[s]
                    : testLetterGrade(setup, record.percentScores(s, currentTest));
    }
    const std::vector<int> counts = groupCounts(grades);
    for (int s = 1; s <= n; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const StudentEntry& st = record.students[s];
        std::string v;
        switch (item) {
            case ArrangeItem::Average:
                // The blanks stand in for a count so that the columns stay aligned on the lines
                // below a group's top one.
                v = padRight(grades[i], 2) +
                    (counts[i] > 0 ? padLeft("(" + std::to_string(counts[i]) + ")", 5) : "     ");
                break;
            case ArrangeItem::Category1:
                v = padRight(st.category1, 12);
                break;
            case ArrangeItem::Category2:
                v = padRight(st.category2, 12);
                break;
            case ArrangeItem::Absences:
                // The three attendance items show the same counts, turned so that the one sorted
                // by comes first.
                v = three(st.absences, st.unauthorisedAbsences, st.lates);
                break;
            case ArrangeItem::Unauthorised:
                v = three(st.unauthorisedAbsences, st.lates, st.absences);
                break;
            case ArrangeItem::Lates:
                v = three(st.lates, st.absences, st.unauthorisedAbsences);
                break;
            case ArrangeItem::TotalNoScores:
            case ArrangeItem::NoScoresWithoutExcused:
                // The keys may be shorter than the class, since arrangeStudents returns none for
                // fewer than two students; such a line shows 0.
                v = padLeft(std::to_string(i < keys.size() ? keys[i] : 0), 2) +
                    padLeft(intText(st.absences), 4) + " " +
                    padLeft(intText(st.unauthorisedAbsences), 3);
                break;
            case ArrangeItem::TestResults:
                values[i] = padRight(grades[i], 2) + " " +
                            (counts[i] > 0 ? padLeft(std::to_string(counts[i]), 3) : "   ");
                // Skips the blanks added round the other items' texts below; this text is stored
                // as it is.
                continue;
            default:
                continue;
        }
        values[i] = " " + v + " ";
    }
    return values;
}

}  // namespace svnx
