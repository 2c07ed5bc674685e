// What each kind of Edit-screen cell accepts, what must exist before it can be edited, and
// how a finished entry is checked, stored and recomputed. Pure: the screens run the editor,
// show the messages and repaint.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/edit/edit_layout.h"
#include "logic/marks/letter_grades.h"

namespace svnx {

// Characters a cell takes: the codes first..last, plus any of `extra`.
struct CellCharacters {
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::string_view extra;
    constexpr bool accepts(std::uint8_t c) const {
        return (c >= first && c <= last) || extra.find(static_cast<char>(c)) != extra.npos;
    }
};

inline constexpr CellCharacters DIGITS{'0', '9', {}};
// Text takes every character from the blank up, the code page's accented letters included
// (DEL is never typed as a character: it is the Backspace key).
inline constexpr CellCharacters TEXT_CHARACTERS{32, 255, {}};
inline constexpr CellCharacters SCORE_CHARACTERS{33, 126, {}};

// A raw score may be at most this many times its test's maximum (extra credit).
inline constexpr float MAX_SCORE_FACTOR = 9.0f;
inline constexpr CellCharacters WEIGHT_CHARACTERS{'0', '9', "."};

CellCharacters cellCharacters(CellKind kind);

// The cell an entry is for: its kind, the student and the test it belongs to.
struct CellTarget {
    CellKind kind = CellKind::RawScore;
    int student = 0;
    int test = 0;
};

// The edit-box prompt of a cell (the weight's carries the largest weight the test may take).
std::string cellPrompt(const ClassRecord& record, const SetupRecord& setup, const CellTarget& cell);

// The largest weight a test may take: what the total leaves, plus its present weight.
float weightLimit(const ClassRecord& record, int test);

inline constexpr std::string_view INCOMPLETE_LINE =
    "One or more of the following item(s) is incomplete:";
// What is missing before the cell can be edited (the message's second line), or nullopt.
std::optional<std::string_view> missingBeforeEditing(const ClassRecord& record,
                                                     const CellTarget& cell);

enum class EntryStatus {
    Unchanged,  // empty, or equal to what the cell holds: nothing happens
    Stored,     // stored and recomputed; changesMade is set
    Refused,    // the message lines say why
    ErrorTone,  // refused without a message
    Confirm,    // a new student that fills every slot: ask with the message lines first
};

struct EntryResult {
    EntryStatus status = EntryStatus::Unchanged;
    std::vector<std::string> message;
    bool created = false;  // a new test or a new student
};

struct EntryOptions {
    GradeEntryMode gradeMode = GradeEntryMode::Middle;
    bool clipboardFromThisClass = false;  // naming the blank test slot is refused
    bool fillConfirmed = false;           // the teacher agreed to fill the last slot
};

// Checks a finished entry and, when it is accepted, stores it, recomputes what depends on it
// through the marks calculator and sets changesMade.
EntryResult applyCellEntry(ClassRecord& record, const SetupRecord& setup, const CellTarget& cell,
                           std::string_view entry, const EntryOptions& options);

// --- Raw scores ---------------------------------------------------------------------------

// The number at the start of a text, as the program reads numbers typed into cells: blanks,
// a sign, digits with one decimal point, an optional exponent; 0 when there is none.
double leadingNumber(std::string_view text);

// What a typed raw-score entry stands for.
struct ScoreReading {
    enum class Kind : std::uint8_t {
        Empty,      // nothing typed: nothing changes
        Score,      // `value`: NO_SCORE, EXCUSED or a score
        NotAScore,  // text that is none of the forms below: refused, never read as 0
    };
    Kind kind = Kind::Empty;
    float value = 0.0f;
};

// The message that refuses an entry that is not a score.
inline constexpr std::string_view NOT_A_SCORE =
    "Not a score: type a number, * for no score or x for excused.";

// Reads a raw-score entry: text containing "*" is no score, exactly "x" is excused, a symbol
// of the letter-grade table (as typed, else in capitals) is that grade's score in the entry
// mode, and a decimal number (a sign, digits with at most one point) is rounded to one
// decimal and made positive. Anything else ("abs", "17/20", "85%", "-") is not a score.
ScoreReading readRawScoreEntry(std::string_view entry, const SetupRecord& setup,
                               GradeEntryMode mode, std::int16_t maxScore);

// Ctrl-Enter: every online student without a score on the test gets the score of `student`
// (which must be a score, on a test with a maximum), recomputed one by one, then the test's
// average. Returns how many were filled; 0 changes nothing.
int fillRawScoreColumn(ClassRecord& record, const SetupRecord& setup, int test, int student);

// --- Texts shown in the cells ----------------------------------------------------------------

// "*" for no score, "x" for excused, else the number; "*" whatever the score while the test has
// no maximum. A number too long for the cell is shown rounded to a whole number.
std::string rawScoreText(const ClassRecord& record, int student, int test);
std::string percentText(const ClassRecord& record, int student, int test);
// An average or a maximum: "*" below 0 (maxima below 1).
std::string averageText(std::int16_t average);
std::string maxScoreText(std::int16_t maxScore);

}  // namespace svnx
