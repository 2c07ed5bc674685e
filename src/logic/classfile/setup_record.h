// The teacher's and the machine's settings that apply to every class ("SET_UPM.SVC").
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace svnx {

inline constexpr int MAX_LETTER_GRADES = 18;
inline constexpr std::size_t TEACHER_NAME_WIDTH = 26;

struct LetterGrade {
    std::string symbol;  // 1 or 2 characters
    std::int16_t lower = 0;
    std::int16_t upper = 0;
    bool operator==(const LetterGrade&) const = default;
};

// The control codes of a printer, in setup-file order.
struct PrinterControlSet {
    std::string initialise, wideOn, wideOff, condensedOn, condensedOff, letterQualityOn,
        letterQualityOff, pica, boldOn, boldOff, underlineOn, underlineOff;
    bool operator==(const PrinterControlSet&) const = default;
};

struct SetupRecord {
    std::string teacherName;
    std::string defaultDataDirectory;
    std::string defaultDataDrive;  // 3 characters such as "C:\"
    int cursorColour = 0;          // 0..7
    std::string printerName = "Epson FX-85";
    int lptPort = 1;  // 1..4
    PrinterControlSet printerCodes{};
    std::int16_t passMark = 50;
    std::string category1Abbreviation = "HRm";
    std::string category2Abbreviation = "SN";
    std::string category1Title = "Homeroom";
    std::string category2Title = "Student No.";
    int letterGradeCount = 4;
    std::array<LetterGrade, MAX_LETTER_GRADES + 1> letterGrades{
        // slots 1..count
        LetterGrade{}, LetterGrade{"A", 80, 100}, LetterGrade{"B", 65, 79},
        LetterGrade{"C", 50, 64}, LetterGrade{"F", 0, 49}};
    int comPort = 2;  // 1..4
    char dialMode = 'T';
    std::int16_t trendPeriod = 3;
    int letterGradeEntryPoint = 2;  // 1..3
    bool setupChanged = false;
    bool loaded = false;               // the setup counts as loaded (file read or written)
    bool createdWithDefaults = false;  // no setup file was found: the first use of the program
};

}  // namespace svnx
