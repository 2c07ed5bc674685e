/*
 * Runs the subcommands of a command-line gradebook tool, which list, check, export, import,
 * restore and print class files outside the interactive program. runTool finds the command in a
 * table, parses its arguments into positionals and options, and hands them to a command function
 * whose return value is the exit status. The commands load a class into memory, work on it there
 * and send the result to the output stream or through a file-writing helper. Usage mistakes travel
 * up to runTool as a UsageError, while refused inputs and failed writes are reported on the error
 * stream and returned as a status. Import and restore take the class's editing lock after
 * validating their input and keep it across the write.
 */
#include "tool/tool_commands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/class_record.h"
#include "logic/classfile/comments_format.h"
#include "logic/classfile/data_location_rules.h"
#include "logic/classfile/setup_file_format.h"
#include "logic/exchange/class_csv.h"
#include "logic/exchange/class_json.h"
#include "logic/exchange/csv_text.h"
#include "logic/marks/recalculation.h"
#include "logic/reports/gradebook_report.h"
#include "logic/reports/print_render.h"
#include "logic/reports/report_menu_rules.h"
#include "logic/text/cp437.h"
#include "logic/text/text_helpers.h"
#include "platform/host/dos_path.h"
#include "printing/pdf_pages.h"
#include "tool/tool_files.h"

namespace svnx {

namespace {

constexpr std::string_view PROGRAM = "svnx-tool";
// 8 x 1,048,576 = 8,388,608 bytes. The limit is passed to readHostFile for the import source and
// for a --setup file; class files are read through ToolFolder without it.
constexpr std::size_t MAX_INPUT_BYTES = 8u << 20;

// ---- The command line ---------------------------------------------------------------------

struct Command {
    // Matched exactly, case included, by findCommand, and compared again in runTool to choose the
    // function, so a rename must be made in both places.
    std::string_view name;
    // Printed straight after "usage: " or an indent, so a synopsis of two lines carries its own
    // newline and leading blanks.
    std::string_view synopsis;
    // Printed as it stands by printHelp, which adds no newline of its own; each text therefore
    // ends in one.
    std::string_view help;
};

// The order here is the order in which printUsage lists the commands. A new entry also needs its
// own test in runTool, ahead of the last return there, because a name that matches none of those
// tests is run as report.
constexpr Command COMMANDS[] = {
    {"list", "list [FOLDER]",
     "Lists the class files of a data folder (default: the current folder) as the class list\n"
     "finds them: class name, course, students online and offline, tests, last saved.\n"
     "A file that is not a class of this program is shown as refused.\n"},
    {"check", "check [FOLDER]",
     "Loads every class file, the setup file SET_UPM.SVC and the comment bank COMMENTS.TXT\n"
     "of a data folder and reports each that is damaged or foreign. Exit status 1 if any is.\n"},
    {"export", "export CLASS.SVD [--format csv|json] [--tests FIRST-LAST] [--setup FILE] [-o FILE]",
     "Writes a class as CSV (default) or JSON to FILE, or to the standard output.\n"
     "CSV: a header row (Name, the category titles, Average, Grade, Absences, Unauthorised\n"
     "absences, Lates, one column per test), a Maximum row and a Weight row, then one row per\n"
     "online student; a missing mark is empty, an excused mark EX. --tests limits the tests.\n"
     "JSON: every field of the class, offline students included; import recreates the class\n"
     "file from it byte for byte.\n"
     "The setup (category titles, letter grades) is FILE, else SET_UPM.SVC beside the class,\n"
     "else the program's defaults.\n"},
    {"import",
     "import CLASS.SVD FILE.csv|FILE.json [--dry-run] [--replace] [--setup FILE]\n"
     "                [--school TEXT] [--phone TEXT] [--course TEXT]",
     "CSV: adds the roster's students (and its test columns and marks) to the class, creating\n"
     "the class when it does not exist. Columns: Name (\"Last, First\") or Last and First,\n"
     "the category titles, Absences, Unauthorised absences, Lates, then tests; optional\n"
     "Maximum and Weight rows under the header. A test column fills the class's test of that\n"
     "name, or becomes a new test.\n"
     "JSON (made by export): recreates the class; an existing class is replaced only with\n"
     "--replace.\n"
     "The whole file is checked first and every problem is listed by row and column; nothing\n"
     "is written unless all of it is sound. --dry-run shows what would change. --school,\n"
     "--phone and --course fill in a class that CSV creates.\n"},
    {"versions", "versions CLASS.SVD",
     "Lists the earlier versions of a class kept in the hidden versions folder of its data\n"
     "folder (.svnx-versions), newest first: number, date and time saved, students online,\n"
     "tests. Each save keeps the file it replaces; the newest 20 stay, and besides them the\n"
     "newest of each of the 30 days before today. A deleted class keeps its versions.\n"},
    {"restore", "restore CLASS.SVD --version N",
     "Brings back version N (as versions numbers them) through the safe save; the class file\n"
     "it replaces is itself kept as a version first. A class open in the program elsewhere\n"
     "is refused.\n"},
    {"report",
     "report CLASS.SVD --report N [--tests FIRST-LAST] [--student-number] [--date TEXT]\n"
     "                [--copies N] [--paper letter|a4] [--setup FILE] [-o FILE.pdf|FILE.txt|-]",
     "Prints a report of the report menu with the menu's defaults (all tests, all students,\n"
     "today's date, one copy) to a PDF file, a text file or the standard output (-, default),\n"
     "through the program's page layouts and its PDF renderer, with the setup's printer codes.\n"
     "Reports available: 1 (Gradebook report 1) and 2 (Gradebook report 2).\n"},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// when no name matches.
const Command* findCommand(std::string_view name) {
    for (const Command& command : COMMANDS)
        if (command.name == name) return &command;
    return nullptr;
}

// The stream is the caller's choice: help that was asked for goes to the normal output, usage
// shown because of a mistake goes to the error stream.
void printUsage(std::ostream& out) {
    out << "usage: " << PROGRAM << " COMMAND [ARGUMENTS]\n\ncommands:\n";
    for (const Command& command : COMMANDS) out << "  " << command.synopsis << "\n";
    out << "\n"
        << PROGRAM << " COMMAND --help describes a command; " << PROGRAM
        << " --version shows the version.\n"
        << "Exit status: 0 done, 1 an input refused or a file not written, 2 a usage error.\n";
}

void printHelp(std::ostream& out, const Command& command) {
    out << "usage: " << PROGRAM << " " << command.synopsis << "\n\n" << command.help;
}

// The arguments of one command: positional ones and --options (with or without a value).
struct Arguments {
    // Kept in the order given. The commands check how many there are, since parseArguments accepts
    // any number.
    std::vector<std::string> positional;
    // Keyed by the option's full spelling, dashes included, such as "--tests" or "-o". A flag is
    // stored with an empty value, so its presence has to be asked with has(), not read from get().
    std::map<std::string, std::string> options;
    bool has(const std::string& name) const { return options.count(name) > 0; }
    std::string get(const std::string& name, std::string fallback = {}) const {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// Thrown for a command line that cannot be carried out as typed, and caught in runTool, which
// prints the message with the command's synopsis and returns TOOL_USAGE. It does not derive from
// std::exception, so a handler for that type would let it pass.
class UsageError {
  public:
    explicit UsageError(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

  private:
    std::string message_;
};

// Sorts the arguments in one pass from left to right. The caller names the options that take a
// value and those that do not; a name in neither list is refused, as is a repeated one. Names must
// match in full, with no abbreviations.
Arguments parseArguments(std::span<const std::string> args,
                         std::initializer_list<std::string_view> valued,
                         std::initializer_list<std::string_view> flags) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" stands for a standard stream in the commands, so it must count as a
        // positional argument and not as an option. An empty string is tested before arg[0] is
        // looked at.
        if (arg == "-" || arg.empty() || arg[0] != '-') {
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Splits "--format=json" into the name "--format" and the value "json". Just the first
        // equals sign divides, so "--course=A=B" gives the value "A=B". Short options are not
        // split: "-o=x" is looked up whole and refused as unknown.
        if (const auto eq = arg.find('='); eq != std::string::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const bool takesValue = std::find(valued.begin(), valued.end(), name) != valued.end();
        const bool isFlag = std::find(flags.begin(), flags.end(), name) != flags.end();
        if (!takesValue && !isFlag) throw UsageError("unknown option " + name);
        // The test comes before the value is stored, since the assignment below would silently
        // replace the earlier one.
        if (parsed.has(name)) throw UsageError("the option " + name + " is given twice");
        if (isFlag) {
            if (value) throw UsageError("the option " + name + " takes no value");
            parsed.options[name] = "";
            continue;
        }
        // Without an equals sign the next argument is the value, and ++i keeps the loop from
        // reading it again. It is taken whatever it looks like, which is what lets "-o -" name the
        // standard output.
        if (!value) {
            if (i + 1 >= args.size()) throw UsageError("the option " + name + " needs a value");
            value = args[++i];
        }
        parsed.options[name] = *value;
    }
    return parsed;
}

// Converts the whole text or throws; the range includes both ends. from_chars accepts no leading
// blank or plus sign and reports overflow as an error. It stops at the first foreign character, so
// "12x" is caught by comparing end with the end of the text.
int wholeArgument(const std::string& text, const std::string& option, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < low ||
        value > high)
        throw UsageError(option + " must be a whole number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

// "--tests 3-7", "--tests 4" (one test).
std::pair<int, int> testRange(const Arguments& args) {
    // The default covers the largest class possible, not the class at hand, because the range is
    // worked out before the class is loaded.
    if (!args.has("--tests")) return {1, MAX_TESTS};
    const std::string text = args.get("--tests");
    const auto dash = text.find('-');
    // For "3-7" the dash is at 1, giving "3" here and "7" below. For "4" there is no dash and
    // substr(0, npos) is the whole text. For "-4" the first part is empty and wholeArgument
    // refuses it.
    const int first = wholeArgument(text.substr(0, dash), "--tests", 1, MAX_TESTS);
    // The first test is the lower bound for the last, so a reversed range such as "7-3" is refused
    // with a message that it must be from 7 up.
    const int last = dash == std::string::npos
                         ? first
                         : wholeArgument(text.substr(dash + 1), "--tests", first, MAX_TESTS);
    return {first, last};
}

// ---- Messages -----------------------------------------------------------------------------

// "svnx-tool: FILE: message"
std::ostream& complain(std::ostream& err, const std::string& file) {
    // Writes the prefix alone and returns the stream; the caller appends the message and its
    // newline. An empty file name leaves that part out, as runTool does for usage errors.
    err << PROGRAM << ": ";
    if (!file.empty()) err << file << ": ";
    return err;
}

// Turns a decoding result into the words shown to the user. The bytes are consulted for
// NotClassFile alone, to tell foreign class files from files of some other kind.
std::string classFileErrorText(ClassFileError error, std::span<const std::uint8_t> bytes) {
    switch (error) {
        case ClassFileError::None:
            return "sound";
        case ClassFileError::NotClassFile: {
            std::string first;
            for (std::uint8_t b : bytes) {
                // Copies the first line, without its line end, up to nine characters: the size
                // test stops the loop once nine are held. That is enough for classifySignature and
                // keeps a large binary file from being copied.
                if (b == '\r' || b == '\n' || first.size() > 8) break;
                first.push_back(static_cast<char>(b));
            }
            switch (classifySignature(first)) {
                case ClassFileKind::OlderVersion:
                    return "a class file of an older version of the program (foreign)";
                case ClassFileKind::SisterProduct:
                    return "a class file of the smaller sister product (foreign)";
                default:
                    return "Not an SVN Plus data file.";
            }
        }
        case ClassFileError::Truncated:
            return "damaged: the file ends inside the class";
        case ClassFileError::LineTooLong:
            return "damaged: a header line longer than 60 characters";
        case ClassFileError::BadNumber:
            return "damaged: a header number that is not a number";
        case ClassFileError::CountOutOfRange:
            return "damaged: a count of students or tests beyond what a class holds";
        case ClassFileError::NotFinite:
            return "damaged: a weight or a score that is not a number";
        case ClassFileError::ValueOutOfRange:
            return "damaged: a weight or a score no teacher could have entered";
    }
    return "damaged";
}

// ---- Classes ------------------------------------------------------------------------------

// A class file named on the command line: its folder, its DOS name and its class name.
struct ClassFileName {
    std::filesystem::path folder;
    std::string fileName;  // "MATH1.SVD"
    std::string className;
};

// The name is raised to capitals before it is checked, so "math1.svd" gives the file name
// "MATH1.SVD" and the class name "MATH1". The extension is checked first; the subtraction of its
// length below relies on that.
ClassFileName classFileArgument(const std::string& argument) {
    const NamedFile named = splitFileArgument(argument);
    const std::string name = dospath::upper(named.name);
    const std::string extension(CLASS_FILE_EXTENSION);
    if (!name.ends_with(extension) || !dospath::isValidName(name))
        throw UsageError(argument + ": a class file is named NAME.SVD, NAME of 1 to 8 characters");
    return {named.folder, name, name.substr(0, name.size() - extension.size())};
}

// A class the command is to make: its name as the program lets a teacher type it.
void checkNewClassName(const ClassFileName& name, const std::string& argument) {
    for (char c : name.className)
        if (!isClassNameCharacter(c))
            throw UsageError(argument +
                             ": a new class's name may hold only A-Z, 0-9 and (){}@#$%&-_'~");
}

// Exactly one of the two carries the result: loadClass leaves error empty when there is a record,
// and record null when there is an error. Callers test record.
struct LoadedClass {
    std::unique_ptr<ClassRecord> record;
    std::string error;  // set when there is no record
};

// Reads and decodes in two steps, each with its own kind of message: a file that cannot be read
// gives the DOS error's text, one that does not decode gives the text for its fault. Nothing is
// printed here, since list puts the reason in its table and the others send it to the error
// stream.
LoadedClass loadClass(ToolFolder& folder, const std::string& fileName) {
    const DosResult<std::vector<std::uint8_t>> bytes = folder.read(fileName);
    if (!bytes.ok()) return {nullptr, dosErrorText(bytes.error)};
    ClassFileResult decoded = decodeClassFile(bytes.value);
    if (decoded.error != ClassFileError::None)
        return {nullptr, classFileErrorText(decoded.error, bytes.value)};
    return {std::move(decoded.record), {}};
}

// The setup: --setup FILE, else SET_UPM.SVC in the class's folder, else the defaults.
SetupRecord loadSetup(const Arguments& args, ToolFolder& folder, std::ostream& err) {
    std::optional<std::string> text;
    std::string where;
    // A setup file the user named must be readable, so a failure here is a usage error. The one
    // beside the class is optional, and its absence leads on to the defaults.
    if (args.has("--setup")) {
        where = args.get("--setup");
        const HostRead read = readHostFile(where, MAX_INPUT_BYTES);
        if (!read.bytes) throw UsageError(where + ": " + read.error);
        text = read.bytes;
    } else if (folder.exists(SETUP_FILE_NAME)) {
        where = (folder.path() / std::string(SETUP_FILE_NAME)).string();
        const DosResult<std::vector<std::uint8_t>> bytes = folder.read(SETUP_FILE_NAME);
        if (bytes.ok()) text = std::string(bytes.value.begin(), bytes.value.end());
    }
    if (text) {
        // A text that does not decode costs a warning and not the command: control falls through
        // to the defaults, and the exit status is unaffected. This holds for a named file as well
        // as for the one beside the class.
        if (std::optional<SetupRecord> setup = decodeSetupFile(*text, false)) return *setup;
        complain(err, where) << "damaged setup file; the program's defaults are used\n";
    }
    return defaultSetup(false, "C:\\SVNX");
}

// Formats seconds since the epoch in the machine's time zone. The result has 16 characters, such
// as "2026-12-14 09:05", which the column headings in list and versions allow for.
std::string localTimeText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
    return buffer;
}

// "Dec 14, 2026": the report menu's first date form.
std::string todayText() {
    // Indexed by tm_mon, which runs from 0 to 11, so no adjustment is needed; tm_year counts from
    // 1900 and does need one. The names are fixed here so that the locale has no influence.
    static constexpr const char* MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::string(MONTHS[local.tm_mon]) + " " + std::to_string(local.tm_mday) + ", " +
           std::to_string(local.tm_year + 1900);
}

// Writes the output: to the standard output for "-" or no -o, else to a DOS-named file through
// the safe save. False after a message.
bool writeOutput(const std::string& target, std::string_view bytes, std::ostream& out,
                 std::ostream& err) {
    // Flushing before the stream is tested makes a failure such as a full disk or a closed pipe
    // show up in the result instead of after the return.
    if (target.empty() || target == "-") {
        out << bytes;
        out.flush();
        return static_cast<bool>(out);
    }
    const NamedFile named = splitFileArgument(target);
    // A DOS name in capitals is written as the program writes its files; any other name keeps
    // its spelling and gets the same protocol on the host.
    if (!dospath::isValidName(named.name) || dospath::upper(named.name) != named.name) {
        // "grades.csv" and "long-report-name.pdf" come this way, the first for its small letters
        // and the second for its length; "GRADES.CSV" goes through ToolFolder below. writeHostFile
        // answers with an empty string on success and the reason otherwise.
        if (const std::string failure = writeHostFile(named.folder, named.name, bytes);
            !failure.empty()) {
            complain(err, target) << "cannot be written: " << failure << "\n";
            return false;
        }
        return true;
    }
    ToolFolder folder(named.folder);
    if (const DosError error = folder.write(named.name, bytes); error != DosError::None) {
        complain(err, target) << "cannot be written: " << dosErrorText(error) << "\n";
        return false;
    }
    return true;
}

// Gives a view of the vector's own memory without copying, so the vector must outlive it and stay
// unchanged meanwhile. Zero bytes are kept because the length is passed along.
std::string_view asText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// ---- list and check -----------------------------------------------------------------------

std::filesystem::path folderArgument(const Arguments& args) {
    // With no argument the current folder is used. The error_code form of is_directory does not
    // throw; a path that is missing or cannot be examined gives false and becomes the usage error
    // below.
    if (args.positional.size() > 1) throw UsageError("one folder at most");
    const std::filesystem::path folder = args.positional.empty() ? "." : args.positional[0];
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw UsageError(folder.string() + ": not a folder");
    return folder;
}

// A search that fails gives an empty list, the same as a folder without class files, so callers
// cannot tell the two apart.
std::vector<std::string> classFileNames(ToolFolder& folder) {
    const DosResult<std::vector<DirEntry>> found = folder.files().find("C:\\*.SVD", 0);
    std::vector<std::string> names;
    if (found.ok())
        for (const DirEntry& entry : found.value) names.push_back(entry.name);
    return names;
}

// Shows a class that cannot be loaded as a refused row and carries on, and still returns TOOL_OK;
// check is the command whose status tells of damage. The table is built in memory and written in
// one piece at the end.
int listCommand(const Arguments& args, std::ostream& out, std::ostream&) {
    const std::filesystem::path path = folderArgument(args);
    ToolFolder folder(path);
    // The class list's own rule picks the classes (and stops at its 90).
    DataLocation location;
    const std::vector<std::string> files = classFileNames(folder);
    for (const std::string& name : files) addListingEntry(location, name, false);
    std::ostringstream table;
    // snprintf never writes past the buffer. An ordinary row fits: thirty code page 437 characters
    // take at most 90 bytes in UTF-8, and the other columns with their gaps about 50 more.
    char line[160];
    std::snprintf(line, sizeof line, "%-8s  %-30s %6s %7s %5s  %s\n", "CLASS", "COURSE", "ONLINE",
                  "OFFLINE", "TESTS", "LAST SAVED");
    table << line;
    for (const std::string& className : location.classNames) {
        const std::string fileName = className + std::string(CLASS_FILE_EXTENSION);
        const LoadedClass loaded = loadClass(folder, fileName);
        if (!loaded.record) {
            std::snprintf(line, sizeof line, "%-8s  refused: %s\n", className.c_str(),
                          loaded.error.c_str());
            table << line;
            continue;
        }
        const ClassRecord& r = *loaded.record;
        const DosResult<FileTime> saved = folder.fileTime(fileName);
        // The record holds one byte per character, so the text is cut to 30 before conversion;
        // cutting the UTF-8 form could split a character.
        std::string course = cp437ToUtf8(r.courseDescription.substr(0, 30));
        // printf widths count bytes, which would misalign accented text, so the padding is counted
        // in characters. "Économie" is 9 bytes but 8 characters and gets 22 blanks. The min keeps
        // the unsigned subtraction from wrapping round.
        const std::size_t shown = decodeUtf8(course).size();
        course += std::string(30 - std::min<std::size_t>(30, shown), ' ');
        std::snprintf(line, sizeof line, "%-8s  %s %6d %7d %5d  %s\n", className.c_str(),
                      course.c_str(), r.onlineCount, r.offlineCount, r.testCount,
                      saved.ok() ? localTimeText(saved.value.seconds).c_str() : "");
        table << line;
    }
    if (location.classNames.empty()) table << "(no class files)\n";
    // addListingEntry may take fewer names than the folder holds; the note gives both numbers so
    // that the missing classes are not a mystery.
    if (files.size() > location.classNames.size())
        table << "(the class list shows the first " << location.classNames.size() << " of "
              << files.size() << " class files)\n";
    out << table.str();
    return TOOL_OK;
}

int checkCommand(const Arguments& args, std::ostream& out, std::ostream&) {
    const std::filesystem::path path = folderArgument(args);
    ToolFolder folder(path);
    int checked = 0;
    int bad = 0;
    // Counts and prints one verdict. The three kinds of file below go through it, which keeps the
    // totals in the last line and the exit status in step with the printed lines.
    auto report = [&](const std::string& name, const std::string& verdict, bool sound) {
        ++checked;
        if (!sound) ++bad;
        out << name << ": " << verdict << "\n";
    };
    for (const std::string& name : classFileNames(folder)) {
        const DosResult<std::vector<std::uint8_t>> bytes = folder.read(name);
        if (!bytes.ok()) {
            // An unreadable file counts as bad like a damaged one, and the check goes on to the
            // next, so one run reports them all.
            report(name, "cannot be read: " + dosErrorText(bytes.error), false);
            continue;
        }
        const ClassFileResult decoded = decodeClassFile(bytes.value);
        report(name, classFileErrorText(decoded.error, bytes.value),
               decoded.error == ClassFileError::None);
    }
    // The setup file and the comment bank are optional: one that is absent is neither counted nor
    // reported. One that exists but cannot be read is counted as bad, since bytes.ok() is tested
    // before its contents are decoded.
    if (folder.exists(SETUP_FILE_NAME)) {
        const DosResult<std::vector<std::uint8_t>> bytes = folder.read(SETUP_FILE_NAME);
        const bool sound = bytes.ok() && decodeSetupFile(asText(bytes.value), false).has_value();
        report(std::string(SETUP_FILE_NAME), sound ? "sound" : "damaged: lines are missing", sound);
    }
    if (folder.exists(COMMENTS_FILE_NAME)) {
        const DosResult<std::vector<std::uint8_t>> bytes = folder.read(COMMENTS_FILE_NAME);
        const bool sound = bytes.ok() && parseComments(bytes.value).has_value();
        report(std::string(COMMENTS_FILE_NAME),
               sound ? "sound" : "damaged: fewer than 120 comment lines", sound);
    }
    out << checked << " files checked, " << bad << (bad == 1 ? " is" : " are")
        << " damaged or foreign\n";
    return bad == 0 ? TOOL_OK : TOOL_REFUSED;
}

// ---- export -------------------------------------------------------------------------------

int exportCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) throw UsageError("export needs one class file");
    const ClassFileName name = classFileArgument(args.positional[0]);
    const std::string format = args.get("--format", "csv");
    if (format != "csv" && format != "json") throw UsageError("--format is csv or json");
    // Worked out before the file is opened, so a malformed range is reported as a usage error
    // whatever state the class is in.
    const auto [first, last] = testRange(args);
    ToolFolder folder(name.folder);
    const LoadedClass loaded = loadClass(folder, name.fileName);
    if (!loaded.record) {
        complain(err, args.positional[0]) << loaded.error << "\n";
        return TOOL_REFUSED;
    }
    std::string text;
    if (format == "json") {
        if (args.has("--tests")) throw UsageError("--tests is for CSV; JSON holds the whole class");
        text = classToJson(*loaded.record);
    } else {
        // The setup supplies the category titles and letter grades of the CSV. The JSON form is
        // made from the record alone, so no setup is loaded for it.
        const SetupRecord setup = loadSetup(args, folder, err);
        text = classToCsv(*loaded.record, setup, first, last);
    }
    return writeOutput(args.get("-o"), text, out, err) ? TOOL_OK : TOOL_REFUSED;
}

// ---- The lock of a class open in the program ----------------------------------------------

// Takes the lock a class open on the program's Edit screens holds, for the length of a write;
// a class the program holds open is refused (nothing when it is held, with the reason said).
std::optional<LockAttempt> lockForWriting(ToolFolder& folder, const ClassFileName& name,
                                          const std::string& argument, std::ostream& err) {
    // heldBy is filled in when somebody else has the class open; an attempt without it is the
    // success case and is handed to the caller. Both callers keep it in a local variable until
    // their write is done, and must go on doing so for the lock to cover the write.
    LockAttempt attempt = folder.files().lockForEditing(ToolFolder::dosPath(name.fileName));
    if (!attempt.heldBy) return attempt;
    const LockHolder& h = *attempt.heldBy;
    char since[32];
    std::snprintf(since, sizeof since, "%04d-%02d-%02d %02d:%02d", h.since.year, h.since.month,
                  h.since.day, h.since.hour, h.since.minute);
    complain(err, argument) << "the class is open in the program by " << h.user << " on " << h.host
                            << " (process " << h.pid << ") since " << since
                            << "; nothing was written\n";
    return std::nullopt;
}

// ---- import -------------------------------------------------------------------------------

void listProblems(std::ostream& err, const std::string& file,
                  const std::vector<ExchangeProblem>& problems) {
    // One line per problem and then a total, so a file can be corrected in one go. Callers use it
    // before the lock is taken or anything is written, which is what makes its closing words true.
    for (const ExchangeProblem& problem : problems)
        complain(err, file) << problemText(problem) << "\n";
    complain(err, file) << problems.size() << (problems.size() == 1 ? " problem" : " problems")
                        << "; nothing was written\n";
}

// Builds the complete new class in memory, from JSON alone or from CSV on top of the existing or
// an empty class, together with a summary of the changes. Just after that does it part ways: a dry
// run prints the summary, a real run encodes, locks and writes.
int importCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 2)
        throw UsageError("import needs a class file and a CSV or JSON file");
    const ClassFileName name = classFileArgument(args.positional[0]);
    const std::string& source = args.positional[1];
    std::string lower = source;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The name's ending alone decides the format, in capitals or small letters. A source of "-"
    // passes the test below without an ending and is therefore taken as CSV.
    const bool json = lower.ends_with(".json");
    if (!json && !lower.ends_with(".csv") && source != "-")
        throw UsageError(source + ": the file to import ends in .csv or .json");
    const bool dryRun = args.has("--dry-run");
    ToolFolder folder(name.folder);
    const bool exists = folder.exists(name.fileName);
    // Applies to a class about to be created. An existing file whose name holds other characters
    // can still be imported into.
    if (!exists) checkNewClassName(name, args.positional[0]);

    const HostRead read = readHostFile(source, MAX_INPUT_BYTES);
    if (!read.bytes) {
        complain(err, source) << read.error << "\n";
        return TOOL_REFUSED;
    }

    std::unique_ptr<ClassRecord> record;
    std::ostringstream summary;
    if (json) {
        for (const char* option : {"--school", "--phone", "--course"})
            if (args.has(option))
                throw UsageError(std::string(option) + " is for a class made from CSV");
        // Refused before the JSON is decoded. A dry run is refused too, so it needs --replace to
        // show what a replacement would do.
        if (exists && !args.has("--replace")) {
            complain(err, args.positional[0])
                << "the class exists; --replace replaces it with the JSON file's class\n";
            return TOOL_REFUSED;
        }
        ClassJsonResult decoded = classFromJson(*read.bytes);
        if (!decoded.record) {
            std::vector<ExchangeProblem> problems;
            for (ExchangeProblem p : decoded.problems) {
                // A JSON file's places are lines and columns.
                std::ostringstream place;
                if (p.row > 0) place << "line " << p.row << ", column " << p.column << ": ";
                problems.push_back({0, 0, place.str() + p.message});
            }
            listProblems(err, source, problems);
            return TOOL_REFUSED;
        }
        record = std::move(decoded.record);
        // The verb before the bar is split off again further down, where the tense depends on
        // whether this is a dry run.
        summary << (exists ? "replace" : "create") << "|" << name.className << ": "
                << record->onlineCount << " students online, " << record->offlineCount
                << " offline, " << record->testCount << " tests\n";
    } else {
        // importCsvRoster changes this record in place, so for an existing class it has to hold
        // the loaded contents first. It is a copy in memory: when problems are found it is dropped
        // and the file stays as it was.
        record = std::make_unique<ClassRecord>();
        if (exists) {
            LoadedClass loaded = loadClass(folder, name.fileName);
            if (!loaded.record) {
                complain(err, args.positional[0]) << loaded.error << "\n";
                return TOOL_REFUSED;
            }
            record = std::move(loaded.record);
        } else {
            clearClassRecord(*record);
            // Fills one header field of a new class, and leaves it as clearClassRecord set it when
            // the option is absent. The length is measured after conversion, where a character is
            // one byte, so an accented letter counts once and not as its two UTF-8 bytes.
            const auto header = [&](const char* option, std::size_t width, std::string& field) {
                if (!args.has(option)) return;
                const Cp437Text text = utf8ToCp437(args.get(option));
                if (text.refused || text.text.size() > width)
                    throw UsageError(std::string(option) + " must be at most " +
                                     std::to_string(width) + " characters of code page 437");
                field = text.text;
            };
            header("--school", SCHOOL_NAME_WIDTH, record->schoolName);
            header("--phone", SCHOOL_PHONE_WIDTH, record->schoolPhone);
            header("--course", COURSE_DESCRIPTION_WIDTH, record->courseDescription);
        }
        const SetupRecord setup = loadSetup(args, folder, err);
        const RosterImport imported = importCsvRoster(*record, setup, *read.bytes);
        if (!imported.problems.empty()) {
            listProblems(err, source, imported.problems);
            return TOOL_REFUSED;
        }
        summary << (exists ? "add to" : "create") << "|" << name.className << ": "
                << imported.addedStudents.size() << " students, " << imported.addedTests.size()
                << " tests, " << imported.marks << " marks\n";
        for (const std::string& student : imported.addedStudents)
            summary << "  student " << student << "\n";
        for (const std::string& test : imported.addedTests) summary << "  test " << test << "\n";
    }
    // The summary begins with its verb: "create|CLASS: ..."
    const std::string text = summary.str();
    // The first bar is the divider, because the verb comes first and contains none; a bar in a
    // student's or test's name stays in the rest. "add to|MATH1: 3 students..." gives "would add
    // to MATH1: ..." in a dry run and "added to MATH1: ..." otherwise.
    const std::string verb = text.substr(0, text.find('|'));
    const std::string rest = text.substr(text.find('|') + 1);
    // Comes after all the checks of the contents and before the lock, so a dry run reports the
    // same problems as a real one but does not notice that the class is open elsewhere.
    if (dryRun) {
        out << "would " << verb << " " << rest << "(dry run: nothing was written)\n";
        return TOOL_OK;
    }
    const std::vector<std::uint8_t> bytes = encodeClassFile(*record);
    // Lives until the function returns and so spans the write below. It is otherwise unread, but
    // must not be narrowed to a smaller scope.
    const std::optional<LockAttempt> lock = lockForWriting(folder, name, args.positional[0], err);
    if (!lock) return TOOL_REFUSED;
    // writeClass reports two outcomes. Its return value says whether the class was written, and a
    // failure there ends the command. versionError says whether the replaced file could be kept as
    // a version; that costs a warning while the import still counts as done.
    DosError versionError = DosError::None;
    if (const DosError error = folder.writeClass(name.fileName, asText(bytes), versionError);
        error != DosError::None) {
        complain(err, args.positional[0]) << "cannot be written: " << dosErrorText(error) << "\n";
        return TOOL_REFUSED;
    }
    if (versionError != DosError::None)
        complain(err, args.positional[0])
            << "the earlier version could not be kept: " << dosErrorText(versionError) << "\n";
    out << (verb == "create"    ? "created"
            : verb == "replace" ? "replaced"
                                : "added to")
        << " " << rest;
    return TOOL_OK;
}

// ---- versions and restore -----------------------------------------------------------------

int versionsCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) throw UsageError("versions needs a class file");
    const ClassFileName name = classFileArgument(args.positional[0]);
    ToolFolder folder(name.folder);
    const DosResult<std::vector<FileVersion>> versions = folder.versions(name.fileName);
    if (!versions.ok()) {
        complain(err, args.positional[0])
            << "the versions folder cannot be used: " << dosErrorText(versions.error) << "\n";
        return TOOL_REFUSED;
    }
    // A class without versions is a normal answer and not an error, so the status is TOOL_OK.
    if (versions.value.empty()) {
        out << name.className << ": no earlier versions kept\n";
        return TOOL_OK;
    }
    out << "Version  Saved             Students  Tests\n";
    // Each version is read and decoded to get its counts, in the order the folder returns them.
    // One that fails shows its reason in place of the counts and the list goes on.
    for (const FileVersion& version : versions.value) {
        const DosResult<std::vector<std::uint8_t>> bytes =
            folder.readVersion(name.fileName, version.number);
        std::ostringstream line;
        // setw holds for the next item alone and is therefore repeated. The widths 7, 8 and 5 are
        // the lengths of the headings "Version", "Students" and "Tests", which puts the numbers
        // flush right under them.
        line << std::setw(7) << version.number << "  " << localTimeText(version.time.seconds)
             << "  ";
        // The empty result stands in when the read failed. It is never taken as sound, because
        // bytes.ok() is tested first both times below.
        const ClassFileResult decoded =
            bytes.ok() ? decodeClassFile(bytes.value) : ClassFileResult{};
        if (bytes.ok() && decoded.error == ClassFileError::None) {
            line << std::setw(8) << decoded.record->onlineCount << "  " << std::setw(5)
                 << decoded.record->testCount;
        } else {
            line << (bytes.ok() ? classFileErrorText(decoded.error, bytes.value)
                                : dosErrorText(bytes.error));
        }
        out << line.str() << "\n";
    }
    return TOOL_OK;
}

// Does not ask whether the class file still exists, so a deleted class can be brought back from
// its versions.
int restoreCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) throw UsageError("restore needs a class file");
    if (!args.has("--version")) throw UsageError("restore needs --version N");
    const ClassFileName name = classFileArgument(args.positional[0]);
    const int number = wholeArgument(args.get("--version"), "--version", 1, 1'000'000);
    ToolFolder folder(name.folder);
    const DosResult<std::vector<std::uint8_t>> bytes = folder.readVersion(name.fileName, number);
    if (!bytes.ok()) {
        complain(err, args.positional[0])
            << "version " << number << " cannot be read: "
            << (bytes.error == DosError::FileNotFound ? "there is no such version"
                                                      : dosErrorText(bytes.error))
            << "\n";
        return TOOL_REFUSED;
    }
    // A version that does not decode is refused here, before the lock and the write, so it cannot
    // take the place of a readable class file.
    if (const ClassFileResult decoded = decodeClassFile(bytes.value);
        decoded.error != ClassFileError::None) {
        complain(err, args.positional[0])
            << "version " << number << " is " << classFileErrorText(decoded.error, bytes.value)
            << "; nothing was written\n";
        return TOOL_REFUSED;
    }
    const std::optional<LockAttempt> lock = lockForWriting(folder, name, args.positional[0], err);
    if (!lock) return TOOL_REFUSED;
    DosError versionError = DosError::None;
    // The stored bytes are written as they were read and not encoded anew, so the restored file
    // matches the version exactly. The two error results are handled as in importCommand.
    if (const DosError error = folder.writeClass(name.fileName, asText(bytes.value), versionError);
        error != DosError::None) {
        complain(err, args.positional[0]) << "cannot be written: " << dosErrorText(error) << "\n";
        return TOOL_REFUSED;
    }
    if (versionError != DosError::None)
        complain(err, args.positional[0])
            << "the class it replaced could not be kept: " << dosErrorText(versionError) << "\n";
    out << "restored " << name.className << " from version " << number << "\n";
    return TOOL_OK;
}

// ---- report -------------------------------------------------------------------------------

// Collects what a report sends, the printer's control sequences included.
class JobBytes : public ReportOutput {
  public:
    // Text and control sequences go into one string in the order they arrive, because
    // renderPrintJob reads them back as a single stream. Returning true tells the report to go on;
    // nothing here can refuse.
    bool text(std::string_view bytes) override {
        job_ += bytes;
        return true;
    }
    bool control(std::string_view bytes) override {
        job_ += bytes;
        return true;
    }
    bool groupDone() override { return true; }
    // Open to reportCommand, which puts the printer's initialising codes in before the report
    // starts and reads the whole job afterwards.
    std::string job_;
};

// The printed pages as plain UTF-8 text: each line's runs in their columns, a form feed
// between pages.
std::string pagesAsText(const std::vector<PrintedPage>& pages, PaperSize paper,
                        const PrinterControlSet& codes) {
    // Places each run by its horizontal position: ends remembers where the text on a line stops so
    // far, and the distance to the next run is turned into blanks.
    std::string out;
    // A new line counts as ending at the left margin, so the margin itself does not appear as
    // leading blanks, while an indent beyond it does.
    const double left = pageGeometryOf(paper, codes).left;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) out += "\f";
        std::vector<std::string> lines;
        std::vector<double> ends;
        for (const PrintedRun& run : pages[p].runs) {
            const auto line = static_cast<std::size_t>(run.line);
            if (lines.size() <= line) {
                lines.resize(line + 1);
                ends.resize(line + 1, left);
            }
            // A difference of up to half a character is taken as rounding and adds no blank. The
            // test for a positive advance also guards the division below.
            if (run.advance > 0 && run.x > ends[line] + run.advance / 2) {
                // Adding 0.5 before the cut rounds to the nearest whole blank. With an advance of
                // 10, a line ending at 72 and a run at 102, (102 - 72) / 10 + 0.5 is 3.5, which
                // gives 3 blanks.
                const auto gap = static_cast<std::size_t>((run.x - ends[line]) / run.advance + 0.5);
                lines[line].append(gap, ' ');
            }
            for (char32_t c : run.text) appendUtf8(lines[line], c);
            // Reckoned from the run's own position and not from the blanks added, so rounding does
            // not build up along a line.
            ends[line] = run.x + run.advance * static_cast<double>(run.text.size());
        }
        for (const std::string& line : lines) out += trimTrailingBlanks(line) + "\n";
    }
    return out;
}

int reportCommand(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.positional.size() != 1) throw UsageError("report needs one class file");
    if (!args.has("--report")) throw UsageError("report needs --report N");
    const ClassFileName name = classFileArgument(args.positional[0]);
    // Any number of the report menu is let through here so that the test below can refuse the
    // others by name instead of as a bad number.
    const int number = wholeArgument(args.get("--report"), "--report", 1, REPORT_MENU_COUNT - 1);
    const auto item = static_cast<ReportItem>(number);
    if (item != ReportItem::Gradebook1 && item != ReportItem::Gradebook2)
        throw UsageError("report " + std::to_string(number) + " (" +
                         reportName(reportMenuItem(item).text) +
                         ") is not available in svnx-tool; reports 1 and 2 are");
    const std::string paperName = args.get("--paper", "letter");
    if (paperName != "letter" && paperName != "a4") throw UsageError("--paper is letter or a4");
    const PaperSize paper = paperName == "a4" ? A4_PAPER : LETTER_PAPER;
    const std::string target = args.get("-o", "-");
    std::string upperTarget = dospath::upper(target);
    // The ending picks the renderer without regard to case. "-" has no ending, so the standard
    // output gets the text form.
    const bool pdf = upperTarget.ends_with(".PDF");
    if (target != "-" && !pdf && !upperTarget.ends_with(".TXT"))
        throw UsageError(target + ": the output is FILE.pdf, FILE.txt or - (the standard output)");

    ReportJob job;
    job.reportNumber = item;
    job.reportName = reportName(reportMenuItem(item).text);
    const auto [first, last] = testRange(args);
    job.firstTest = first;
    job.useStudentNumber = args.has("--student-number");
    job.dateText = args.has("--date") ? args.get("--date") : todayText();
    // Applies to a date given by the user and to today's alike; todayText gives at most 12
    // characters.
    if (job.dateText.size() > DATE_TEXT_WIDTH)
        throw UsageError("--date holds at most " + std::to_string(DATE_TEXT_WIDTH) + " characters");
    job.copies =
        args.has("--copies") ? wholeArgument(args.get("--copies"), "--copies", 1, MAX_COPIES) : 1;

    ToolFolder folder(name.folder);
    LoadedClass loaded = loadClass(folder, name.fileName);
    if (!loaded.record) {
        complain(err, args.positional[0]) << loaded.error << "\n";
        return TOOL_REFUSED;
    }
    ClassRecord& record = *loaded.record;
    // The decoder sees the file's bytes and not its name, so the class name is filled in from the
    // command line.
    record.className = name.className;
    // Without --tests the range ends at MAX_TESTS, so it is cut to the tests the class has: in a
    // class of 12 tests, 1 to MAX_TESTS becomes 1 to 12.
    job.lastTest = std::min<int>(last, record.testCount);
    const ReportData data{record.onlineCount, record.testCount, false};
    // Asked before any layout, so that a class without the data the report needs gets a reason
    // instead of an empty document.
    if (const std::optional<ReportRefusal> refusal = reportRefusal(item, data)) {
        complain(err, args.positional[0])
            << std::string(UNAVAILABLE_LINE) << ": " << refusalReason(*refusal) << "\n";
        return TOOL_REFUSED;
    }
    const SetupRecord setup = loadSetup(args, folder, err);
    // Must come after the setup is loaded, which it works from, and before the report is laid out
    // from the record.
    recalculateAll(record, setup);  // as the Edit screens do when the class opens

    JobBytes job_bytes;
    job_bytes.job_ = setup.printerCodes.initialise;  // what the print channel sends first
    if (printGradebookReport(record, setup, job, job_bytes) != ReportEnd::Finished) {
        complain(err, args.positional[0]) << "the report could not be laid out\n";
        return TOOL_REFUSED;
    }
    const std::vector<PrintedPage> pages =
        renderPrintJob(job_bytes.job_, setup.printerCodes, paper);
    // renderPrintJob interprets the job with the same printer codes the report was printed with;
    // another set would leave control sequences unrecognised. From here the PDF and the text form
    // are drawn from the same pages.
    if (pdf) {
        const std::optional<std::string> document = pagesAsPdf(pages, paper);
        if (!document) {
            complain(err, target) << "the PDF could not be drawn\n";
            return TOOL_REFUSED;
        }
        return writeOutput(target, *document, out, err) ? TOOL_OK : TOOL_REFUSED;
    }
    return writeOutput(target, pagesAsText(pages, paper, setup.printerCodes), out, err)
               ? TOOL_OK
               : TOOL_REFUSED;
}

}  // namespace

// Returns the process's exit status. Requests for help or the version are answered first, then the
// command is looked up, and its options are parsed last.
int runTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        printUsage(err);
        return TOOL_USAGE;
    }
    // Accepted when it stands alone. Restore has an option of the same name, which is not affected
    // because it follows the command.
    if (args[0] == "--version" && args.size() == 1) {
        out << PROGRAM << " (SVN Plus) " SVNX_VERSION "\n";
        return TOOL_OK;
    }
    // "help export" describes that command; with no name, or one that is not in the table, the
    // general usage is shown, and the status is TOOL_OK in each case.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        if (args.size() > 1)
            if (const Command* command = findCommand(args[1])) {
                printHelp(out, *command);
                return TOOL_OK;
            }
        printUsage(out);
        return TOOL_OK;
    }
    const Command* command = findCommand(args[0]);
    if (!command) {
        complain(err, "") << "unknown command " << args[0] << "\n";
        printUsage(err);
        return TOOL_USAGE;
    }
    // A view of the caller's strings without the command's name; nothing is copied until
    // parseArguments stores them.
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    // Looked for before parsing, so help is given even when the other arguments are wrong or
    // missing, and wherever the option stands.
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end() ||
        std::find(rest.begin(), rest.end(), "-h") != rest.end()) {
        printHelp(out, *command);
        return TOOL_OK;
    }
    // Covers parsing and the command itself, since the commands throw UsageError for arguments
    // they can judge only later, such as a folder that does not exist.
    try {
        const std::string_view name = command->name;
        if (name == "list") return listCommand(parseArguments(rest, {}, {}), out, err);
        if (name == "check") return checkCommand(parseArguments(rest, {}, {}), out, err);
        if (name == "export")
            return exportCommand(parseArguments(rest, {"--format", "--tests", "--setup", "-o"}, {}),
                                 out, err);
        if (name == "import")
            return importCommand(
                parseArguments(rest, {"--setup", "--school", "--phone", "--course"},
                               {"--dry-run", "--replace"}),
                out, err);
        if (name == "versions") return versionsCommand(parseArguments(rest, {}, {}), out, err);
        if (name == "restore")
            return restoreCommand(parseArguments(rest, {"--version"}, {}), out, err);
        // Reached by report alone, because findCommand has already refused unknown names and the
        // others have returned above.
        return reportCommand(
            parseArguments(
                rest, {"--report", "--tests", "--date", "--copies", "--paper", "--setup", "-o"},
                {"--student-number"}),
            out, err);
    } catch (const UsageError& e) {
        complain(err, "") << e.message() << "\n";
        err << "usage: " << PROGRAM << " " << command->synopsis << "\n";
        return TOOL_USAGE;
    }
}

}  // namespace svnx
