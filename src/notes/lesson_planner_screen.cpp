/*
 * Loops over the class's numbered plan files: reads them into a list, lets the teacher pick an
 * entry, then opens, begins or deletes a plan and reads the list again. The files themselves are
 * the record of which plans exist, so nothing is carried over from one turn to the next. Opening
 * and beginning a plan meet in editPlan, which gives the text editor a save callback that reaches
 * the disk through savePlan. File work runs as attempts under retryFileWork, and each attempt
 * calls enterData first because the files are named without a path.
 */
#include "notes/lesson_planner_screen.h"

#include <optional>

#include "logic/notes/lesson_plans.h"
#include "logic/notes/notes_file.h"
#include "logic/text/text_helpers.h"
#include "notes/notes_store.h"
#include "notes/text_editor_screen.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "toolkit/boxes.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// The rows hang together: with LIST_TOP at 9 the delete question lands on row 8, the entry field
// on row 6 and its label on row 5.
constexpr int LIST_TOP = 9, LIST_BOTTOM = 46, LIST_LEFT = 7, LIST_WIDTH = 68;
constexpr int QUESTION_ROW = LIST_TOP - 1;  // the window's top border
constexpr int FIELD_ROW = LIST_TOP - 3, LABEL_ROW = LIST_TOP - 4;
// Appears only in savePlan's failure messages; the writing itself goes through the object that
// replace() returns.
constexpr std::string_view TEMPORARY_NAME = "^LESSON^.$$$";
constexpr int PLAN_PAGES = LESSON_PLAN_CAPACITY / NOTES_PAGE_LINES;

Files& filesOf(ProgramContext& ctx) {
    return *ctx.platform.files;
}

// A failed open and a failed read both come back as nullopt, so a caller has one message for
// either.
std::optional<std::vector<std::uint8_t>> readFile(ProgramContext& ctx, const std::string& name) {
    auto opened = filesOf(ctx).open(name, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return std::nullopt;
    auto bytes = readWholeFile(*opened.value);
    if (!bytes.ok()) return std::nullopt;
    return std::move(bytes.value);
}

// Stops before the first CR or LF, or after PLAN_FIRST_LINE_READ characters: "Unit 1\r\nGoals"
// gives "Unit 1", and an empty file gives an empty string.
std::string firstLineOf(const std::vector<std::uint8_t>& bytes) {
    std::string line;
    for (std::uint8_t b : bytes) {
        if (b == '\r' || b == '\n' || line.size() >= PLAN_FIRST_LINE_READ) break;
        line.push_back(static_cast<char>(b));
    }
    return line;
}

// The list of the class's plans, and the course list file written from it.
std::optional<PlanList> readPlanList(ProgramContext& ctx) {
    const std::string className = ctx.classRecord.className;
    PlanList list;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            // A search that fails is not reported: the list is then built from no plans at all.
            const auto found = filesOf(ctx).find(className + ".???", 0);
            // Declared inside the attempt, so that a retry starts from an empty vector instead of
            // adding the same plans twice.
            std::vector<PlanFile> plans;
            if (found.ok()) {
                for (const DirEntry& e : found.value) {
                    // The pattern matches on the class name alone; files whose names yield no plan
                    // number are skipped before they are opened.
                    const std::optional<int> number = planNumberOf(e.name);
                    if (!number) continue;
                    const auto bytes = readFile(ctx, e.name);
                    if (!bytes) return FileAttempt::failed("Cannot read " + e.name);
                    plans.push_back({*number, firstLineOf(*bytes)});
                }
            }
            list = buildPlanList(className, std::move(plans));
            // In the other cases the course list file on the disk is left as it was.
            if (list.entries.size() > 1 && !list.full()) {
                const std::string text =
                    planFileText(courseListLines(ctx.classRecord.courseDescription, list));
                // Number 0 belongs to the course list file. In the picker the same 0 means
                // beginning a plan, so that file is not opened or deleted as a plan.
                const std::string listFile = planFileName(className, 0);
                if (replaceFile(filesOf(ctx), listFile,
                                {reinterpret_cast<const std::uint8_t*>(text.data()),
                                 text.size()}) != DosError::None)
                    return FileAttempt::failed("Cannot write " + listFile);
            }
            return FileAttempt::done();
        }))
        return std::nullopt;
    return list;
}

// Writes the plan through its temporary file; the old plan goes only once that is complete.
bool savePlan(ProgramContext& ctx, const std::string& fileName, const TextEditorState& state) {
    // Lines after lastLine are not written. The text is built before the attempts, so each retry
    // writes the same bytes.
    const std::string text =
        planFileText(std::span(state.lines).first(static_cast<std::size_t>(state.lastLine)));
    const std::string temporary(TEMPORARY_NAME);
    return retryFileWork(ctx, [&] {
        if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
        // A retry runs this again and so writes the text from its first byte into a new
        // replacement.
        auto created = filesOf(ctx).replace(fileName);
        if (!created.ok()) return FileAttempt::failed("Cannot create temporary file " + temporary);
        const DosError written =
            created.value->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        if (written == DosError::DiskFull) return FileAttempt::failed("DISK FULL");
        if (written != DosError::None)
            return FileAttempt::failed("Cannot open temporary file " + temporary);
        if (created.value->commit() != DosError::None)
            return FileAttempt::failed("Cannot delete original file: " + fileName);
        return FileAttempt::done();
    });
}

// Before a plan that was cut to the editor's limits on opening is saved.
bool confirmCut(ProgramContext& ctx, const std::string& fileName) {
    return confirmGoAhead(
        ctx, Role::Yellow, Role::Red,
        {fileName + " had lines longer than 66 characters or more than 464 lines.",
         "Saving keeps only the text the editor shows.",
         "Press Enter to go ahead, or Esc to cancel."});
}

void editPlan(ProgramContext& ctx, const std::string& fileName, TextEditorState& state, bool cut) {
    EditorDocument doc;
    doc.title = "Lesson Plan: " + fileName;
    doc.pages = PLAN_PAGES;
    // The callback holds cut and fileName by reference, which works because editText is called
    // below, before this function returns.
    doc.save = [&](TextEditorState& text) {
        if (cut && !confirmCut(ctx, fileName)) return false;
        if (!savePlan(ctx, fileName, text)) return false;
        // Cleared only after a successful save: a declined or failed save asks about the cut text
        // again, later saves do not.
        cut = false;
        return true;
    };
    editText(ctx, doc, state);
}

void openPlan(ProgramContext& ctx, int number) {
    const std::string fileName = planFileName(ctx.classRecord.className, number);
    std::vector<std::uint8_t> bytes;
    if (!retryFileWork(ctx, [&] {
            if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
            auto read = readFile(ctx, fileName);
            if (!read) return FileAttempt::failed("Cannot read " + fileName);
            bytes = std::move(*read);
            return FileAttempt::done();
        }))
        return;
    PlanText text = readPlanText(bytes);
    if (text.lines.empty()) {
        errorBox(ctx, {fileName + " is an empty file."});
        return;
    }
    // text.lines is moved away here; of text only the cut flag is used afterwards.
    TextEditorState state =
        openEditor(EditorKind::LessonPlan, std::move(text.lines), LESSON_PLAN_CAPACITY);
    editPlan(ctx, fileName, state, text.cut);
}

// A question in the window's top border, "╡ text ╞".
void borderQuestion(ProgramContext& ctx, int row, const std::string& text) {
    // The border sign and a blank take two columns, so text written from LIST_LEFT + 2 has its
    // first character at LIST_LEFT + 4. Callers place the cursor by that.
    const std::string line = "\xB5 " + text + " \xC6";
    putText(ctx, row, LIST_LEFT + 2, line, colourAttr(ctx, Role::BrightWhite, Role::Red));
}

// Both questions need a yes; Esc or a no to either ends it at once and nothing is deleted.
bool askTwice(ProgramContext& ctx, const std::string& fileName) {
    const std::string questions[] = {"DELETE " + fileName + "?", "Are you sure?"};
    for (const std::string& q : questions) {
        const std::string text = q + std::string(10, ' ');
        borderQuestion(ctx, QUESTION_ROW, text);
        // The answer goes into the ten blanks, directly after the question: "Are you sure?" has 13
        // characters and starts in column 11, so the cursor goes to column 24.
        locate(ctx, QUESTION_ROW, LIST_LEFT + 4 + static_cast<int>(q.size()));
        bool yes = false;
        if (askYesNo(ctx, yes, Role::Red, Role::Blue) == ascii::Esc || !yes) return false;
    }
    return true;
}

void deletePlan(ProgramContext& ctx, int number) {
    const std::string fileName = planFileName(ctx.classRecord.className, number);
    if (!askTwice(ctx, fileName)) return;
    // The result is not needed: whether the file went or the teacher gave up, runLessonPlanner
    // reads the list from the disk again.
    retryFileWork(ctx, [&] {
        if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
        if (filesOf(ctx).remove(fileName) != DosError::None)
            return FileAttempt::failed("Cannot delete " + fileName);
        return FileAttempt::done();
    });
}

void clearPrompts(ProgramContext& ctx) {
    clearWindow(ctx, LABEL_ROW, 2, FIELD_ROW + 1, 79, 0, Role::Blue);
}

// The number and description of a new plan, then the editor on its template.
void beginPlan(ProgramContext& ctx, const PlanList& list) {
    const std::uint8_t fieldAttr = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    const std::string next = planNumberText(list.nextNumber);
    // The outer loop asks for the number and the inner one for the description. Each refused
    // number comes back here, while giving up on the disk or finishing the editor leaves the
    // function.
    for (;;) {
        clearPrompts(ctx);
        borderQuestion(ctx, LABEL_ROW,
                       "Enter a number between 001 and " + planNumberText(MAX_LESSON_PLANS) +
                           " -- " + next + " is next available");
        // Set afresh on each turn, so a refused number is replaced by the suggestion again; a full
        // list gets an empty field.
        std::string answer = list.full() ? std::string() : next;
        locate(ctx, FIELD_ROW, LIST_LEFT + 4);
        const FieldResult typed = editField(ctx, 3, fieldAttr, answer);
        showCursor(ctx, false);
        answer = trimText(answer);
        // Esc leaves only when the field came back empty; with text still in it the question is
        // asked anew.
        if (typed.endKey.ascii == ascii::Esc) {
            if (answer.empty()) return;
            continue;
        }
        const std::optional<int> number = planNumberAnswer(answer);
        if (!number) {
            beep(ctx, false);
            continue;
        }
        const std::string fileName = planFileName(ctx.classRecord.className, *number);
        bool exists = false;
        if (!retryFileWork(ctx, [&] {
                if (!enterData(ctx)) return FileAttempt::failed("Cannot access " + dataPath(ctx));
                // The disk is asked and not the list, so a file that appeared after the list was
                // read also counts as existing.
                exists = filesOf(ctx).attributes(fileName).ok();
                return FileAttempt::done();
            }))
            return;
        if (exists) {
            errorBox(ctx, {fileName + " already exists."});
            continue;
        }
        for (;;) {
            clearPrompts(ctx);
            borderQuestion(ctx, LABEL_ROW, "Now enter a lesson description");
            std::string description;
            locate(ctx, FIELD_ROW, LIST_LEFT + 4);
            const FieldResult d =
                editField(ctx, static_cast<int>(PLAN_DESCRIPTION_WIDTH), fieldAttr, description);
            showCursor(ctx, false);
            description = trimTrailingBlanks(description);
            if (d.endKey.ascii == ascii::Esc) {
                if (description.empty()) break;  // back to the number
                continue;
            }
            // Ending the field with a key other than Enter also asks again, and what was typed is
            // lost because description is created anew each turn.
            if (d.endKey.ascii != ascii::Enter) continue;
            const std::string teacher =
                teacherNameBlank(ctx.setup.teacherName) ? std::string() : ctx.setup.teacherName;
            TextEditorState state =
                openEditor(EditorKind::LessonPlan,
                           newPlanLines(fileName, description, teacher, ctx.toolkit.today[2]),
                           LESSON_PLAN_CAPACITY);
            placeCursor(state, NEW_PLAN_START_LINE,
                        static_cast<int>(state.text(NEW_PLAN_START_LINE).size()));
            state.changed = true;  // nothing is on the disk until it is saved
            clearPrompts(ctx);
            // The text comes from the template and not from a shortened file, so saving needs no
            // warning about a cut.
            editPlan(ctx, fileName, state, false);
            return;
        }
    }
}

}  // namespace

void runLessonPlanner(ProgramContext& ctx) {
    todayTexts(ctx);
    clearWorkArea(ctx);
    drawTitle(ctx, "Lesson Planner: " + ctx.classRecord.className, Role::Yellow);
    for (;;) {
        const std::optional<PlanList> list = readPlanList(ctx);
        if (!list) return;
        std::vector<std::string> items = list->entries;
        setListItems(ctx, items);
        PickerOptions options;
        options.top = LIST_TOP;
        options.bottom = LIST_BOTTOM;
        options.left = LIST_LEFT;
        options.width = LIST_WIDTH;
        options.title = "Pick/Begin Lesson Plan";
        clearPrompts(ctx);
        const PickerResult picked = pickFromList(ctx, static_cast<int>(items.size()), options);
        if (picked.cancelled) {
            // After a choice the window is not closed here: the delete question is written into
            // its top border, and the work area is cleared once the choice has been carried out.
            closeBox(ctx);
            return;
        }
        // The picker counts items from 1 and the vector from 0, so item 1 reads numbers[0]. The
        // entries and numbers of the list must therefore stay in the same order.
        const int number = list->numbers[static_cast<std::size_t>(picked.item - 1)];
        // Space on a plan deletes it. On the entry with number 0 this test fails and the next one
        // begins a plan, as for the other accepting keys.
        if (ctx.toolkit.lastKey == ' ' && number != 0) {
            deletePlan(ctx, number);
        } else if (number == 0) {
            beginPlan(ctx, *list);
        } else {
            openPlan(ctx, number);
        }
        clearWorkArea(ctx);
        drawTitle(ctx, "Lesson Planner: " + ctx.classRecord.className, Role::Yellow);
    }
}

}  // namespace svnx
