/*
 * Writes a class as CSV rows, and reads a CSV roster whose students and new tests are added to a
 * class. The import goes through the file in order: the header gives each column a role or a test
 * slot, the Maximum and Weight rows complete the tests, and the student rows are checked against
 * both. Problems from all these stages gather in one list, and the class is changed only if that
 * list stays empty. Export and import share the row labels, the fixed headings and the mark for an
 * excused test, so the layout written is one the import understands.
 */
#include "logic/exchange/class_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "logic/edit/attendance.h"
#include "logic/edit/cell_entry.h"
#include "logic/exchange/csv_text.h"
#include "logic/marks/letter_grades.h"
#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"
#include "logic/text/cp437.h"
#include "logic/text/text_helpers.h"

namespace svnx {

namespace {

constexpr std::string_view HEADING_NAME = "Name";
constexpr std::string_view HEADING_AVERAGE = "Average";
constexpr std::string_view HEADING_GRADE = "Grade";
constexpr std::string_view HEADING_ABSENCES = "Absences";
constexpr std::string_view HEADING_UNAUTHORISED = "Unauthorised absences";
constexpr std::string_view HEADING_LATES = "Lates";
// The most a test's maximum may be: the three digits of its cell.
constexpr int MAX_MAXIMUM = 999;

// The values serve as indexes into the array of ten column numbers in importCsvRoster, so a role
// added here needs that array enlarged as well.
enum class Role {
    Name,
    Last,
    First,
    Category1,
    Category2,
    Absences,
    Unauthorised,
    Lates,
    // Average and Grade are worked out from the marks, so these columns may be present but their
    // cells are not read.
    Ignored,
    Test
};

// A heading with its blanks and letter case left out of the comparison.
std::string headingKey(std::string_view heading) {
    std::string key;
    // Only A to Z are folded. The bytes of an accented UTF-8 letter pass unchanged, so such a
    // letter has to match in case too.
    for (char c : trimText(heading)) key.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    return key;
}

// The key must already have gone through headingKey; only the names are converted here. It serves
// the column headings and the labels of the Maximum and Weight rows alike.
bool headingIs(const std::string& key, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (key == headingKey(name)) return true;
    return false;
}

// The order decides when a category title equals a fixed heading: a category titled "Late" takes
// that column before Lates is tried, while one titled "Surname" never gets it.
Role roleOf(const std::string& key, const SetupRecord& setup) {
    if (headingIs(key, {HEADING_NAME, "Student", "Student name", "Full name"})) return Role::Name;
    if (headingIs(key, {"Last", "Last name", "Surname", "Family name"})) return Role::Last;
    if (headingIs(key, {"First", "First name", "Given name"})) return Role::First;
    const std::string title1 = headingKey(cp437ToUtf8(setup.category1Title));
    const std::string abbreviation1 = headingKey(cp437ToUtf8(setup.category1Abbreviation));
    const std::string title2 = headingKey(cp437ToUtf8(setup.category2Title));
    const std::string abbreviation2 = headingKey(cp437ToUtf8(setup.category2Abbreviation));
    // Without the test for an empty title, a category that has none would claim every column with
    // a blank heading.
    if (headingIs(key, {"Category 1"}) || (!title1.empty() && key == title1) ||
        (!abbreviation1.empty() && key == abbreviation1))
        return Role::Category1;
    if (headingIs(key, {"Category 2"}) || (!title2.empty() && key == title2) ||
        (!abbreviation2.empty() && key == abbreviation2))
        return Role::Category2;
    if (headingIs(key, {HEADING_ABSENCES})) return Role::Absences;
    if (headingIs(key,
                  {HEADING_UNAUTHORISED, "Unauthorized absences", "Unauthorised", "Unauthorized"}))
        return Role::Unauthorised;
    if (headingIs(key, {HEADING_LATES, "Late"})) return Role::Lates;
    if (headingIs(key, {HEADING_AVERAGE, HEADING_GRADE, "Letter grade"})) return Role::Ignored;
    // Whatever is not recognised counts as a test name, so a misspelt heading such as "Absenses"
    // is treated as a test and not reported as unknown.
    return Role::Test;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Typed text as code page 437 of at most `width` characters, or a problem.
std::optional<std::string> fieldText(std::string_view utf8, std::size_t width,
                                     std::string_view what, int row, int column,
                                     std::vector<ExchangeProblem>& problems) {
    // The width is compared after conversion, because code page 437 takes one byte for a
    // character: "é" counts as one here, though it is two bytes in UTF-8.
    const Cp437Text converted = utf8ToCp437(utf8);
    if (converted.refused) {
        // Control characters show as blanks in the message, and are named.
        std::string shown(utf8);
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative; the c >= 0
        // test keeps them from being blanked along with the control characters.
        std::replace_if(
            shown.begin(), shown.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
        const char32_t refused = *converted.refused;
        std::string reason;
        if (refused == '\n' || refused == '\r') {
            reason = "a line break";
        } else if (refused < ' ') {
            reason = "a control character (" + codePointName(refused) + ")";
        } else {
            std::string ch;
            appendUtf8(ch, refused);
            reason =
                quoted(ch) + " (" + codePointName(refused) + "), which code page 437 does not have";
        }
        problems.push_back(
            {row, column, std::string(what) + " " + quoted(shown) + " holds " + reason});
        return std::nullopt;
    }
    if (converted.text.size() > width) {
        problems.push_back({row, column,
                            std::string(what) + " " + quoted(utf8) + " is " +
                                std::to_string(converted.text.size()) +
                                " characters long; it may have at most " + std::to_string(width)});
        return std::nullopt;
    }
    return converted.text;
}

// The entire text must be digits, with a minus sign at most: "12.0", "12a" and "+12" give no
// value, and neither does a number too large for an int. Negative numbers parse, but fall to the
// lower limit when that is 0 or more.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

// A number as a spreadsheet writes it: digits with at most one decimal point (a decimal comma
// too when ";" separates the fields).
std::optional<std::string> decimalText(std::string_view text, char separator) {
    // The result has a point whatever the file uses: with ";" between the fields "7,5" becomes
    // "7.5", while with "," it is refused. Signs, exponents and a second point are refused, so
    // "1,234.5" is no number in either kind of file.
    std::string out;
    bool point = false;
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits = true;
            out.push_back(c);
        } else if ((c == '.' || (c == ',' && separator == ';')) && !point) {
            point = true;
            out.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return out;
}

float roundedToTenth(double value) {
    // Halves go up: 12.25 gives floor(123.0) / 10 = 12.3, and 12.34 gives floor(123.9) / 10 = 12.3
    // as well.
    return static_cast<float>(std::floor(value * 10.0 + 0.5) / 10.0);
}

// One test column of the file.
struct TestColumn {
    int column = 0;    // 0-based field index
    std::string name;  // code page 437
    int slot = 0;      // the class's test slot
    bool isNew = false;
    // A new test has no maximum until a Maximum row supplies one; a test of the class brings its
    // own.
    std::int16_t maxScore = NO_VALUE;
    float weight = 0.0f;
};

// A student row as read, held back until the whole file has been checked. An empty mark cell
// leaves no pair in marks.
struct NewStudent {
    StudentEntry entry;
    std::vector<std::pair<int, float>> marks;  // test slot, raw score
};

}  // namespace

std::vector<std::vector<std::string>> classCsvRows(const ClassRecord& record,
                                                   const SetupRecord& setup, int firstTest,
                                                   int lastTest) {
    // The range is cut to the tests that exist, so a lastTest of 99 in a class of 6 means 6. If
    // nothing remains, the rows are still written, without test columns.
    firstTest = std::max(firstTest, 1);
    lastTest = std::min<int>(lastTest, record.testCount);
    std::vector<std::vector<std::string>> rows;
    // A category without a title is headed as the roster reader knows it.
    const auto title = [](const std::string& text, std::string_view untitled) {
        return trimText(text).empty() ? std::string(untitled) : cp437ToUtf8(text);
    };
    std::vector<std::string> header{std::string(HEADING_NAME),
                                    title(setup.category1Title, "Category 1"),
                                    title(setup.category2Title, "Category 2"),
                                    std::string(HEADING_AVERAGE),
                                    std::string(HEADING_GRADE),
                                    std::string(HEADING_ABSENCES),
                                    std::string(HEADING_UNAUTHORISED),
                                    std::string(HEADING_LATES)};
    const std::size_t fixed = header.size();
    // Both rows start with as many empty cells as there are fixed headings, so that the values of
    // the tests fall under their names. The label goes into the first cell, which is the Name
    // column, where the import looks for it.
    std::vector<std::string> maxima(fixed);
    std::vector<std::string> weights(fixed);
    maxima[0] = MAXIMUM_ROW_LABEL;
    weights[0] = WEIGHT_ROW_LABEL;
    for (int t = firstTest; t <= lastTest; ++t) {
        const TestEntry& test = record.tests[t];
        header.push_back(cp437ToUtf8(test.name));
        maxima.push_back(test.maxScore >= 1 ? std::to_string(test.maxScore) : "");
        weights.push_back(exactSingleText(test.weight));
    }
    rows.push_back(std::move(header));
    rows.push_back(std::move(maxima));
    rows.push_back(std::move(weights));
    // Offline students are not written; their slots lie outside this range.
    for (int s = 1; s <= record.onlineCount; ++s) {
        const StudentEntry& student = record.students[s];
        std::vector<std::string> row{
            cp437ToUtf8(student.name),
            cp437ToUtf8(student.category1),
            cp437ToUtf8(student.category2),
            student.average == NO_VALUE ? std::string() : std::to_string(student.average),
            cp437ToUtf8(letterGradeOf(setup, student.average).value_or("")),
            std::to_string(student.absences),
            std::to_string(student.unauthorisedAbsences),
            std::to_string(student.lates)};
        for (int t = firstTest; t <= lastTest; ++t) {
            const float score = record.rawScores(s, t);
            // NO_SCORE and EXCUSED are stored in the same float as real marks and have to be
            // sorted out before a number is written. An empty cell and EXCUSED_MARK are also what
            // the import takes for them.
            if (score == NO_SCORE)
                row.emplace_back();
            else if (score == EXCUSED)
                row.emplace_back(EXCUSED_MARK);
            else
                row.push_back(exactSingleText(score));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string classToCsv(const ClassRecord& record, const SetupRecord& setup, int firstTest,
                       int lastTest) {
    return writeCsv(classCsvRows(record, setup, firstTest, lastTest));
}

RosterImport importCsvRoster(ClassRecord& record, const SetupRecord& setup, std::string_view csv) {
    RosterImport result;
    std::vector<ExchangeProblem>& problems = result.problems;
    CsvReadResult read = readCsv(csv);
    // A file that cannot be split into fields is given up at once, since the later checks depend
    // on each cell being in its proper column.
    if (!read.problems.empty()) {
        problems = std::move(read.problems);
        return result;
    }
    const std::vector<std::vector<std::string>>& rows = read.document.rows;
    const char separator = read.document.separator;
    if (rows.empty()) {
        problems.push_back({0, 0, "the file is empty"});
        return result;
    }

    // ---- The header ----
    const std::vector<std::string>& header = rows[0];
    std::vector<Role> roles;
    // The 0-based column of each role, or -1 if the header lacks it. Test columns are kept in
    // tests instead, because there can be several of them.
    std::array<int, 10> seen{};
    seen.fill(-1);
    std::vector<TestColumn> tests;
    // New tests follow those of the class in the order of their columns: with 3 tests in the
    // class, two new headings get slots 4 and 5.
    int nextSlot = record.testCount + 1;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const int column = static_cast<int>(c) + 1;
        const Role role = roleOf(headingKey(header[c]), setup);
        roles.push_back(role);
        if (role == Role::Test) {
            // A column with neither heading nor content is passed over, so that it does not become
            // a nameless test. Rows may be shorter than the header at this point, hence the size
            // check.
            const bool emptyColumn =
                trimText(header[c]).empty() &&
                std::all_of(rows.begin() + 1, rows.end(), [&](const std::vector<std::string>& r) {
                    return c >= r.size() || trimText(r[c]).empty();
                });
            if (emptyColumn) {
                roles.back() = Role::Ignored;
                continue;
            }
            const std::optional<std::string> name = fieldText(trimText(header[c]), TEST_NAME_WIDTH,
                                                              "the test name", 1, column, problems);
            // A refused column stays out of tests, so its cells cause no further problems in the
            // rows below.
            if (!name) continue;
            TestColumn test{static_cast<int>(c), *name};
            int matches = 0;
            // The search goes on after a match, because two tests of the class may bear the same
            // name and the marks could then belong to either. Letter case counts here, unlike in
            // the fixed headings: "quiz 1" does not match "Quiz 1" and becomes a new test.
            for (int t = 1; t <= record.testCount; ++t)
                if (record.tests[t].name == *name) {
                    ++matches;
                    test.slot = t;
                }
            if (matches > 1) {
                problems.push_back({1, column,
                                    "the class has " + std::to_string(matches) + " tests named " +
                                        quoted(header[c]) + "; the column cannot be matched"});
                continue;
            }
            if (matches == 1) {
                for (const TestColumn& other : tests)
                    if (other.slot == test.slot)
                        problems.push_back(
                            {1, column, "a second column for the test " + quoted(header[c])});
                // With the class's own values in place, marks for this test can be checked without
                // a Maximum row, and the file can only confirm the values, not change them.
                test.maxScore = record.tests[test.slot].maxScore;
                test.weight = record.tests[test.slot].weight;
            } else {
                if (nextSlot > MAX_TESTS) {
                    problems.push_back(
                        {1, column,
                         "the class would have more than " + std::to_string(MAX_TESTS) + " tests"});
                    continue;
                }
                test.slot = nextSlot++;
                test.isNew = true;
            }
            tests.push_back(std::move(test));
            continue;
        }
        if (role == Role::Ignored) continue;
        int& first = seen[static_cast<std::size_t>(role)];
        if (first >= 0)
            problems.push_back({1, column,
                                "the column " + quoted(header[c]) +
                                    " appears twice (first in column " + std::to_string(first + 1) +
                                    ")"});
        else
            first = static_cast<int>(c);
    }
    const int nameColumn = seen[static_cast<std::size_t>(Role::Name)];
    const int lastColumn = seen[static_cast<std::size_t>(Role::Last)];
    const int firstColumn = seen[static_cast<std::size_t>(Role::First)];
    // A First column without a Last one is not enough: it falls to the second message, because the
    // last name is needed to form a name.
    if (nameColumn >= 0 && (lastColumn >= 0 || firstColumn >= 0))
        problems.push_back(
            {1, 0, "a Name column and Last/First columns together: use one or the other"});
    else if (nameColumn < 0 && lastColumn < 0)
        problems.push_back({1, 0, "the header has no Name column (nor Last and First columns)"});
    // Stays -1 if the header has neither column. That problem is already noted, and both loops
    // over the rows below are then skipped.
    const int labelColumn = nameColumn >= 0 ? nameColumn : lastColumn;

    // Gives an empty text for an absent column (-1) and for a row that ends early, so callers can
    // ask for any column without checking first.
    auto cell = [&](const std::vector<std::string>& row, int c) -> std::string {
        return c >= 0 && static_cast<std::size_t>(c) < row.size() ? trimText(row[c])
                                                                  : std::string();
    };

    // ---- The Maximum and Weight rows ----
    std::size_t r = 1;
    bool maximumRow = false;
    bool weightRow = false;
    float totalWeight = record.totalWeight;
    // The two rows may come in either order or be left out, but they must stand directly under the
    // header. The first row with another label, a blank row or a repeated label ends the loop, and
    // from there on rows are read as students. With Last and First columns the label belongs under
    // Last.
    while (labelColumn >= 0 && r < rows.size()) {
        const std::string label = headingKey(cell(rows[r], labelColumn));
        const int row = static_cast<int>(r) + 1;
        if (!maximumRow && headingIs(label, {MAXIMUM_ROW_LABEL, "Max", "Max score", "Out of"})) {
            maximumRow = true;
            for (TestColumn& test : tests) {
                const std::string text = cell(rows[r], test.column);
                // An empty cell leaves the maximum as it is, so a Maximum row need not fill in
                // every test.
                if (text.empty()) continue;
                const std::optional<int> value = wholeNumber(text, 1, MAX_MAXIMUM);
                if (!value) {
                    problems.push_back({row, test.column + 1,
                                        "the maximum " + quoted(text) +
                                            " is not a whole number from 1 to " +
                                            std::to_string(MAX_MAXIMUM)});
                } else if (!test.isNew && *value != test.maxScore) {
                    problems.push_back({row, test.column + 1,
                                        "the maximum " + quoted(text) +
                                            " differs from the class's " +
                                            std::to_string(test.maxScore) + " for this test"});
                } else {
                    test.maxScore = static_cast<std::int16_t>(*value);
                }
            }
        } else if (!weightRow && headingIs(label, {WEIGHT_ROW_LABEL})) {
            weightRow = true;
            for (TestColumn& test : tests) {
                const std::string text = cell(rows[r], test.column);
                if (text.empty()) continue;
                const std::optional<std::string> number = decimalText(text, separator);
                const float weight =
                    number ? roundedToTenth(std::strtod(number->c_str(), nullptr)) : -1.0f;
                if (weight < 0.0f || weight > 100.0f) {
                    problems.push_back(
                        {row, test.column + 1,
                         "the weight " + quoted(text) + " is not a number from 0 to 100"});
                } else if (!test.isNew && weight != test.weight) {
                    problems.push_back({row, test.column + 1,
                                        "the weight " + quoted(text) +
                                            " differs from the class's " + singleText(test.weight) +
                                            " for this test"});
                } else if (test.isNew) {
                    test.weight = weight;
                    // Only new tests add to the total, which starts from the class's own. If that
                    // is 80, new weights of 15 and 10 bring it to 105, and the excess is reported
                    // once, after the last cell of the row.
                    totalWeight = totalWeightAfterChange(totalWeight, 0.0f, weight);
                }
            }
            if (totalWeight > 100.0f)
                problems.push_back({row, 0,
                                    "the weights of the tests would total " +
                                        singleText(totalWeight) +
                                        "%; they may total 100% at most"});
        } else {
            break;
        }
        ++r;
    }

    // ---- The students ----
    const GradeEntryMode mode = gradeEntryModeOf(setup.letterGradeEntryPoint);
    std::vector<NewStudent> added;
    std::vector<std::pair<std::string, int>> names;  // upper-case name, row (0: the class)
    // Both runs of slots are searched, so a new student may not share a name with an offline
    // student either. The names of the file join the list as they are read, with their row, which
    // catches repeats within the file too.
    for (int s = 1; s < STUDENT_SLOTS; ++s)
        if (s <= record.onlineCount ||
            (s >= FIRST_OFFLINE_SLOT && s < FIRST_OFFLINE_SLOT + record.offlineCount))
            names.emplace_back(upperCase(record.students[s].name), 0);
    bool tooMany = false;
    for (; r < rows.size() && labelColumn >= 0; ++r) {
        const std::vector<std::string>& fields = rows[r];
        const int row = static_cast<int>(r) + 1;
        // This has to come before the field count, because a blank line may have fewer fields than
        // the header without being an error.
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string& f) { return trimText(f).empty(); }))
            continue;  // a blank line
        if (fields.size() != header.size()) {
            problems.push_back({row, 0,
                                "the row has " + std::to_string(fields.size()) +
                                    " fields; the header has " + std::to_string(header.size())});
            continue;
        }
        // Comparing with this count at the end of the row shows whether the row itself raised a
        // problem, whatever earlier rows did.
        const std::size_t before = problems.size();
        NewStudent student;
        StudentEntry& entry = student.entry;

        // "Last, First", or the last name alone; a first name without a last is no name.
        std::string name = nameColumn >= 0 ? cell(fields, nameColumn) : cell(fields, lastColumn);
        if (nameColumn < 0 && !name.empty() && !cell(fields, firstColumn).empty())
            name += ", " + cell(fields, firstColumn);
        const int nameAt = (nameColumn >= 0 ? nameColumn : lastColumn) + 1;
        if (name.empty()) {
            problems.push_back({row, nameAt, "the student has no name"});
        } else if (const auto text =
                       fieldText(name, STUDENT_NAME_WIDTH, "the name", row, nameAt, problems)) {
            entry.name = *text;
            const std::string key = upperCase(*text);
            const auto same = std::find_if(names.begin(), names.end(),
                                           [&](const auto& n) { return n.first == key; });
            if (same != names.end())
                problems.push_back({row, nameAt,
                                    "the name " + quoted(name) +
                                        (same->second == 0 ? std::string(" is already in the class")
                                                           : " is already in row " +
                                                                 std::to_string(same->second))});
            else
                names.emplace_back(key, row);
        }
        const auto category = [&](Role role, std::string& out) {
            const int c = seen[static_cast<std::size_t>(role)];
            // Without such a column the entry keeps its initial value; the same holds for the
            // attendance counts below, also when their cell is empty.
            if (c < 0) return;
            if (const auto text = fieldText(cell(fields, c), CATEGORY_WIDTH, "the category", row,
                                            c + 1, problems))
                out = *text;
        };
        category(Role::Category1, entry.category1);
        category(Role::Category2, entry.category2);
        const auto count = [&](Role role, std::int16_t& out) {
            const int c = seen[static_cast<std::size_t>(role)];
            if (c < 0) return;
            const std::string text = cell(fields, c);
            if (text.empty()) return;
            if (const std::optional<int> value = wholeNumber(text, 0, MAX_ATTENDANCE_COUNT))
                out = static_cast<std::int16_t>(*value);
            else
                problems.push_back({row, c + 1,
                                    quoted(text) + " is not a count from 0 to " +
                                        std::to_string(MAX_ATTENDANCE_COUNT)});
        };
        count(Role::Absences, entry.absences);
        count(Role::Unauthorised, entry.unauthorisedAbsences);
        count(Role::Lates, entry.lates);

        for (const TestColumn& test : tests) {
            const std::string text = cell(fields, test.column);
            if (text.empty()) continue;
            const int column = test.column + 1;
            // Tried before numbers and letter grades, so "X" means excused even if the class's
            // grades should include an X.
            if (text == EXCUSED_MARK || text == "ex" || text == "Ex" || text == "x" ||
                text == "X") {
                student.marks.emplace_back(test.slot, EXCUSED);
                continue;
            }
            const std::optional<std::string> number = decimalText(text, separator);
            const bool grade = !number && (gradeValueOf(setup, text, mode) ||
                                           gradeValueOf(setup, upperCase(text), mode));
            if (!number && !grade) {
                problems.push_back({row, column,
                                    quoted(text) +
                                        " is not a mark: a number, EX (excused), a letter grade "
                                        "or empty (no mark)"});
                continue;
            }
            // Maxima are settled before the first student row is read. A mark for a new test is
            // refused if the Maximum row is absent or has no value for it, whereas an empty cell
            // or an excused mark needs none.
            if (test.maxScore < 1) {
                problems.push_back({row, column,
                                    "the test " + quoted(cp437ToUtf8(test.name)) +
                                        " has no maximum score (give it in a Maximum row)"});
                continue;
            }
            const ScoreReading score =
                readRawScoreEntry(number ? *number : text, setup, mode, test.maxScore);
            // The limit itself is still allowed: at 9 times the maximum, a test out of 20 takes
            // 180 but not 180.5.
            if (score.kind != ScoreReading::Kind::Score ||
                score.value > MAX_SCORE_FACTOR * static_cast<float>(test.maxScore)) {
                problems.push_back({row, column,
                                    "the mark " + quoted(text) +
                                        " is more than 9 times the maximum " +
                                        std::to_string(test.maxScore)});
                continue;
            }
            student.marks.emplace_back(test.slot, score.value);
        }
        // added also counts rows with faulty cells, so the limit is reported at the row where the
        // file really passes it. The row's cells have been checked by then, and later rows go on
        // being checked, but the message appears only once.
        if (record.onlineCount + static_cast<int>(added.size()) >= MAX_ONLINE) {
            if (!tooMany)
                problems.push_back({row, 0,
                                    "the class would have more than " + std::to_string(MAX_ONLINE) +
                                        " online students"});
            tooMany = true;
            continue;
        }
        if (problems.size() == before)
            added.push_back(std::move(student));
        else
            added.emplace_back();  // keeps the count for the limit; never stored
    }
    // Past this point added holds no placeholder entries, because each of them goes with a problem
    // in the list.
    if (!problems.empty()) return result;

    // ---- All sound: apply to a copy, then take it over ----
    auto scratch = std::make_unique<ClassRecord>(record);
    // The tests must come before the students: clearing a new test's column covers all student
    // slots and would wipe out marks just imported. The work is done on a copy so that an
    // exception on the way leaves the class as it was.
    for (const TestColumn& test : tests) {
        if (!test.isNew) continue;
        TestEntry& entry = scratch->tests[test.slot];
        entry = TestEntry{};
        entry.name = test.name;
        entry.maxScore = test.maxScore;
        entry.weight = test.weight;
        // Students already in the class, online or offline, start without a mark on the new test.
        for (int s = 1; s < STUDENT_SLOTS; ++s) scratch->rawScores(s, test.slot) = NO_SCORE;
        scratch->testCount =
            static_cast<std::int16_t>(std::max<int>(scratch->testCount, test.slot));
        result.addedTests.push_back(cp437ToUtf8(test.name));
    }
    scratch->totalWeight = totalWeight;
    for (const NewStudent& student : added) {
        // New students go behind the present online ones in file order: in a class of 12 the first
        // gets slot 13.
        const int slot = ++scratch->onlineCount;
        scratch->students[slot] = student.entry;
        scratch->letterGrades[slot].clear();
        // The slot may hold marks from earlier use, so all of its tests are cleared before the
        // marks of the file go in; an empty cell thus ends as NO_SCORE.
        for (int t = 1; t < TEST_SLOTS; ++t) scratch->rawScores(slot, t) = NO_SCORE;
        for (const auto& [t, score] : student.marks) scratch->rawScores(slot, t) = score;
        result.marks += static_cast<int>(student.marks.size());
        result.addedStudents.push_back(cp437ToUtf8(student.entry.name));
    }
    // Only raw scores have been stored so far. This runs last because it needs the new maxima,
    // weights and counts in place.
    deriveAllMarks(*scratch, setup);
    scratch->changesMade = true;
    // The class takes over the finished copy in one step, so no half-imported state is ever stored
    // in it.
    record = std::move(*scratch);
    return result;
}

}  // namespace svnx
