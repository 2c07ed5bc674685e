// The program-wide objects, created at start-up and passed by reference to the screens: the
// toolkit's context (console, keyboard, clock, speaker, display settings) and the gradebook's
// own objects above it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/classfile/class_record.h"
#include "logic/classfile/data_location.h"
#include "logic/classfile/setup_record.h"
#include "logic/edit/offline_students.h"
#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "logic/stats/score_adjustment.h"
#include "platform/platform.h"
#include "platform/printer.h"
#include "toolkit/ui_context.h"

namespace svnx {

// Settings of start-up: the switches, detection results and the program's location.
struct StartupSettings {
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

// The one print channel: where the next job goes and the job that is open.
struct PrintChannel {
    std::string destination;  // "LPT1".."LPT4", "PRN", "SCRN:" or a file path; at most 46
    PrintMode printMode = PrintMode::Report;
    bool boxCharsHigh = true;             // screen images keep their box characters
    std::string margin;                   // blanks before each printed line, set by each report
    std::unique_ptr<PrintStream> stream;  // the open job, if any
    std::string madeFile;   // the file of its own the job closed last became (a PDF), if any
    bool toScreen = false;  // the open job shows on the screen ("SCRN:")
    // Why the last destination could not be opened, when there is more to say than "CANNOT
    // PRINT TO": two lines shown under it. Empty otherwise.
    std::vector<std::string> openFailure;
    AlternatePrinters alternates;  // from the alternate printer file
};

// What the "Print a Report" menu remembers while the program runs.
struct ReportMenuMemory {
    int lastReport = 1;        // the menu item chosen last
    int lastSelectChoice = 1;  // the choice made last in the "Select" box
};

// What Arrange remembers while the program runs: the item chosen last (0 before the first)
// and the state of its random order's generator, seeded from the time of day when first used.
struct ArrangeMemory {
    int lastChoice = 0;
    bool seeded = false;
    std::uint64_t randomState = 0;
};

inline constexpr int COMMENT_COUNT = 120;

// A class file as the program last read or wrote it: size, date and time, and a hash of its
// bytes. A save compares it with the file on the disk, so that a change made meanwhile by
// another program is never overwritten unasked.
struct ClassFileStamp {
    std::uint64_t size = 0;
    FileTime time;
    std::uint64_t hash = 0;
    bool operator==(const ClassFileStamp&) const = default;
};

// The gradebook's objects, made before the toolkit's context so that it can keep the cursor
// colour of the setup record.
struct ProgramData {
    StartupSettings settings;
    std::unique_ptr<ClassRecord> classRecordStore = std::make_unique<ClassRecord>();
    ClassRecord& classRecord = *classRecordStore;
    SetupRecord setup;
    // The program directory's setup file, read ahead at start-up (readSetupAhead).
    std::optional<SetupRecord> setupReadAhead;
    DataLocation data;
    std::array<std::string, COMMENT_COUNT + 1> comments{};  // slots 1..120
    Clipboard clipboard;
    PrintChannel print;
    ReportMenuMemory reportMenu;
    // The new SD and average the graphs' "New SD and Average" dialogue offers next.
    AdjustmentMemory adjustmentMemory;
    ArrangeMemory arrange;
    // The program file's password field as read at start-up or last written.
    std::string storedPasswordField;
    // A failure to keep the earlier version of a saved class has been told once already.
    bool versionFailureReported = false;
    // While the class is open on the Edit screens: the lock that tells other programs so, or
    // (when another program holds it and the teacher chose to look) read-only.
    std::unique_ptr<FileLock> classLock;
    bool readOnly = false;
    // The open class's file as loaded or last saved (nothing: there was none yet); watched
    // only while classFileWatched.
    bool classFileWatched = false;
    std::optional<ClassFileStamp> classFileAsLoaded;
};

struct ProgramContext : ProgramData, UiContext {
    explicit ProgramContext(Platform& p)
        : UiContext(p, {setup.cursorColour, setup.setupChanged}), platform(p) {}

    Platform& platform;
};

// Thrown to end the program in order; main() (or a test) catches it.
struct ProgramExit {
    int status = 0;
};

}  // namespace svnx
