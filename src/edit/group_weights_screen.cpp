/*
 * Gives a group of tests a new total weight and spreads it over the tests in the group.
 * adjustGroupWeights runs the dialogue on the Student screen: a group is chosen, enterNewWeight
 * asks for the weight and checks it, and starting over leads back to the choice. The rules sit in
 * the group weight logic, which answers with steps and verdicts that the code here turns into
 * drawing and boxes. The class record changes only in applyGroupWeights, after the last
 * confirmation, so leaving earlier keeps the old weights.
 */
#include "edit/group_weights_screen.h"

#include <string>
#include <vector>

#include "edit/edit_painter.h"
#include "edit/edit_session.h"
#include "logic/edit/group_weights.h"
#include "logic/marks/marks_calculator.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/cell_editor.h"
#include "toolkit/key_map.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int SAVED_PAGE = 4;
// Follows from the label in selectGroup: its 39 characters start in column 5, after the bullet,
// and end in column 43. A longer label needs a higher column here.
constexpr int SUM_COL = 44;
constexpr int PROMPT_COL = 5;
constexpr int FIELD_WIDTH = 4;
// Falls in the gap between the two parts of the bar, which cover offsets 0 to 27 and 34 to 36, so
// moving the bar does not recolour a mark.
constexpr int MARK_OFFSET = 33;
constexpr char MARK = 17;  // left-pointing triangle
constexpr std::string_view TITLE = "Group Weight Adjustment";

constexpr KeyBinding<SelectKey> SELECT_KEYS[] = {
    {{0, scan::Down}, SelectKey::Down},   {{0, scan::Up}, SelectKey::Up},
    {{0, scan::Right}, SelectKey::Right}, {{0, scan::Left}, SelectKey::Left},
    {{' ', 0}, SelectKey::Space},         {{ascii::Enter, 0}, SelectKey::Enter},
    {{ascii::Esc, 0}, SelectKey::Esc},
};

// Characters are looked up by code alone, so their scan code is dropped; a key outside the table
// becomes Other instead of an error.
SelectKey selectKeyOf(Key key) {
    if (key.ascii != 0) key.scan = 0;
    return KeyMap(SELECT_KEYS).find(key).value_or(SelectKey::Other);
}

// A box that waits for one key, goes again and clicks; returns the key.
Key askBox(ProgramContext& ctx, std::string_view title, Role fg, bool withBeep,
           const std::vector<std::string>& lines) {
    clearMessage(ctx);
    setMessage(ctx, lines);
    messageBox(ctx, fg, Role::Black, BoxMode::Centred, withBeep, 0, 0, 0, 0, title);
    // Declared outside the block so that it outlives the box, which is gone before the click.
    Key key;
    {
        const BoxOnScreen box(ctx);
        key = readKey(ctx, false);
    }
    click(ctx);
    return key;
}

void bulletAt(ProgramContext& ctx, int row) {
    locate(ctx, row, 3);
    printBullet(ctx);
}

// Changes colours only and leaves the text of the line as it is, so turning the bar off needs no
// redraw of the entry.
void drawBar(ProgramContext& ctx, int test, bool on) {
    ScreenGrid& grid = drawTarget(ctx);
    const std::uint8_t attr = on ? editCursorAttr(ctx) : colourAttr(ctx, Role::White, Role::Blue);
    const int row = entryRow(test), base = entryBase(test);
    for (int col = base; col <= base + 27; ++col) grid.at(row, col).attr = attr;
    for (int col = base + 34; col <= base + 36; ++col) grid.at(row, col).attr = attr;
}

void drawMark(ProgramContext& ctx, int test, bool on) {
    putText(ctx, entryRow(test), entryBase(test) + MARK_OFFSET, on ? std::string(1, MARK) : " ",
            colourAttr(ctx, on ? Role::Yellow : Role::White, Role::Blue));
}

// Wipes the mark column in both halves from the first list row to the last, so it need not know
// which tests were marked.
void blankMarks(ProgramContext& ctx) {
    clearWindow(ctx, LIST_FIRST_ROW, LEFT_BASE + MARK_OFFSET, LIST_LAST_ROW,
                LEFT_BASE + MARK_OFFSET, 0, Role::Blue);
    clearWindow(ctx, LIST_FIRST_ROW, RIGHT_BASE + MARK_OFFSET, LIST_LAST_ROW,
                RIGHT_BASE + MARK_OFFSET, 0, Role::Blue);
}

void showTotalLine(ProgramContext& ctx, const ClassRecord& record) {
    bulletAt(ctx, 2);
    setColour(ctx, Role::LightCyan, Role::Blue);
    print(ctx, "Current total weight is: ");
    setColour(ctx, Role::White, Role::Blue);
    // The blank at the end separates the figure from the question that adjustGroupWeights prints
    // right behind it.
    print(ctx, singleText(record.totalWeight) + "% ");
}

// The selection of a group with the bar and the space bar; nothing when it starts over.
std::optional<WeightGroup> selectGroup(ProgramContext& ctx, const ClassRecord& record) {
    bulletAt(ctx, 2);
    setColour(ctx, Role::LightCyan, Role::Blue);
    print(ctx, "Total weight for this group so far is: ");
    setColour(ctx, Role::White, Role::Blue);
    print(ctx, "0%");
    bulletAt(ctx, 3);
    setColour(ctx, Role::LightCyan, Role::Blue);
    print(ctx, "Use space bar to select/deselect tests. Press Enter to end selection.");
    WeightGroup group = emptyGroup();
    drawBar(ctx, group.bar, true);
    for (;;) {
        // applySelectKey moves the bar inside group, so the old position is kept to wipe it there.
        const int before = group.bar;
        const SelectStep step = applySelectKey(group, record, selectKeyOf(readKey(ctx, false)));
        switch (step) {
            case SelectStep::Moved:
                drawBar(ctx, before, false);
                drawBar(ctx, group.bar, true);
                break;
            case SelectStep::ZeroRefused:
                askBox(ctx, "", Role::Yellow, true,
                       {"A weight of zero will remain zero even after adjustment."});
                break;
            case SelectStep::Selected:
            case SelectStep::Deselected:
                drawMark(ctx, group.bar, step == SelectStep::Selected);
                click(ctx);
                // Padding to six characters wipes what a longer sum left behind, as when "12.5%"
                // drops to "5%".
                putText(ctx, 2, SUM_COL, padRight(singleText(group.sum) + "%", 6),
                        colourAttr(ctx, Role::White, Role::Blue));
                break;
            case SelectStep::Chosen:
            case SelectStep::StartOver:
                click(ctx);
                drawBar(ctx, group.bar, false);
                // After a choice the marks stay on the screen, showing the group while its weight
                // is typed; they are wiped only when the selection starts over.
                if (step == SelectStep::Chosen) return group;
                blankMarks(ctx);
                return std::nullopt;
            case SelectStep::Ignored:
                break;
        }
    }
}

// StartOver goes back to the choice of the group, while Ended leaves the command with nothing
// changed.
enum class WeightOutcome { Done, StartOver, Ended };

// The new weight for the group, its checks and confirmations; Done once the class has it.
WeightOutcome enterNewWeight(ProgramContext& ctx, const WeightGroup& group) {
    ClassRecord& record = ctx.classRecord;
    // Without weighted mode there are no weights to scale yet, so they are worked out from the
    // maximum scores.
    const bool fromMaxima = !isWeightedMode(record);
    for (;;) {
        // Row 3 is wiped on each round because an earlier try may have left its figure and "One
        // moment" there.
        clearWindow(ctx, 3, 2, 3, 79, 0, Role::Blue);
        bulletAt(ctx, 3);
        const std::string prompt = newWeightPrompt(record, group);
        putText(ctx, 3, PROMPT_COL, prompt, colourAttr(ctx, Role::LightCyan, Role::Blue));
        CellEditorRequest request;
        request.row = 3;
        // The field starts right behind the prompt: one of 30 characters puts it in column 35, and
        // it takes columns 35 to 38.
        request.col = PROMPT_COL + static_cast<int>(prompt.size());
        request.width = FIELD_WIDTH;
        request.accepted = WEIGHT_CHARACTERS;
        const CellEditorResult edited = editCell(ctx, request);
        // A cancelled edit is passed on as no value, and judgeEntry decides what that means for
        // the dialogue.
        const std::optional<float> value =
            edited.cancelled ? std::nullopt : weightEntryValue(edited.text);
        switch (judgeEntry(record, group, value)) {
            case EntryVerdict::StartOver:
                blankMarks(ctx);
                return WeightOutcome::StartOver;
            case EntryVerdict::EndCommand:
                return WeightOutcome::Ended;
            case EntryVerdict::ErrorTone:
                beep(ctx, false);
                continue;
            case EntryVerdict::OverHundred:
                askBox(ctx, "", Role::Yellow, true,
                       {"The total weight would be greater than 100%",
                        "You must stay within bounds."});
                continue;
            case EntryVerdict::TooClose:
                askBox(ctx, "", Role::Yellow, true, accuracyLines(group));
                continue;
            // This break leaves only the switch and goes on to the scaling, whereas continue in
            // the other cases asks for the weight again. The code below reads the value, so this
            // verdict must come with one.
            case EntryVerdict::Scale:
                break;
        }
        putText(ctx, 3, request.col, padRight(singleText(*value) + "%", 6),
                colourAttr(ctx, Role::White, Role::Blue));
        putText(ctx, 3, request.col + 6, "-- One moment...",
                colourAttr(ctx, Role::LightCyan, Role::Blue));
        // Weights made from the maxima skip the caution and correction boxes, which concern the
        // scaling of existing weights.
        if (fromMaxima) {
            applyGroupWeights(record, ctx.setup, group, weightsFromMaxima(record, *value), true);
            return WeightOutcome::Done;
        }
        const ScaledWeights scaled = scaleGroup(record, group, *value);
        // Applies when scaling would turn weights into zero or the factor itself is zero. Enter
        // accepts that; another key goes back to the entry.
        if (scaled.reducedToZero > 0 || scaled.factorZero) {
            const Key key = askBox(ctx, "CAUTION!", Role::Yellow, true, cautionLines(scaled));
            if (key.ascii != ascii::Enter) continue;
        }
        if (scaled.correction != Correction::None) {
            const bool unable = scaled.correction == Correction::Unable;
            const Key key = askBox(ctx, "", unable ? Role::Yellow : Role::LightMagenta, unable,
                                   correctionLines(record, scaled));
            // When no correction is possible, even Enter leads back to the entry; otherwise Enter
            // accepts the corrected weights.
            if (unable || key.ascii != ascii::Enter) continue;
        }
        applyGroupWeights(record, ctx.setup, group, scaled, false);
        return WeightOutcome::Done;
    }
}

}  // namespace

void adjustGroupWeights(EditSession& s) {
    ProgramContext& ctx = s.context();
    ClassRecord& record = ctx.classRecord;
    if (!groupWeightsPossible(record)) {
        beep(ctx, false);
        return;
    }
    // The bar and the marks are drawn on the Student screen's list, so the command moves there
    // first. It stays there even if the warning is then left with Esc.
    if (s.navigation().screen == EditScreen::Test) s.apply(NavKey::Zoom);
    const Key warned = askBox(ctx, TITLE, Role::Yellow, false,
                              {"It is recommended that you use Prt Sc to get a hard copy",
                               "of both screens, and that you study the appropriate section",
                               "in the manual before doing any group weight adjustments.",
                               "A good understanding of the process is advised.",
                               "Press any key to continue (Esc to exit)."});
    if (warned.ascii == ascii::Esc) return;

    // Saved once the warning box is gone and before anything is wiped, so that restoring it brings
    // the lists back whole.
    saveScreen(ctx, SAVED_PAGE);
    drawCursor(ctx, s.navigation(), EditScreen::Student, false);
    // Clears the same eight columns in both halves of the list, 23 to 30 and 62 to 69, which are
    // 39 apart.
    clearWindow(ctx, LIST_FIRST_ROW, 23, LIST_LAST_ROW, 30, 0, Role::Blue);
    clearWindow(ctx, LIST_FIRST_ROW, 62, LIST_LAST_ROW, 69, 0, Role::Blue);

    bool changed = false;
    for (;;) {
        drawTitle(ctx, TITLE, Role::LightGreen);
        clearWindow(ctx, 2, 2, 3, 79, 0, Role::Blue);
        std::optional<WeightGroup> group;
        if (!isWeightedMode(record)) {
            group = allTestsGroup(record);
            showTotalLine(ctx, record);
        } else {
            showTotalLine(ctx, record);
            setColour(ctx, Role::LightCyan, Role::Blue);
            print(ctx, "-- adjust ALL weights?");
            bool all = false;
            // Esc ends the command while changed is still false, so the saved screen simply comes
            // back.
            if (askYesNo(ctx, all, Role::Blue, Role::Red) == ascii::Esc) break;
            if (all) {
                group = allTestsGroup(record);
                // Row 2 is wiped and written again to remove the question and its answer.
                clearWindow(ctx, 2, 2, 2, 79, 0, Role::Blue);
                showTotalLine(ctx, record);
            } else {
                group = selectGroup(ctx, record);
                if (!group) continue;
            }
        }
        const WeightOutcome outcome = enterNewWeight(ctx, *group);
        if (outcome == WeightOutcome::StartOver) continue;
        changed = outcome == WeightOutcome::Done;
        break;
    }
    restoreScreen(ctx, SAVED_PAGE);
    // The saved page shows the marks from before, so after a change both screens are drawn again
    // from the record.
    if (changed) s.redrawAll();
    drawCursor(ctx, s.navigation(), EditScreen::Student, true);
    // The restored page carries the clock as it stood when the page was saved.
    invalidateClock(ctx);
}

}  // namespace svnx
