/*
 * Translates between a SetupRecord and the text of the setup file, in which a value is known only
 * by its line number. The line constants and the two tables of member pointers serve both writer
 * and reader, so the two agree on where a field stands. Reading starts from a record of defaults
 * and replaces what the file supplies in usable form; only a file too short for the fixed lines is
 * refused. The number of grades decides where the last three lines stand, so it is checked before
 * they are looked up.
 */
#include "logic/classfile/setup_file_format.h"

#include <algorithm>
#include <vector>

#include "logic/text/text_helpers.h"

namespace svnx {

namespace {

inline constexpr int MONOCHROME_CURSOR = 7;
// The defaults for port, dial mode, trend period and entry point repeat the initial values in
// SetupRecord. decodeSetupFile falls back on those when it returns early, so the two sets must
// stay equal.
inline constexpr int DEFAULT_COM_PORT = 2;
inline constexpr char DEFAULT_DIAL_MODE = 'T';
inline constexpr std::int16_t DEFAULT_TREND_PERIOD = 3;
inline constexpr std::int16_t MAX_TREND_PERIOD = 90;
inline constexpr int DEFAULT_ENTRY_POINT = 2;
inline constexpr std::string_view FALLBACK_DRIVE = "A:\\";

// The printer codes in file order, with where each one is stored: lines 5..11 hold the first
// seven, lines 13..17 the other five.
using CodeField = std::string PrinterControlSet::*;
// The order is part of the file format and must match DEFAULT_PRINTER_CODES; moving an entry sends
// its code to another line.
constexpr std::array<CodeField, 12> CODE_FIELDS = {
    &PrinterControlSet::initialise,       &PrinterControlSet::wideOn,
    &PrinterControlSet::wideOff,          &PrinterControlSet::condensedOn,
    &PrinterControlSet::condensedOff,     &PrinterControlSet::letterQualityOn,
    &PrinterControlSet::letterQualityOff, &PrinterControlSet::pica,
    &PrinterControlSet::boldOn,           &PrinterControlSet::boldOff,
    &PrinterControlSet::underlineOn,      &PrinterControlSet::underlineOff};
constexpr int CODES_BEFORE_TEACHER = 7;
constexpr int FIRST_CODE_LINE = 5;
constexpr int TEACHER_LINE = 12;
constexpr int SECOND_CODE_LINE = 13;
constexpr int PASS_MARK_LINE = 18;
// Also the number of fixed lines (0..22), the least that a readable file must have.
constexpr int FIRST_GRADE_LINE = 23;

constexpr int codeLine(int code) {
    return code < CODES_BEFORE_TEACHER ? FIRST_CODE_LINE + code
                                       : SECOND_CODE_LINE + code - CODES_BEFORE_TEACHER;
}

using CategoryField = std::string SetupRecord::*;
constexpr std::array<CategoryField, 4> CATEGORY_FIELDS = {
    &SetupRecord::category1Abbreviation, &SetupRecord::category2Abbreviation,
    &SetupRecord::category1Title, &SetupRecord::category2Title};
constexpr int FIRST_CATEGORY_LINE = 19;

// An empty line in the middle keeps its entry, so later line numbers stay right, but a final line
// feed adds none: "4\r\n\r\n" gives "4" and one empty string.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        line = line.substr(0, line.find('\r'));
        lines.emplace_back(line.substr(0, MAX_SETUP_LINE));
        pos = end + 1;
    }
    return lines;
}

// Failure is -1 because 0 is a valid cursor colour. A position past the end also counts as
// failure.
int digitIn(std::string_view text, std::size_t at, char low, char high) {
    if (at >= text.size() || text[at] < low || text[at] > high) return -1;
    return text[at] - '0';
}

using GradeTable = std::array<LetterGrade, MAX_LETTER_GRADES + 1>;

// The letter grades of the file, when they form a table the format screen could have made:
// symbols of 1 or 2 characters, the first upper bound 100, each next one the previous lower
// bound minus 1, every lower bound at most its upper bound, the last lower bound 0.
std::optional<GradeTable> decodeLetterGrades(const std::vector<std::string>& lines, int count) {
    // The caller must have checked that count is 1..18 and that all 3 * count grade lines exist,
    // since they are indexed here without a test.
    GradeTable grades{};
    int expectedUpper = 100;
    for (int g = 1; g <= count; ++g) {
        const int line = FIRST_GRADE_LINE + 3 * (g - 1);
        const std::string& symbol = lines[line];
        const auto lower = parseInt16(lines[line + 1]);
        const auto upper = parseInt16(lines[line + 2]);
        if (symbol.empty() || symbol.size() > 2 || !lower || !upper) return std::nullopt;
        if (*upper != expectedUpper || *lower < 0 || *lower > *upper) return std::nullopt;
        grades[static_cast<std::size_t>(g)] = LetterGrade{symbol, *lower, *upper};
        // For the default table this runs 79, 64, 49, -1. A lower bound of 0 before the last grade
        // also leaves -1, and no later pair of bounds can then pass the test above.
        expectedUpper = *lower - 1;
    }
    if (grades[static_cast<std::size_t>(count)].lower != 0) return std::nullopt;
    return grades;
}

}  // namespace

PrinterControlSet printerCodesOf(const std::array<std::string_view, 12>& codes) {
    PrinterControlSet set;
    for (std::size_t i = 0; i < CODE_FIELDS.size(); ++i) set.*CODE_FIELDS[i] = codes[i];
    return set;
}

SetupRecord defaultSetup(bool monochrome, std::string_view dataDirectory) {
    SetupRecord setup;
    setup.defaultDataDirectory = dataDirectory;
    // "C:\SVNX" gives "C:\"; a path without a colon in second place gives the fallback drive.
    setup.defaultDataDrive = dataDirectory.size() >= 2 && dataDirectory[1] == ':'
                                 ? std::string(dataDirectory.substr(0, 2)) + "\\"
                                 : std::string(FALLBACK_DRIVE);
    setup.cursorColour = monochrome ? MONOCHROME_CURSOR : 0;
    setup.printerName = DEFAULT_PRINTER_NAME;
    setup.printerCodes = printerCodesOf(DEFAULT_PRINTER_CODES);
    return setup;
}

void ensureDataLocationDrives(SetupRecord& setup) {
    for (std::string* field : {&setup.defaultDataDirectory, &setup.defaultDataDrive})
        if (field->size() < 2 || (*field)[1] != ':') *field = FALLBACK_DRIVE;
}

std::string encodeSetupFile(const SetupRecord& setup) {
    // Keeps the grade loop inside letterGrades, whose highest slot is 18.
    const int count = std::clamp(setup.letterGradeCount, 0, MAX_LETTER_GRADES);
    // With 4 grades this makes 38 lines: 0..22 fixed, 23..34 grades, 35..37 trailing.
    std::vector<std::string> lines(FIRST_GRADE_LINE + 3 * count + 3);
    lines[0] = std::to_string(count);
    lines[1] = setup.defaultDataDirectory;
    // The padding keeps the colour digit out of the three characters that the reader takes as the
    // drive: "A:" with colour 4 becomes "A: 4".
    lines[2] = padRight(setup.defaultDataDrive, 3) + std::to_string(setup.cursorColour);
    lines[3] = "0";
    // The name gives up one character to the port digit, so the line stays within the 60 that the
    // reader keeps.
    lines[4] = std::to_string(setup.lptPort) + setup.printerName.substr(0, MAX_SETUP_LINE - 1);
    for (int code = 0; code < static_cast<int>(CODE_FIELDS.size()); ++code)
        lines[codeLine(code)] = setup.printerCodes.*CODE_FIELDS[code];
    lines[TEACHER_LINE] = setup.teacherName;
    lines[PASS_MARK_LINE] = intText(setup.passMark);
    for (int i = 0; i < 4; ++i) lines[FIRST_CATEGORY_LINE + i] = setup.*CATEGORY_FIELDS[i];
    for (int g = 1; g <= count; ++g) {
        const LetterGrade& grade = setup.letterGrades[g];
        const int line = FIRST_GRADE_LINE + 3 * (g - 1);
        lines[line] = grade.symbol;
        lines[line + 1] = intText(grade.lower);
        lines[line + 2] = intText(grade.upper);
    }
    const int trailing = FIRST_GRADE_LINE + 3 * count;
    lines[trailing] = std::to_string(setup.comPort) + setup.dialMode;
    lines[trailing + 1] = intText(setup.trendPeriod);
    lines[trailing + 2] = std::to_string(setup.letterGradeEntryPoint);

    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::optional<SetupRecord> decodeSetupFile(std::string_view text, bool monochrome) {
    const std::vector<std::string> lines = splitLines(text);
    if (static_cast<int>(lines.size()) < FIRST_GRADE_LINE) return std::nullopt;

    SetupRecord setup = defaultSetup(monochrome, lines[1]);
    setup.defaultDataDirectory = lines[1];
    const std::string& driveLine = lines[2];
    setup.defaultDataDrive = driveLine.substr(0, 3);
    // The colour is the last character of the line. The empty case is caught first because size()
    // - 1 would wrap around.
    const int colour = driveLine.empty() ? -1 : digitIn(driveLine, driveLine.size() - 1, '0', '7');
    setup.cursorColour = monochrome ? MONOCHROME_CURSOR : std::max(colour, 0);

    const int port = digitIn(lines[4], 0, '1', '4');
    setup.lptPort = port > 0 ? port : 1;
    // The name shares its line with the port digit written before it.
    setup.printerName = port > 0 ? lines[4].substr(1) : lines[4].substr(0, MAX_SETUP_LINE - 1);
    for (int code = 0; code < static_cast<int>(CODE_FIELDS.size()); ++code)
        setup.printerCodes.*CODE_FIELDS[code] = lines[codeLine(code)];

    const std::string& teacher = lines[TEACHER_LINE];
    // Where char is signed, letters above 127 are negative and would count as below the blank
    // without the cast.
    if (teacher.empty() || static_cast<unsigned char>(teacher[0]) < ' ') {
        setup.setupChanged = true;
    } else {
        setup.teacherName = teacher.substr(0, TEACHER_NAME_WIDTH);
    }

    const auto passMark = parseInt16(lines[PASS_MARK_LINE]);
    if (passMark && *passMark >= 0 && *passMark <= 100) setup.passMark = *passMark;
    for (int i = 0; i < 4; ++i) setup.*CATEGORY_FIELDS[i] = lines[FIRST_CATEGORY_LINE + i];

    // The letter grades stand or fall together; without a count that fits the file, the
    // lines after them cannot be found either.
    const auto count = parseInt16(lines[0]);
    // This return and the next leave the grade table and the trailing fields at their SetupRecord
    // values.
    if (!count || *count < 1 || *count > MAX_LETTER_GRADES) return setup;
    const int trailing = FIRST_GRADE_LINE + 3 * *count;
    if (static_cast<int>(lines.size()) < trailing) return setup;
    // A rejected table does not end the reading: the count fitted the file, so the trailing lines
    // can still be found. Count and table are replaced together or not at all.
    if (const auto grades = decodeLetterGrades(lines, *count)) {
        setup.letterGradeCount = *count;
        setup.letterGrades = *grades;
    }

    // The trailing lines are optional, each with its own fallback.
    const auto lineAt = [&](int index) -> std::optional<std::string_view> {
        if (index >= static_cast<int>(lines.size())) return std::nullopt;
        return lines[index];
    };
    setup.comPort = DEFAULT_COM_PORT;
    setup.dialMode = DEFAULT_DIAL_MODE;
    if (const auto modem = lineAt(trailing)) {
        const int comPort = digitIn(*modem, 0, '1', '4');
        // Port and dial letter are judged separately: "9P" keeps port 2 but takes P.
        if (comPort > 0) setup.comPort = comPort;
        if (modem->size() > 1 && ((*modem)[1] == 'T' || (*modem)[1] == 'P'))
            setup.dialMode = (*modem)[1];
    }
    setup.trendPeriod = DEFAULT_TREND_PERIOD;
    if (const auto line = lineAt(trailing + 1)) {
        const auto period = parseInt16(*line);
        // Unreadable text, 0 and 91 each leave the default of 3 in place.
        if (period && *period >= 1 && *period <= MAX_TREND_PERIOD) setup.trendPeriod = *period;
    }
    setup.letterGradeEntryPoint = DEFAULT_ENTRY_POINT;
    if (const auto line = lineAt(trailing + 2)) {
        const auto entry = parseInt16(*line);
        if (entry && *entry >= 1 && *entry <= 3) setup.letterGradeEntryPoint = *entry;
    }
    return setup;
}

}  // namespace svnx
