// The class as a CSV table for spreadsheets and school systems, and a CSV roster read into a
// class.
//
// Written: a header row (Name, the two category titles of the setup, Average, Grade,
// Absences, Unauthorised absences, Lates, then each test's name), a "Maximum" row and a
// "Weight" row under the tests, then one row per online student. A missing mark is empty, an
// excused mark "EX", a raw score the shortest number that reads back as exactly that score.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/exchange/exchange_text.h"

namespace svnx {

inline constexpr std::string_view MAXIMUM_ROW_LABEL = "Maximum";
inline constexpr std::string_view WEIGHT_ROW_LABEL = "Weight";
inline constexpr std::string_view EXCUSED_MARK = "EX";

// The table of tests firstTest..lastTest (clipped to the class's tests). The average is the
// stored one, the grade the setup's letter grade of it ("*" without an average).
std::vector<std::vector<std::string>> classCsvRows(const ClassRecord& record,
                                                   const SetupRecord& setup, int firstTest,
                                                   int lastTest);
std::string classToCsv(const ClassRecord& record, const SetupRecord& setup, int firstTest,
                       int lastTest);

// What reading a roster did (or would do).
struct RosterImport {
    std::vector<ExchangeProblem> problems;   // the record is unchanged when there are any
    std::vector<std::string> addedStudents;  // names as UTF-8, in row order
    std::vector<std::string> addedTests;     // names as UTF-8
    int marks = 0;                           // marks (scores and EX) taken from the file
};

// Reads a CSV roster into the class: its students are added after the online students, its
// test columns fill the tests of the same name or become new tests after the last.
//
// Columns, matched without regard to case: "Name" ("Last, First"), or "Last" and "First"
// (also "Last name", "Surname", "First name", "Given name"); the category titles or
// abbreviations of the setup, or "Category 1" and "Category 2"; "Absences", "Unauthorised
// absences" ("Unauthorized absences") and "Lates"; "Average" and "Grade" are ignored (the
// program works them out); every other column is a test. A "Maximum" row and a "Weight" row
// may follow the header (their label in the name column). Marks are numbers (rounded to one
// decimal, as typed in a cell), "EX" or "x" (excused), a letter grade of the setup (its
// value in the setup's entry mode), or empty (no mark).
//
// Every row is checked and every problem listed by row and column: names empty, too long,
// duplicated (in the file or the class) or holding characters code page 437 lacks; too many
// students or tests; rows with another number of fields than the header; categories and test
// names longer than their fields; counts, maxima, weights and marks out of range (a mark
// needs its test's maximum and may be at most 9 times it; the weights may total 100 at most).
// Nothing is changed unless there is no problem; then the marks are derived again.
RosterImport importCsvRoster(ClassRecord& record, const SetupRecord& setup, std::string_view csv);

}  // namespace svnx
