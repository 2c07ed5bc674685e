// "Administrative Details", the new class name check and the school taken from the directory.
#include "classfile/administrative_details.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "classfile/data_location_service.h"
#include "classfile/location_screen_parts.h"
#include "logic/classfile/class_file_format.h"
#include "logic/classfile/data_location_rules.h"
#include "logic/text/line_edit.h"
#include "logic/text/text_helpers.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "services/recovery_copy.h"
#include "toolkit/boxes.h"
#include "toolkit/line_keys.h"
#include "toolkit/toolkit.h"
#include "toolkit/type_ahead.h"

namespace svnx {
namespace {

// A new class needs room for its file and for the temporary file of its first save.
constexpr std::uint64_t NEW_CLASS_KILOBYTES = 116;
// The values start straight after the longest labels: "School name: " and "description: " are 13
// characters, and LABEL_COL 5 + 13 = VALUE_COL 18. A longer label would be overwritten by its
// value, and the widest value, 60 characters, runs from column 18 to 77.
constexpr int HEAD_ROW = 4, VALUE_COL = 18, LABEL_COL = 5;
// The instruction may take rows 12 and 13, so the menu starts on 14; its longest form has six
// items and ends on row 19.
constexpr int INSTRUCTION_ROW = 12, MENU_ROW = 14, MENU_COL = 9;
constexpr std::array<std::string_view, 6> COMPANION_EXTENSIONS = {".STP", ".XSP", ".TTP",
                                                                  ".XTP", ".STJ", ".TTJ"};
// schoolFromDirectory reads this much of a class file, 2 * 62 + 62 = 186 bytes, and leaves the
// rest unread. It has to keep pace with what schoolFromClassFileStart needs to see.
constexpr std::size_t SCHOOL_PEEK_BYTES = 2 * 62 + 62;

enum class Field { School, Phone, ClassName, Course };

// One row of this table drives everything about a field: where drawDetails shows it, what
// menuItems calls it and what fieldInput accepts for it.
struct FieldRule {
    Field field;
    std::string_view label;  // before the value; "Course" stands a row above its label
    int row;
    std::string_view enterText, changeText;
    std::string_view example;
    // Serves both as the longest text the edit box takes and as the padded width of the value on
    // the screen.
    int width;
    bool classNameCharacters;  // otherwise any text character
};
// The order here is the order of the menu, so these fields are items 1 to 4. MenuItem keeps
// pointers into this array, which works because it lives as long as the program.
constexpr std::array<FieldRule, 4> FIELDS = {{
    {Field::School, "School name: ", 6, "Enter a school name.", "Change school name.",
     "[e.g. Lakeview Secondary School]", 50, false},
    {Field::Phone, "School tel: ", 7, "Enter a school telephone no.", "Change school telephone no.",
     "[e.g. (555) 555-0147]", 14, false},
    {Field::ClassName, "Class name: ", 8, "Enter a class name.", "Change class name.",
     "[A-Z, 0-9, (){}@#$%&-_'~ are legal characters]", 8, true},
    {Field::Course, "description: ", 10, "Enter a course description.",
     "Change course description.", "[e.g. Grade 12 Geography, Advanced level]", 60, false},
}};

// A template so that one function serves both uses: menuItems passes a const record and gets a
// read-only reference, changeField passes a writable one and assigns through it.
template <class Record>
auto& fieldValue(Record& record, Field field) {
    switch (field) {
        case Field::School:
            return record.schoolName;
        case Field::Phone:
            return record.schoolPhone;
        case Field::ClassName:
            return record.className;
        case Field::Course:
            break;
    }
    return record.courseDescription;
}

bool accepted(const FieldRule& rule, std::uint8_t c) {
    if (rule.classNameCharacters) return isClassNameCharacter(static_cast<char>(c));
    return anyCharacter(c);
}

// The edit box of a field: the example line above a field of "∙"; characters the field does
// not take are refused with the error beep. Empty when the teacher gave up (Esc, or Enter on
// an empty field).
std::string fieldInput(ProgramContext& ctx, const FieldRule& rule) {
    const BoxOnScreen box =
        dialogueBox(ctx, "", Role::Black, Role::Cyan,
                    {rule.example, std::string(static_cast<std::size_t>(rule.width), ' ')});
    // The box is as wide as its longer line, and the field is centred in that. For the class name
    // the example has 46 characters against a field of 8, so 46 counts; for the school name the
    // field's 50 beats the example's 32.
    const int longest = std::max(static_cast<int>(rule.example.size()), rule.width);
    const int row = 27, col = centredBoxLineColumn(longest, rule.width);
    const std::uint8_t attr = colourAttr(ctx, Role::Black, Role::Cyan);
    const LineEditRules rules{rule.width, LineEditing::Append,
                              [&rule](unsigned char c) { return accepted(rule, c); }};
    LineEditState field = startLineEdit(rules);
    const TypeAheadScope typed(ctx);
    showCursor(ctx, true);
    for (;;) {
        putText(ctx, row, col, lineEditShown(field, rules, static_cast<char>(0xF9)), attr);
        locate(ctx, row, col + lineEditCursor(field, rules));
        const Key key = readKey(ctx, false);
        if (key.ascii == ascii::Enter || key.ascii == ascii::Esc) {
            // Starting afresh throws away what was typed, so Esc comes out as the same empty text
            // as Enter on an empty field, and changeField needs one test for both.
            if (key.ascii == ascii::Esc) field = startLineEdit(rules);
            break;
        }
        // Extended keys are tested first and never reach applyLineKey; they get the same beep as a
        // refused character.
        if (key.extended() ||
            applyLineKey(field, rules, lineInputOf(key)) == LineEditOutcome::Refused)
            beep(ctx, false);
    }
    const std::string text = lineEditText(field, rules);
    showCursor(ctx, false);
    return trimTrailingBlanks(text);
}

void drawDetails(ProgramContext& ctx, AdminMode mode) {
    clearWorkArea(ctx);
    drawScreenFrame(ctx, 3, Role::White);
    drawTitle(ctx, "Administrative Details", Role::BrightWhite);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, HEAD_ROW, 3);
    printBullet(ctx);
    print(ctx, "Current course information:");
    const std::uint8_t label = colourAttr(ctx, Role::LightCyan, Role::Blue);
    const std::uint8_t value = colourAttr(ctx, Role::White, Role::Blue);
    putText(ctx, 9, LABEL_COL, "Course", label);
    for (const FieldRule& rule : FIELDS) {
        putText(ctx, rule.row, LABEL_COL, rule.label, label);
        putText(
            ctx, rule.row, VALUE_COL,
            padRight(fieldValue(ctx.classRecord, rule.field), static_cast<std::size_t>(rule.width)),
            value);
    }
    locate(ctx, INSTRUCTION_ROW, 3);
    printBullet(ctx);
    print(ctx, "Select one of the following.  ");
    // Shown for a new class only, because there menuItems holds back the way to the Edit screens
    // until every field is filled. The open class can always go back.
    if (mode != AdminMode::OpenClass) {
        print(ctx, "All of the above items must be completed");
        printAt(ctx, INSTRUCTION_ROW + 1, 5, "before continuing to the Edit screens.");
    }
}

enum class Item { EditField, Exit, Advance, Return };
struct MenuItem {
    Item item;
    // Points into FIELDS for EditField and is null for the other items, so it may be followed only
    // after checking the item kind.
    const FieldRule* rule = nullptr;
    std::string text;
};

// Builds the menu anew from the present state of the record. A new class with an empty field gets
// five items, the last being Exit; once all four are filled, Advance joins as the sixth. The open
// class has five, ending with Return.
std::vector<MenuItem> menuItems(const ClassRecord& record, AdminMode mode) {
    std::vector<MenuItem> items;
    bool allFilled = true;
    for (const FieldRule& rule : FIELDS) {
        const bool empty = fieldValue(record, rule.field).empty();
        allFilled = allFilled && !empty;
        items.push_back(
            {Item::EditField, &rule, std::string(empty ? rule.enterText : rule.changeText)});
    }
    if (mode == AdminMode::OpenClass) {
        items.push_back({Item::Return, nullptr, "Return to Edit screens."});
    } else {
        items.push_back({Item::Exit, nullptr, "Exit to Main Menu."});
        if (allFilled) items.push_back({Item::Advance, nullptr, "Advance to Edit screens."});
    }
    return items;
}

// Finds the item to highlight, counted from 1, by the first two letters of its text: "En" is the
// first field still empty, "Ad" and "Re" the way on or back. "Exit" and "Change" do not match.
// With only the phone missing the result is 2; with all filled, 6 for a new class and 5 for the
// open one. Rewording a menu text can break this.
int preselected(const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string_view t = items[i].text;
        if (t.starts_with("En") || t.starts_with("Ad") || t.starts_with("Re"))
            return static_cast<int>(i) + 1;
    }
    return 1;
}

// Renames the class file to the new name, then its notes files and their save journals (whose
// failures do not matter). A class never saved has no file to rename. False after the error box.
bool renameClassFiles(ProgramContext& ctx, const std::string& from, const std::string& to) {
    Files& files = *ctx.platform.files;
    // The renames below use bare file names, so the data directory has to be the current one
    // first.
    enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory);
    const std::string ext(CLASS_FILE_EXTENSION);
    // The class file goes first: if it cannot be renamed, the function stops before a companion
    // file has taken the new name, and the set stays together under the old one.
    const DosError renamed = files.rename(from + ext, to + ext, false);
    if (renamed == DosError::FileNotFound) return true;
    if (renamed != DosError::None) {
        errorBox(ctx, {"Couldn't rename " + from + " to " + to});
        setLastKey(ctx, ascii::Esc);
        return false;
    }
    for (std::string_view companion : COMPANION_EXTENSIONS)
        files.rename(from + std::string(companion), to + std::string(companion), false);
    // The recovery copy of unsaved work follows its class.
    files.rename(from + std::string(RECOVERY_EXTENSION), to + std::string(RECOVERY_EXTENSION),
                 false);
    return true;
}

// Edits one field and stores it only after every check has passed; an abandoned entry, an
// unchanged class name or a refused one leaves the record and changesMade as they were.
void changeField(ProgramContext& ctx, const FieldRule& rule, AdminMode mode) {
    ClassRecord& record = ctx.classRecord;
    std::string entered = fieldInput(ctx, rule);
    if (entered.empty()) return;
    if (rule.field == Field::ClassName) {
        // Class files carry upper-case names, as the class list shows them.
        entered = upperCase(entered);
        // Compared after the upper-casing, so typing "math" for the class MATH counts as no change
        // and no rename is tried.
        if (entered == record.className) return;
        if (!checkNewClassName(ctx, entered)) return;
        // This must come before the record is updated, since record.className is still the old
        // name that the files carry. In the other modes only the record changes.
        if (mode == AdminMode::OpenClass && !renameClassFiles(ctx, record.className, entered))
            return;
    }
    fieldValue(record, rule.field) = entered;
    record.changesMade = true;
}

}  // namespace

bool checkNewClassName(ProgramContext& ctx, std::string_view name) {
    // The current name passes without a look at the disk; otherwise the class's own saved file
    // would count as a clash.
    if (name == ctx.classRecord.className) return true;
    Files& files = *ctx.platform.files;
    // Entering the directory goes through retryFileWork, and if it still fails the name is
    // refused, because the lookup below uses a bare file name and would search the wrong place.
    const bool entered = retryFileWork(ctx, [&] {
        if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) == DosError::None)
            return FileAttempt::done();
        return FileAttempt::failed("Cannot find " + ctx.data.dataDirectory);
    });
    if (!entered) return false;
    const std::string fileName = std::string(name) + std::string(CLASS_FILE_EXTENSION);
    // Success here means that a file of this name exists, so a failed call is the good case and
    // frees the name.
    if (!files.attributes(fileName).ok()) return true;
    errorBox(ctx, {"A file with the name: " + fileName + " already exists",
                   "in this directory.  If you want to use the same",
                   "file name, first delete or rename the original file."});
    setLastKey(ctx, ascii::Esc);
    return false;
}

// Works in steps that each return quietly on failure. The record is written only at the very end,
// name and telephone together, so a failure part of the way leaves both untouched.
void schoolFromDirectory(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None) return;
    const auto found = files.find("*.SVD", 0);
    if (!found.ok()) return;
    const auto first = std::find_if(found.value.begin(), found.value.end(), [](const DirEntry& e) {
        return e.name.find('!') == std::string::npos;
    });
    if (first == found.value.end()) return;
    auto opened = files.open(first->name, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return;
    std::vector<std::uint8_t> bytes(SCHOOL_PEEK_BYTES);
    const auto got = opened.value->read(bytes);
    if (!got.ok()) return;
    // Only the bytes really read are passed on, so a file shorter than the 186-byte buffer is not
    // judged by the zeros that fill the rest.
    const auto school = schoolFromClassFileStart(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), got.value));
    if (!school) return;
    ctx.classRecord.schoolName = school->schoolName;
    ctx.classRecord.schoolPhone = school->schoolPhone;
}

// Runs the menu in a loop: each pass redraws the record and rebuilds the items, so a field just
// changed shows at once and may unlock Advance. Callers tell the outcome by lastKey: 0 to go on to
// the Edit screens, 27 to leave.
void administrativeDetails(ProgramContext& ctx, AdminMode mode) {
    ClassRecord& record = ctx.classRecord;
    // A duplicated roster keeps its counts; only a class started from scratch is set to zero. The
    // school is looked up only when its name is empty, so details already there are not
    // overwritten.
    if (mode == AdminMode::NewClass) {
        record.onlineCount = 0;
        record.testCount = 0;
        if (record.schoolName.empty()) schoolFromDirectory(ctx);
    }
    // Checked once, before the teacher types anything. The open class is exempt, as no new file is
    // started for it.
    if (mode != AdminMode::OpenClass &&
        kilobytesFree(ctx, ctx.data.dataDrive) < NEW_CLASS_KILOBYTES) {
        errorBox(ctx, {"Not enough work space to start a new file",
                       "(58K + 58K allocated for temporary file).",
                       "Exit SVN Plus to format a new data disk or",
                       "to delete some old files -- then try again."});
        setLastKey(ctx, ascii::Esc);
        return;
    }
    for (;;) {
        drawDetails(ctx, mode);
        const std::vector<MenuItem> items = menuItems(record, mode);
        std::vector<std::string> texts;
        for (const MenuItem& item : items) texts.push_back(item.text);
        setListItems(ctx, texts);
        MenuOptions o;
        // The menu mode is the item number plus one, so preselecting item 5 passes 6.
        o.mode = preselected(items) + 1;
        o.firstRow = MENU_ROW;
        o.textColumn = MENU_COL;
        const MenuResult chosen = verticalMenu(ctx, o);
        if (chosen.item == 0) {
            // No item and a key other than Esc just draws the screen again.
            if (chosen.key.ascii != ascii::Esc) continue;
            // Esc depends on the mode: for the open class it equals Return and keeps the changes,
            // for a new class it equals Exit and drops them.
            if (mode == AdminMode::OpenClass) {
                setLastKey(ctx, 0);
                return;
            }
            record.changesMade = false;
            setLastKey(ctx, ascii::Esc);
            return;
        }
        const MenuItem& item = items[static_cast<std::size_t>(chosen.item - 1)];
        switch (item.item) {
            case Item::EditField:
                changeField(ctx, *item.rule, mode);
                break;
            case Item::Exit:
                record.changesMade = false;
                setLastKey(ctx, ascii::Esc);
                return;
            case Item::Advance:
            case Item::Return:
                setLastKey(ctx, 0);
                return;
        }
    }
}

}  // namespace svnx
