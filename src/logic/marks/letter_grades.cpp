/*
 * Turns averages into letter grades and typed grades into percentages by searching the setup's
 * table from slot 1, and builds a new table one grade at a time. A draft starts at grade 1 with
 * upper boundary 100; each accepted lower boundary sets the next upper one and moves on, until 0
 * finishes it. Only a finished draft can be copied into the setup.
 */
#include "logic/marks/letter_grades.h"

#include <algorithm>

namespace svnx {

namespace {

constexpr std::int16_t TOP_BOUNDARY = 100;
constexpr int FIRST_SYMBOL_CODE = 33;
constexpr int LAST_SYMBOL_CODE = 126;

// Grade entry modes in cycle order with the letter shown for each.
struct ModeLetter {
    GradeEntryMode mode;
    char letter;
};
constexpr ModeLetter MODE_LETTERS[] = {
    {GradeEntryMode::Lower, 'L'}, {GradeEntryMode::Middle, 'M'}, {GradeEntryMode::Upper, 'U'}};

// The stored count is clamped before it is used as a loop limit, so a damaged record cannot lead
// the searches outside the table.
int gradeCount(const SetupRecord& setup) {
    return std::clamp(setup.letterGradeCount, 0, MAX_LETTER_GRADES);
}

}  // namespace

std::optional<std::string> letterGradeOf(const SetupRecord& setup, std::int16_t average) {
    // Tested before the table is looked at, so a student without an average gets the symbol even
    // when no grades are defined.
    if (average == NO_VALUE) return std::string(NO_GRADE_SYMBOL);
    const int count = gradeCount(setup);
    if (count < 1) return std::nullopt;
    if (average > TOP_BOUNDARY) return setup.letterGrades[1].symbol;
    for (int g = 1; g <= count; ++g) {
        const LetterGrade& grade = setup.letterGrades[g];
        if (grade.lower <= average && average <= grade.upper) return grade.symbol;
    }
    return std::nullopt;
}

GradeEntryMode gradeEntryModeOf(int letterGradeEntryPoint) {
    for (const ModeLetter& m : MODE_LETTERS) {
        if (static_cast<int>(m.mode) == letterGradeEntryPoint) return m.mode;
    }
    return GradeEntryMode::Middle;
}

char gradeEntryModeLetter(GradeEntryMode mode) {
    for (const ModeLetter& m : MODE_LETTERS) {
        if (m.mode == mode) return m.letter;
    }
    return 'M';
}

GradeEntryMode nextGradeEntryMode(GradeEntryMode mode) {
    constexpr int count = static_cast<int>(std::size(MODE_LETTERS));
    for (int i = 0; i < count; ++i) {
        // The remainder wraps the last entry to the first: Upper has index 2, and (2 + 1) % 3 is
        // 0, Lower.
        if (MODE_LETTERS[i].mode == mode) return MODE_LETTERS[(i + 1) % count].mode;
    }
    return GradeEntryMode::Lower;
}

std::optional<float> gradeValueOf(const SetupRecord& setup, std::string_view symbol,
                                  GradeEntryMode mode) {
    const int count = gradeCount(setup);
    for (int g = 1; g <= count; ++g) {
        const LetterGrade& grade = setup.letterGrades[g];
        if (grade.symbol != symbol) continue;
        switch (mode) {
            case GradeEntryMode::Lower:
                return static_cast<float>(grade.lower);
            case GradeEntryMode::Upper:
                return static_cast<float>(grade.upper);
            case GradeEntryMode::Middle:
                break;
        }
        // Added as floats so that the half survives: 80 to 89 gives 84.5.
        const float sum = static_cast<float>(grade.lower) + static_cast<float>(grade.upper);
        return sum / 2.0f;
    }
    return std::nullopt;
}

bool isValidGradeSymbol(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > 2) return false;
    return std::all_of(symbol.begin(), symbol.end(), [](char c) {
        // Through unsigned char, bytes above 127 become large codes and not negative ones. The
        // range leaves out the blank.
        const int code = static_cast<unsigned char>(c);
        return code >= FIRST_SYMBOL_CODE && code <= LAST_SYMBOL_CODE;
    });
}

bool isValidLetterGradeTable(const SetupRecord& setup) {
    // The count is taken unclamped here, so one outside the range is refused and not quietly
    // corrected.
    const int count = setup.letterGradeCount;
    if (count < 1 || count > MAX_LETTER_GRADES) return false;
    if (setup.letterGrades[1].upper != TOP_BOUNDARY) return false;
    for (int g = 1; g <= count; ++g) {
        const LetterGrade& grade = setup.letterGrades[g];
        if (!isValidGradeSymbol(grade.symbol)) return false;
        if (grade.lower < 0 || grade.lower > grade.upper) return false;
        // After a lower boundary of 80 the next upper one must be 79. With 100 at the top and 0 at
        // the bottom, this puts every whole percent from 0 to 100 in exactly one grade.
        if (g > 1 && grade.upper != setup.letterGrades[g - 1].lower - 1) return false;
    }
    return setup.letterGrades[count].lower == 0;
}

LetterGradeDraft startLetterGradeDraft() {
    LetterGradeDraft draft;
    draft.grades[1].upper = TOP_BOUNDARY;
    return draft;
}

bool enterDraftSymbol(LetterGradeDraft& draft, std::string_view symbol) {
    if (!isValidGradeSymbol(symbol)) return false;
    draft.grades[draft.current].symbol = std::string(symbol);
    return true;
}

LowerBoundaryResult enterDraftLowerBoundary(LetterGradeDraft& draft, int lower) {
    // The last possible grade always reaches down to 0.
    if (draft.current == MAX_LETTER_GRADES) lower = 0;
    LetterGrade& grade = draft.grades[draft.current];
    if (lower < 0 || lower > grade.upper) return LowerBoundaryResult::Refused;
    grade.lower = static_cast<std::int16_t>(lower);
    if (draft.current < MAX_LETTER_GRADES) {
        // At 0 this writes -1 to the next slot, but the entry does not move on then; a later
        // nonzero boundary overwrites it first.
        draft.grades[draft.current + 1].upper = static_cast<std::int16_t>(lower - 1);
    }
    if (lower == 0) {
        draft.finished = true;
        return LowerBoundaryResult::Finished;
    }
    // Cannot pass the last slot, because the last grade was forced to 0 and has returned above.
    ++draft.current;
    return LowerBoundaryResult::NextGrade;
}

// The slot gone back to keeps its symbol and boundaries until they are entered again. Clearing
// `finished` stops the draft from being applied before a lower boundary of 0 is accepted again.
bool backUpDraft(LetterGradeDraft& draft) {
    if (draft.current <= 1) return false;
    --draft.current;
    draft.finished = false;
    return true;
}

void applyLetterGradeDraft(const LetterGradeDraft& draft, SetupRecord& setup) {
    if (!draft.finished) return;
    for (int g = 1; g <= MAX_LETTER_GRADES; ++g) {
        // Slots past the current grade are emptied, since the draft may still hold grades entered
        // there before backing up.
        setup.letterGrades[g] = g <= draft.current ? draft.grades[g] : LetterGrade{};
    }
    setup.letterGradeCount = draft.current;
    setup.setupChanged = true;
}

}  // namespace svnx
