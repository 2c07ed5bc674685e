/*
 * Checks what is typed into a cell of the class table and stores it in the record, and makes the
 * texts the cells show. missingBeforeEditing says what a cell still lacks, cellPrompt and
 * cellCharacters serve the typing, and applyCellEntry sends the finished entry to the routine for
 * its kind. Those routines test everything before they write, so a refused entry leaves the record
 * as it was. A default result means nothing was changed; stored() marks the record as changed.
 * Scores, maximum scores and weights also have their dependent values worked out again.
 */
#include "logic/edit/cell_entry.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

struct CellRule {
    CellKind kind;
    CellCharacters characters;
    std::string_view prompt;
};

// The weight's and the categories' prompts are built (see cellPrompt).
constexpr std::array<CellRule, 10> CELL_RULES{{
    {CellKind::RawScore, SCORE_CHARACTERS, "Score *=no score,x=excused:"},
    {CellKind::MaxScore, DIGITS, "Test is being marked out of:"},
    {CellKind::Weight, WEIGHT_CHARACTERS, "Test weight (0 to "},
    {CellKind::TestName, TEXT_CHARACTERS, "Test name (e.g. Lab.1):"},
    {CellKind::TestDescription, TEXT_CHARACTERS, "Test description:"},
    {CellKind::TestDate, TEXT_CHARACTERS, "Date due (Tab, Enter, Esc):"},
    {CellKind::StudentName, TEXT_CHARACTERS, "Student's name:"},
    {CellKind::Category1, TEXT_CHARACTERS, ""},
    {CellKind::Category2, TEXT_CHARACTERS, ""},
    {CellKind::ClassName, {}, ""},
}};

// Looks up the row without testing for a miss, so each CellKind must have one in the table above;
// a kind added to the enum needs a row here too.
const CellRule& ruleOf(CellKind kind) {
    return *std::find_if(CELL_RULES.begin(), CELL_RULES.end(),
                         [&](const CellRule& r) { return r.kind == kind; });
}

constexpr std::string_view MISSING_SCORE_ITEMS = "Test name, Maximum score, Student name";
constexpr std::string_view MISSING_WEIGHT_ITEMS = "Test name, Maximum score";
constexpr std::string_view MISSING_TEST_NAME = "Test name";
constexpr std::string_view MISSING_STUDENT_NAME = "Student name.";

constexpr std::string_view SCORE_TOO_LARGE = "Raw score is too large.";
constexpr std::string_view MAX_ZERO = "Maximum score cannot be zero.";
constexpr std::string_view MAX_TOO_SMALL = "Maximum score is too small for existing raw scores.";
constexpr std::string_view WEIGHT_TOO_LARGE_1 = "This would give a total weight of ";
constexpr std::string_view WEIGHT_TOO_LARGE_2 = "Total weight cannot be greater than 100%";
constexpr std::string_view NAME_EXISTS = "This name already exists.";
constexpr std::string_view NAME_OFFLINE = "(The other student is offline.)";
constexpr std::array<std::string_view, 4> FILL_WARNING{
    "Entering this student will completely fill online",
    "and offline space, with no room to move students",
    "back and forth without first deleting someone.",
    "Press Esc to cancel or Enter to proceed.",
};
// One place short of full: a new student entered at this count takes the last place, online and
// offline together.
constexpr int FILL_WARNING_COUNT = MAX_ONLINE + MAX_OFFLINE - 1;  // 119

// A score cell shows at most this many characters.
constexpr std::size_t SCORE_WIDTH = 4;

EntryResult refused(std::initializer_list<std::string_view> lines) {
    EntryResult r;
    r.status = EntryStatus::Refused;
    for (std::string_view line : lines) r.message.emplace_back(line);
    return r;
}

// Entry routines that alter the record finish here, so changesMade is set in the same step as the
// Stored status.
EntryResult stored(ClassRecord& record, bool created = false) {
    record.changesMade = true;
    EntryResult r;
    r.status = EntryStatus::Stored;
    r.created = created;
    return r;
}

// A whole entry that is a decimal number: an optional sign, then digits with at most one
// point, at least one digit in all.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Rejects a lone sign or point, which the loop lets through.
    return digits;
}

// Halves go up: 7.25 becomes 72.5, then 73 after adding 0.5 and rounding down, and so 7.3.
float roundToTenth(double value) {
    return static_cast<float>(std::floor(value * 10.0 + 0.5) / 10.0);
}

// The raw score of a typed grade: floor(max * value + 0.001) / 100, as the text it is read
// from afterwards.
std::optional<std::string> gradeScoreText(const SetupRecord& setup, std::string_view symbol,
                                          GradeEntryMode mode, std::int16_t maxScore) {
    const std::optional<float> value = gradeValueOf(setup, symbol, mode);
    if (!value) return std::nullopt;
    // The grade's value is a percentage: 85 on a maximum of 15 gives 1275, and so 12.75. The 0.001
    // keeps a product that falls a hair below a whole number from losing a hundredth.
    const double score = std::floor(maxScore * static_cast<double>(*value) + 0.001) / 100.0;
    return singleText(static_cast<float>(score));
}

EntryResult enterRawScore(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                          std::string_view entry, const EntryOptions& options) {
    const TestEntry& test = record.tests[cell.test];
    const ScoreReading reading = readRawScoreEntry(entry, setup, options.gradeMode, test.maxScore);
    if (reading.kind == ScoreReading::Kind::NotAScore) return refused({NOT_A_SCORE});
    float& raw = record.rawScores(cell.student, cell.test);
    // Typing the score that is already there must not mark the record as changed or start a
    // recalculation.
    if (reading.kind == ScoreReading::Kind::Empty || reading.value == raw) return {};
    // The limit is a multiple of the maximum score and not the maximum itself.
    if (reading.value > MAX_SCORE_FACTOR * static_cast<float>(test.maxScore))
        return refused({SCORE_TOO_LARGE});
    // The score has to be in the record before the recalculation, which is given only the student
    // and test numbers.
    raw = reading.value;
    recalculateAfterScoreChange(record, setup, cell.student, cell.test);
    return stored(record);
}

EntryResult enterMaxScore(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                          std::string_view entry) {
    const std::optional<std::int32_t> value = parseInt32(entry);
    // An entry that is not a whole number is dropped without a message.
    if (!value) return {};
    const std::int16_t newMax = static_cast<std::int16_t>(*value);  // 3 digits at most
    // Tested before zero, so an entry equal to the stored maximum passes quietly whatever it is.
    if (newMax == record.tests[cell.test].maxScore) return {};
    if (newMax == 0) return refused({MAX_ZERO});
    // Applies the limit of enterRawScore from the other side: a lower maximum may not leave an
    // online student's score beyond it. The first one found refuses the entry.
    const float limit = MAX_SCORE_FACTOR * static_cast<float>(newMax);
    for (int s = 1; s <= record.onlineCount; ++s)
        if (record.rawScores(s, cell.test) > limit) return refused({MAX_TOO_SMALL});
    changeMaxScore(record, setup, cell.test, newMax);
    return stored(record);
}

EntryResult enterWeight(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                        std::string_view entry) {
    // Text without a leading number reads as 0, so it sets the weight to 0.
    const double value = leadingNumber(entry);
    const float present = record.tests[cell.test].weight;
    // Only a rise can push the total over 100, so a lower weight needs no test. With a total of 90
    // and a present weight of 10, typing 20 gives 100 and passes, while 25 gives 105 and is
    // refused.
    if (value > present) {
        const float total =
            roundTotalWeight(record.totalWeight - present + static_cast<float>(value));
        if (total > 100.0f)
            return refused(
                {std::string(WEIGHT_TOO_LARGE_1) + singleText(total) + "% --", WEIGHT_TOO_LARGE_2});
    }
    const float weight = roundToTenth(value);
    // Compared after rounding: 10.04 typed over 10 rounds to 10 and changes nothing.
    if (weight == present) return {};
    changeTestWeight(record, setup, cell.test, weight);
    return stored(record);
}

// Renames a test or, when the cell lies beyond testCount, creates one. The count goes up by one,
// so a new test must be in the slot right after the last.
EntryResult enterTestName(ClassRecord& record, const CellTarget& cell, const std::string& name,
                          const EntryOptions& options) {
    const bool isNew = cell.test > record.testCount;
    if (isNew && options.clipboardFromThisClass) return {EntryStatus::ErrorTone, {}, false};
    if (name == record.tests[cell.test].name) return {};
    TestEntry& test = record.tests[cell.test];
    test.name = name;
    // A rename ends here and keeps the scores, weight and date; what follows is for a new test
    // only.
    if (!isNew) return stored(record);
    ++record.testCount;
    test.average = NO_VALUE;
    test.maxScore = NO_VALUE;
    // A weight of 0 leaves the record's total weight correct without working it out again.
    test.weight = 0.0f;
    test.date.clear();
    test.description.clear();
    // Covers every student slot, offline ones included, so nothing left in the column from earlier
    // use can show up as a score.
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        record.rawScores(s, cell.test) = NO_SCORE;
        record.percentScores(s, cell.test) = NO_SCORE_PERCENT;
        record.weightedScores(s, cell.test) = -1.0f;
    }
    return stored(record, true);
}

// The slot of another student with this name, online or offline; 0 when there is none.
int studentNamed(const ClassRecord& record, std::string_view name, int except) {
    auto matches = [&](int s) { return s != except && record.students[s].name == name; };
    for (int s = 1; s <= record.onlineCount; ++s)
        if (matches(s)) return s;
    for (int s = FIRST_OFFLINE_SLOT; s < FIRST_OFFLINE_SLOT + record.offlineCount; ++s)
        if (matches(s)) return s;
    return 0;
}

// Renames a student or adds one in the slot after the last online student. The tests run in a
// fixed order: same name, name taken, last place, and only then is the record written.
EntryResult enterStudentName(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                             const std::string& name, const EntryOptions& options) {
    StudentEntry& student = record.students[cell.student];
    if (name == student.name) return {};
    if (const int other = studentNamed(record, name, cell.student); other != 0) {
        if (other >= FIRST_OFFLINE_SLOT) return refused({NAME_EXISTS, NAME_OFFLINE});
        return refused({NAME_EXISTS});
    }
    const bool isNew = cell.student > record.onlineCount;
    // Renaming takes no place, so only a new student asks. Nothing is stored yet; the same entry
    // goes through once fillConfirmed is set.
    if (isNew && record.onlineCount + record.offlineCount == FILL_WARNING_COUNT &&
        !options.fillConfirmed) {
        EntryResult r;
        r.status = EntryStatus::Confirm;
        r.message.assign(FILL_WARNING.begin(), FILL_WARNING.end());
        return r;
    }
    student.name = name;
    if (!isNew) return stored(record);
    ++record.onlineCount;
    // Clears the row over all test slots, not just those in use, so that tests added later do not
    // find old scores there.
    for (int t = 1; t < TEST_SLOTS; ++t) {
        record.rawScores(cell.student, t) = NO_SCORE;
        record.percentScores(cell.student, t) = NO_SCORE_PERCENT;
        record.weightedScores(cell.student, t) = -1.0f;
    }
    student.average = NO_VALUE;
    // The letter grade is held in the record and not in the student entry, so it needs its own
    // reset.
    record.letterGrades[cell.student] = std::string(NO_GRADE_SYMBOL);
    student.absences = 0;
    student.unauthorisedAbsences = 0;
    student.lates = 0;
    student.category1.clear();
    student.category2.clear();
    (void)setup;
    return stored(record, true);
}

// For plain texts no other value depends on, so there is nothing to recalculate. The field must
// belong to the record that is marked as changed.
EntryResult storeText(ClassRecord& record, std::string& field, const std::string& text) {
    if (text == field) return {};
    field = text;
    return stored(record);
}

}  // namespace

CellCharacters cellCharacters(CellKind kind) {
    return ruleOf(kind).characters;
}

float weightLimit(const ClassRecord& record, int test) {
    // Rounds what is left down to a tenth. The added 0.1 makes up for binary fractions: with a
    // total of 99.9 held slightly high, ten times the rest is just under 1 and would otherwise
    // round down to 0 instead of 0.1.
    const double left = std::floor((100.0 - record.totalWeight) * 10.0 + 0.1) / 10.0;
    // The test's own weight is added back because the total already contains it: a total of 90 and
    // a weight of 10 allow up to 20.
    return static_cast<float>(left + record.tests[test].weight);
}

std::string cellPrompt(const ClassRecord& record, const SetupRecord& setup,
                       const CellTarget& cell) {
    switch (cell.kind) {
        case CellKind::Weight:
            // The limit is worked out afresh for each prompt, as it moves with the other tests'
            // weights.
            return std::string(ruleOf(cell.kind).prompt) + " " +
                   singleText(weightLimit(record, cell.test)) + "%):";
        case CellKind::Category1:
            return setup.category1Title + ":";
        case CellKind::Category2:
            return setup.category2Title + ":";
        default:
            return std::string(ruleOf(cell.kind).prompt);
    }
}

// Gives the items to fill in first, or nothing when the cell may be edited. The effect is an order
// of work: the test's name, then its maximum score, then its weight, with scores also needing a
// student name.
std::optional<std::string_view> missingBeforeEditing(const ClassRecord& record,
                                                     const CellTarget& cell) {
    const TestEntry& test = record.tests[cell.test];
    const bool testNamed = !test.name.empty();
    const bool hasMax = test.maxScore >= 1;
    const bool studentNamed = !record.students[cell.student].name.empty();
    switch (cell.kind) {
        case CellKind::RawScore:
            if (!testNamed || !hasMax || !studentNamed) return MISSING_SCORE_ITEMS;
            return std::nullopt;
        case CellKind::Weight:
            if (!testNamed || !hasMax) return MISSING_WEIGHT_ITEMS;
            return std::nullopt;
        case CellKind::MaxScore:
        case CellKind::TestDate:
        case CellKind::TestDescription:
            if (!testNamed) return MISSING_TEST_NAME;
            return std::nullopt;
        case CellKind::Category1:
        case CellKind::Category2:
            if (!studentNamed) return MISSING_STUDENT_NAME;
            return std::nullopt;
        // The two name cells need nothing before them, as they are where tests and students begin.
        default:
            return std::nullopt;
    }
}

EntryResult applyCellEntry(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                           std::string_view entry, const EntryOptions& options) {
    // Raw scores leave before the trimming below: their reader gets the entry exactly as typed,
    // and its number test accepts no blanks.
    if (cell.kind == CellKind::RawScore) return enterRawScore(record, setup, cell, entry, options);
    // Every other cell: trailing blanks go; an empty entry changes nothing.
    const std::string text = trimTrailingBlanks(entry);
    if (text.empty()) return {};
    // Both are looked up whatever the kind, so the cell must carry a valid student and test number
    // even when only one of them matters.
    StudentEntry& student = record.students[cell.student];
    TestEntry& test = record.tests[cell.test];
    switch (cell.kind) {
        case CellKind::MaxScore:
            return enterMaxScore(record, setup, cell, text);
        case CellKind::Weight:
            return enterWeight(record, setup, cell, text);
        case CellKind::TestName:
            return enterTestName(record, cell, text, options);
        case CellKind::StudentName:
            return enterStudentName(record, setup, cell, text, options);
        case CellKind::TestDescription:
            return storeText(record, test.description, text);
        case CellKind::TestDate:
            return storeText(record, test.date, text);
        case CellKind::Category1:
            return storeText(record, student.category1, text);
        case CellKind::Category2:
            return storeText(record, student.category2, text);
        default:
            return {};
    }
}

double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const std::size_t expDigits = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // The exponent counts only when digits follow it: "1e3" is 1000, but "1e" is 1.
        if (j > expDigits) end = j;
    }
    // strtod needs a terminated string, which a piece of a string_view does not provide.
    const std::string number(text.substr(start, end - start));
    const double value = std::strtod(number.c_str(), nullptr);
    // A value beyond any cell (an exponent typed) reads as no number.
    return std::isfinite(value) && std::fabs(value) < 1e9 ? value : 0.0;
}

// Reads an entry in steps: a grade symbol first, then the marks for no score and excused, and last
// a plain number. A matching grade replaces the text with its score, which then goes through the
// number steps like a typed one.
ScoreReading readRawScoreEntry(std::string_view entry, const SetupRecord& setup,
                               GradeEntryMode mode, std::int16_t maxScore) {
    using Kind = ScoreReading::Kind;
    if (entry.empty()) return {};
    std::string text(entry);
    // A star or a point rules out the grade lookup, so "7.5" goes straight to the number test.
    if (text.find('*') == text.npos && text.find('.') == text.npos) {
        if (auto score = gradeScoreText(setup, text, mode, maxScore)) {
            text = *score;
        } else if (text != "x") {
            text = upperCase(text);
            if (auto upper = gradeScoreText(setup, text, mode, maxScore)) text = *upper;
        }
    }
    // One star anywhere is enough, so "7*" also clears the score.
    if (text.find('*') != text.npos) return {Kind::Score, NO_SCORE};
    if (text == "x") return {Kind::Score, EXCUSED};
    if (!isDecimalNumber(text)) return {Kind::NotAScore};
    // Rounded to a tenth and then stripped of its sign: "-7" is stored as 7, so a typed number
    // cannot turn into one of the negative values treated specially elsewhere.
    return {Kind::Score, std::fabs(roundToTenth(leadingNumber(text)))};
}

// Copies one student's score on a test to the online students who have none, and returns how many
// were filled.
int fillRawScoreColumn(ClassRecord& record, const SetupRecord& setup, int test, int student) {
    if (record.tests[test].maxScore <= 0) return 0;
    const float score = record.rawScores(student, test);
    // A negative value is not a real score, so there is nothing to copy.
    if (score < 0.0f) return 0;
    int filled = 0;
    for (int s = 1; s <= record.onlineCount; ++s) {
        // Only empty cells are filled; scores already entered and excused students stay as they
        // are.
        if (record.rawScores(s, test) != NO_SCORE) continue;
        record.rawScores(s, test) = score;
        recalculateStudentOnTest(record, setup, s, test);
        ++filled;
    }
    if (filled == 0) return 0;
    // The test's average is worked out once after the loop, when all the scores are in, and not
    // again for each student.
    computeTestAverages(record, test, test);
    record.changesMade = true;
    return filled;
}

std::string rawScoreText(const ClassRecord& record, int student, int test) {
    const float raw = record.rawScores(student, test);
    // Without a maximum score the cell shows a star whatever it holds.
    if (record.tests[test].maxScore < 1 || raw == NO_SCORE || raw < EXCUSED) return "*";
    if (raw == EXCUSED) return "x";
    if (raw < 0.0f) return "*";
    std::string text = singleText(raw);
    // Too wide for the cell, the score is shown rounded to a whole number: 12.5 fits in four
    // characters, but 112.5 becomes 113. The stored score keeps its tenth.
    if (text.size() > SCORE_WIDTH) text = singleText(std::floor(raw + 0.5f));
    return text;
}

std::string percentText(const ClassRecord& record, int student, int test) {
    const std::int16_t percent = record.percentScores(student, test);
    if (record.tests[test].maxScore < 1) return "*";
    // Excused is settled before the general test for values below zero, which shows a star.
    if (percent == EXCUSED_PERCENT) return "x";
    if (percent < 0) return "*";
    return intText(percent);
}

std::string averageText(std::int16_t average) {
    // An average of 0 is a real result and is shown as a number; only negative values stand for
    // none.
    return average < 0 ? "*" : intText(average);
}

std::string maxScoreText(std::int16_t maxScore) {
    // Unlike an average, 0 counts as missing here, since enterMaxScore does not accept it as a
    // maximum.
    return maxScore < 1 ? "*" : intText(maxScore);
}

}  // namespace svnx
