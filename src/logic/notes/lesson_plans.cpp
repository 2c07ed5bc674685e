/*
 * Converts between lesson plans as text and the numbers, lists and lines the planner works with;
 * reading and writing the files is left to the caller. A plan's number is the three-digit
 * extension of its file name, and its first line holds a 14-character name column followed by the
 * description. The list builder and the new-plan template both rely on that column. File bytes are
 * split into lines within the editor's limits, and lines are joined back into file text for
 * saving.
 */
#include "logic/notes/lesson_plans.h"

#include <algorithm>

#include "logic/notes/text_editor.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::size_t CLASS_NAME_IN_LIST = 10;
constexpr std::size_t TEACHER_IN_PLAN = 40;
constexpr std::string_view NEW_PLAN_NAME = "NU-PLAN!.";
constexpr std::string_view NEW_PLAN_TEXT = "  [Enter a lesson description here, 52 spaces maximum]";

}  // namespace

std::string planNumberText(int number) {
    std::string text = std::to_string(number);
    // The size test keeps the unsigned subtraction from wrapping round. 7 gives "007", while a
    // number of four digits is left as it is.
    return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

std::string planFileName(std::string_view className, int number) {
    return std::string(className) + "." + planNumberText(number);
}

std::optional<int> planNumberOf(std::string_view fileName) {
    // The last dot is used, so a dot inside the class name does no harm.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return planNumberAnswer(fileName.substr(dot + 1));
}

// The length is checked before the digits are indexed. "042" gives 0 + 40 + 2 = 42; "000", the
// course list's extension, and "501" are refused.
std::optional<int> planNumberAnswer(std::string_view text) {
    if (text.size() != 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
    if (value < 1 || value > MAX_LESSON_PLANS) return std::nullopt;
    return value;
}

// Sorting puts the first gap in reach of one pass, and repeated numbers are passed over: 1, 2, 2,
// 4 moves next to 3, then 4 ends the search and 3 is returned. An empty list gives 1.
int nextPlanNumber(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    int next = 1;
    for (int n : numbers) {
        if (n > next) break;
        if (n == next) ++next;
    }
    return next;
}

PlanList buildPlanList(std::string_view className, std::vector<PlanFile> plans) {
    // Keeps text and number together through the sort, so that entries and numbers still match by
    // index afterwards.
    struct Entry {
        std::string text;
        int number;
    };
    std::vector<Entry> entries;
    std::vector<int> numbers;
    for (const PlanFile& plan : plans) {
        const std::string line1 = plan.firstLine.substr(0, PLAN_FIRST_LINE_READ);
        // The name column stored in the file is dropped and rebuilt from the class name and the
        // real number: 10 + 1 + 3 characters fill the same 14, so descriptions line up. A first
        // line with nothing past the column adds no description.
        const std::string rest =
            line1.size() > PLAN_ENTRY_NAME_WIDTH ? line1.substr(PLAN_ENTRY_NAME_WIDTH) : "";
        entries.push_back(
            {padRight(className, CLASS_NAME_IN_LIST) + "." + planNumberText(plan.number) + rest,
             plan.number});
        numbers.push_back(plan.number);
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.text < b.text; });
    PlanList list;
    list.nextNumber = nextPlanNumber(numbers);
    // Caps the displayed number at three digits; nextNumber itself stays uncapped because full()
    // tests it.
    const int shown = std::min(list.nextNumber, 999);
    list.entries.push_back(std::string(NEW_PLAN_NAME) + planNumberText(shown) +
                           std::string(NEW_PLAN_TEXT));
    list.numbers.push_back(0);
    for (Entry& e : entries) {
        list.entries.push_back(std::move(e.text));
        list.numbers.push_back(e.number);
    }
    return list;
}

std::vector<std::string> courseListLines(std::string_view courseDescription, const PlanList& list) {
    std::vector<std::string> lines{"-= " + trimTrailingBlanks(courseDescription) + " =-"};
    // Skipping the first entry requires a list that has one, as buildPlanList always provides.
    lines.insert(lines.end(), list.entries.begin() + 1, list.entries.end());
    return lines;
}

std::vector<std::string> newPlanLines(std::string_view fileName, std::string_view description,
                                      std::string_view teacherName, std::string_view date) {
    std::vector<std::string> lines(21);
    // Name column and description take at most 14 + 52 = 66 characters, which is the editor's line
    // width. Lines not assigned below stay blank.
    lines[0] = trimTrailingBlanks(padRight(fileName, PLAN_ENTRY_NAME_WIDTH) +
                                  std::string(description.substr(0, PLAN_DESCRIPTION_WIDTH)));
    lines[1] = "Teacher: " + padRight(trimTrailingBlanks(teacherName), TEACHER_IN_PLAN) +
               "Created: " + std::string(date);
    lines[3] = "UNIT:  ";
    lines[5] = "NUMBER OF DAYS:        DATES: -- to --";
    lines[8] = "GOALS & OBJECTIVES";
    lines[11] = "METHODS";
    lines[14] = "MATERIALS";
    lines[17] = "EVALUATION METHODS";
    lines[20] = "LESSON SUMMARY";
    return lines;
}

PlanText readPlanText(std::span<const std::uint8_t> bytes) {
    PlanText text;
    std::string line;
    bool pending = false;
    auto finish = [&] {
        // The CR goes before the width check, so a line of exactly 66 characters ending in CR LF
        // does not count as cut.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > EDITOR_LINE_WIDTH) {
            line.resize(EDITOR_LINE_WIDTH);
            text.cut = true;
        }
        if (static_cast<int>(text.lines.size()) < LESSON_PLAN_CAPACITY)
            text.lines.push_back(line);
        else
            text.cut = true;
        line.clear();
        pending = false;
    };
    for (std::uint8_t b : bytes) {
        if (b == '\n') {
            finish();
            continue;
        }
        line.push_back(static_cast<char>(b));
        pending = true;
    }
    // Keeps a last line that has no line end, while text ending in LF gains no extra empty line:
    // "a\r\nb" gives two lines, "a\r\n" one.
    if (pending) finish();
    return text;
}

// The last line gets an end too, so lines within the editor's limits and without line feeds come
// back unchanged from readPlanText.
std::string planFileText(std::span<const std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

}  // namespace svnx
