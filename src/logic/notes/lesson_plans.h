// Lesson plans: the numbered text files "<class>.001".."<class>.500" of a class, the list the
// planner shows of them, the template of a new plan and the course list file "<class>.000".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace svnx {

inline constexpr int MAX_LESSON_PLANS = 500;
inline constexpr std::size_t PLAN_ENTRY_NAME_WIDTH = 14;
inline constexpr std::size_t PLAN_DESCRIPTION_WIDTH = 52;
inline constexpr std::size_t PLAN_FIRST_LINE_READ = 82;
inline constexpr int NEW_PLAN_START_LINE = 4;

// "<class>.007".
std::string planFileName(std::string_view className, int number);
// The plan number of a file name's extension: three digits from 001 to 500; nullopt for any
// other file of the class (its class file, Notes files, the course list).
std::optional<int> planNumberOf(std::string_view fileName);

struct PlanFile {
    int number = 0;
    std::string firstLine;  // line 1 of the file, at most 82 characters
};

// The planner's list: the new-plan entry first, then the plans in ascending text order.
struct PlanList {
    std::vector<std::string> entries;  // entry 1 is the new-plan entry
    std::vector<int> numbers;          // the plan of each entry (0 for the new-plan entry)
    int nextNumber = 1;                // MAX_LESSON_PLANS + 1 when every number is used
    bool full() const { return nextNumber > MAX_LESSON_PLANS; }
};
PlanList buildPlanList(std::string_view className, std::vector<PlanFile> plans);
// The lowest positive number no plan uses.
int nextPlanNumber(std::vector<int> numbers);
// "007".
std::string planNumberText(int number);

// The course list file: "-= <course description> =-", then the list without its first entry.
std::vector<std::string> courseListLines(std::string_view courseDescription, const PlanList& list);

// A new plan's 21 lines.
std::vector<std::string> newPlanLines(std::string_view fileName, std::string_view description,
                                      std::string_view teacherName, std::string_view date);

// The number typed in answer to "Enter a number between 001 and 500": exactly three digits
// from 001 to 500.
std::optional<int> planNumberAnswer(std::string_view text);

// A plan file's text as the editor takes it: lines ended by CR LF (or LF alone, or a last
// line without an end), each cut to 66 characters, at most 464 lines. `cut` tells whether
// anything was left out.
struct PlanText {
    std::vector<std::string> lines;
    bool cut = false;
};
PlanText readPlanText(std::span<const std::uint8_t> bytes);
// Lines 1..n, each followed by CR LF.
std::string planFileText(std::span<const std::string> lines);

}  // namespace svnx
