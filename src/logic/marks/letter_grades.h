// The teacher's letter-grade format: grade of an average, value of a typed grade, and the
// rules the Change Letter Grade Format screen applies while a new table is entered.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"

namespace svnx {

// Symbol shown for a student without an average.
inline constexpr std::string_view NO_GRADE_SYMBOL = "*";

// The letter grade of an average: "*" for NO_VALUE, grade 1 above 100, otherwise the first
// grade in table order whose boundaries hold the average; nullopt when none does.
std::optional<std::string> letterGradeOf(const SetupRecord& setup, std::int16_t average);

// Which percentage a letter grade typed into a score cell stands for (setup
// letterGradeEntryPoint 1..3, shown as "L", "M" and "U").
enum class GradeEntryMode : int { Lower = 1, Middle = 2, Upper = 3 };

GradeEntryMode gradeEntryModeOf(int letterGradeEntryPoint);  // out-of-range values give Middle
char gradeEntryModeLetter(GradeEntryMode mode);              // 'L', 'M' or 'U'
GradeEntryMode nextGradeEntryMode(GradeEntryMode mode);      // L -> M -> U -> L

// The percentage a typed grade stands for: the symbol must equal a grade's symbol exactly
// (first match in table order); lower boundary, (lower + upper) / 2 in single precision, or
// upper boundary. nullopt when no grade has that symbol.
std::optional<float> gradeValueOf(const SetupRecord& setup, std::string_view symbol,
                                  GradeEntryMode mode);

// --- Entering a new format ------------------------------------------------------------------

inline constexpr std::int16_t MAX_PASS_MARK = 100;

// A passing percentage the format screen accepts (digits only, so never negative).
inline bool isValidPassMark(int value) {
    return value >= 0 && value <= MAX_PASS_MARK;
}

// A symbol of 1 or 2 characters, each with code 33 to 126.
bool isValidGradeSymbol(std::string_view symbol);

// A complete table: 1 to 18 grades, valid symbols, grade 1's upper boundary 100, each upper
// boundary one below the previous lower boundary, lower at most upper, last lower 0.
bool isValidLetterGradeTable(const SetupRecord& setup);

// The working table of the format screen. Grades are entered from 1 down; each accepted
// lower boundary fixes the next grade's upper boundary; a lower boundary of 0 (forced at
// grade 18) ends the entry.
struct LetterGradeDraft {
    std::array<LetterGrade, MAX_LETTER_GRADES + 1> grades{};  // slots 1..18
    int current = 1;                                          // the grade being entered
    bool finished = false;
};

LetterGradeDraft startLetterGradeDraft();  // grade 1, upper boundary 100

// The upper boundary shown for the grade being entered.
inline std::int16_t draftUpperBoundary(const LetterGradeDraft& draft) {
    return draft.grades[draft.current].upper;
}

// Stores the symbol of the current grade; false (nothing stored) when it is not valid.
bool enterDraftSymbol(LetterGradeDraft& draft, std::string_view symbol);

enum class LowerBoundaryResult { Refused, NextGrade, Finished };

// The lower boundary typed for the current grade (taken as 0 for grade 18). Refused when above
// the grade's upper boundary; otherwise stored, the next grade's upper boundary becomes this
// boundary minus 1, and the entry moves on to the next grade or, at 0, is finished.
LowerBoundaryResult enterDraftLowerBoundary(LetterGradeDraft& draft, int lower);

// Esc on a later grade: back to the previous grade. False on grade 1 (leave the entry).
bool backUpDraft(LetterGradeDraft& draft);

// Replaces the setup's table with the finished draft's grades 1..current and marks the setup
// as changed. Does nothing for an unfinished draft.
void applyLetterGradeDraft(const LetterGradeDraft& draft, SetupRecord& setup);

}  // namespace svnx
