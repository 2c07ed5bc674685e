// The program-wide objects, created at start-up and passed by reference to every screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/data_location.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "platform/screen_grid.h"
#include "toolkit/colours.h"

namespace svnx {

// Settings of start-up: the switches, detection results and the program's location.
struct StartupSettings {
    bool monochrome = false;
    bool keepKeyboardRate = false;
    bool skipVideoDetection = false;
    bool skipNetworkDetection = false;
    std::int16_t printerTimeout = 0;
    bool networkMode = false;
    bool networkPresent = false;
    int shareMode = 0;
    int printerCount = 0;
    std::string programDrive;      // "C:\"
    std::string programDirectory;  // "C:\SVNX"
    std::string programFileName;   // "SVNX.EXE"
};

inline constexpr int MESSAGE_LINES = 5;
inline constexpr int LIST_CAPACITY = 500;
inline constexpr int SCREEN_PAGES = 4;

// State of the text-screen toolkit.
struct ToolkitState {
    ColourTable colours;
    bool soundOn = true;
    bool errorBeepHeld = false;  // a refused key's error beep waits for the keys after it
    std::int16_t lastKey = 0;
    bool boxShowing = false;
    std::array<std::string, MESSAGE_LINES + 1> messageLines{};                         // slots 1..5
    std::vector<std::string> listItems = std::vector<std::string>(LIST_CAPACITY + 1);  // 1..500
    int listCount = 0;
    std::array<ScreenGrid, SCREEN_PAGES + 1> pages{};  // pages 1..4
    int drawTarget = 0;                                // 0 = the visible screen, 1..4 a page
    std::array<std::string, 6> today{};                // todayTexts forms 1..5
    int lastClockMinute = -1;                          // showClock's last shown minute
    Role clockColour = Role::BrightWhite;              // showClock's text, on blue
    int dateEntryFormat = 0;                           // date edit box: the format last used
    bool typeAhead = true;         // readKey keeps keys typed ahead (pastes, fast typing)
    std::uint8_t textAttr = 0x1F;  // colour of print()
    int printRow = 1;              // print position
    int printCol = 1;
};

// A student taken out of one class to be put into another.
struct Clipboard {
    bool occupied = false;
    std::string studentName;
    std::string fromClass;
};

// The one print channel: where the next job goes and the job that is open.
struct PrintChannel {
    std::string destination;  // "LPT1".."LPT4", "PRN", "SCRN:" or a file path; at most 46
    PrintMode printMode = PrintMode::Report;
    bool boxCharsHigh = true;             // screen images keep their box characters
    std::string margin;                   // blanks before each printed line, set by each report
    std::unique_ptr<PrintStream> stream;  // the open job, if any
    bool toScreen = false;                // the open job shows on the screen ("SCRN:")
    AlternatePrinters alternates;         // from the alternate printer file
};

// What the "Print a Report" menu remembers while the program runs.
struct ReportMenuMemory {
    int lastReport = 1;        // the menu item chosen last
    int lastSelectChoice = 1;  // the choice made last in the "Select" box
};

inline constexpr int COMMENT_COUNT = 120;

struct ProgramContext {
    explicit ProgramContext(Platform& p) : platform(p) {}
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    Platform& platform;
    StartupSettings settings;
    ToolkitState toolkit;
    std::unique_ptr<ClassRecord> classRecordStore = std::make_unique<ClassRecord>();
    ClassRecord& classRecord = *classRecordStore;
    SetupRecord setup;
    DataLocation data;
    std::array<std::string, COMMENT_COUNT + 1> comments{};  // slots 1..120
    Clipboard clipboard;
    PrintChannel print;
    ReportMenuMemory reportMenu;
    // The program file's password field as read at start-up or last written.
    std::string storedPasswordField;
};

// Thrown to end the program in order; main() (or a test) catches it.
struct ProgramExit {
    int status = 0;
};

}  // namespace svnx
