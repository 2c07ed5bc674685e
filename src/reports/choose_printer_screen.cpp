// "Choose a Printer".
#include "reports/choose_printer_screen.h"

#include <algorithm>

#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "logic/text/text_helpers.h"
#include "services/print_channel.h"
#include "services/print_sinks.h"
#include "toolkit/boxes.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int LIST_TOP = 8, LIST_BOTTOM = 38, LIST_LEFT = 7, LIST_WIDTH = 20;
// Rows run down from the list's last row, 38: the port line falls on 45, the test question on 47
// and the turn-on prompt on 49.
constexpr int PORT_ROW = LIST_BOTTOM + 7;
constexpr int TEST_ROW = PORT_ROW + 2;
constexpr int TURN_ON_ROW = TEST_ROW + 2;
constexpr int TEXT_COL = 5;
constexpr int NAME_ROW = 5, NAME_COL = 46;
constexpr std::size_t SHOWN_NAME = 22;
constexpr std::string_view PORT_TEXT = "Print at parallel port LPT  (if uncertain, select port 1).";
// "Print at parallel port LPT" is 26 characters, so the digit lands at column 31, on the first of
// the two blanks after it.
constexpr int PORT_DIGIT_COL = TEXT_COL + 26;
constexpr std::string_view TEST_QUESTION = "Do you want to test this printer?";

void drawScreen(ProgramContext& ctx) {
    clearWorkArea(ctx);
    drawTitle(ctx, "Choose a Printer", Role::LightMagenta);
    setColour(ctx, Role::White, Role::Blue);
    locate(ctx, 3, 3);
    printBullet(ctx);
    print(ctx, "Use the  arrow keys/PgUp/PgDn, and  Enter to  choose a new printer, or");
    printAt(ctx, 4, TEXT_COL,
            "press Esc to exit. If your printer isn't listed, try one of the Epsons");
    printAt(ctx, 5, TEXT_COL, "or Alternate settings.  Current printer:");
}

// Padding to 22 columns lets a short name wipe out the end of a longer one shown before.
void showCurrentName(ProgramContext& ctx) {
    putText(ctx, NAME_ROW, NAME_COL, padRight(ctx.setup.printerName, SHOWN_NAME),
            colourAttr(ctx, Role::Yellow, Role::Blue));
}

// Blanks columns 2 to 79 and leaves the outermost columns as they are.
void clearRow(ProgramContext& ctx, int row) {
    putText(ctx, row, 2, std::string(78, ' '), colourAttr(ctx, Role::White, Role::Blue));
}

// Each step function returns the step to run next, so Esc can go back one step and Leave ends the
// loop in choosePrinter.
enum class Step { List, Port, Test, Leave };

Step listStep(ProgramContext& ctx) {
    const std::vector<std::string> names = printerListNames(ctx.print.alternates);
    setListItems(ctx, names);
    // The saved name can be missing from the list in use; the first name then stands in, which
    // needs a list that is not empty.
    if (std::find(names.begin(), names.end(), ctx.setup.printerName) == names.end()) {
        ctx.setup.printerName = names.front();  // the control codes stay as they were
        showCurrentName(ctx);
    }
    PickerOptions o;
    o.top = LIST_TOP;
    o.left = LIST_LEFT;
    o.bottom = LIST_BOTTOM;
    o.width = LIST_WIDTH;
    const PickerResult picked = pickFromList(ctx, static_cast<int>(names.size()), o);
    // The list stays in view behind the later steps and their message boxes.
    setBoxShowing(ctx, false);
    if (picked.cancelled) return Step::Leave;
    // picked.item counts from 1, so item 1 is names[0]. The table takes the number unshifted, with
    // the same alternates setting that built the list, so that name and codes belong to one
    // printer.
    ctx.setup.printerName = names[static_cast<std::size_t>(picked.item - 1)];
    applyPrinterTable(ctx.setup.printerCodes, picked.item, ctx.print.alternates);
    ctx.setup.setupChanged = true;
    showCurrentName(ctx);
    return Step::Port;
}

Step portStep(ProgramContext& ctx) {
    const std::uint8_t text = colourAttr(ctx, Role::White, Role::Blue);
    const std::uint8_t digit = colourAttr(ctx, Role::Yellow, Role::Blue);
    locate(ctx, PORT_ROW, 3);
    setColour(ctx, Role::White, Role::Blue);
    printBullet(ctx);
    putText(ctx, PORT_ROW, TEXT_COL, PORT_TEXT, text);
    // A saved port outside 1 to 4 starts at the nearest end. A saved 0 shows as 1, and Enter then
    // stores 1 as a change.
    int port = std::clamp(ctx.setup.lptPort, 1, 4);
    for (;;) {
        putText(ctx, PORT_ROW, PORT_DIGIT_COL, std::to_string(port), digit);
        const Key key = readKey(ctx, false);
        click(ctx);
        // The port chosen so far is a local value and is dropped; the printer picked in the list
        // stays in the setup.
        if (key.ascii == ascii::Esc) {
            clearRow(ctx, PORT_ROW);
            return Step::List;
        }
        if (key.ascii == ascii::Enter) break;
        // Both directions wrap round: Left from 1 gives 4, and Right or Tab from 4 gives 1.
        if (key.ascii == 0 && key.scan == scan::Left) port = port == 1 ? 4 : port - 1;
        if ((key.ascii == 0 && key.scan == scan::Right) || key.ascii == ascii::Tab)
            port = port == 4 ? 1 : port + 1;
    }
    if (port != ctx.setup.lptPort) {
        ctx.setup.lptPort = port;
        ctx.setup.setupChanged = true;
    }
    return Step::Test;
}

Step testStep(ProgramContext& ctx) {
    for (;;) {
        // A failed test comes round to here with both lines still on screen, so both are wiped
        // before the question is asked again.
        clearRow(ctx, TEST_ROW);
        clearRow(ctx, TURN_ON_ROW);
        locate(ctx, TEST_ROW, 3);
        setColour(ctx, Role::White, Role::Blue);
        printBullet(ctx);
        print(ctx, TEST_QUESTION);
        print(ctx, " ");
        bool yes = false;
        const std::uint8_t ending = askYesNo(ctx, yes, Role::Blue, Role::Red);
        if (ending == ascii::Esc) {
            clearRow(ctx, TEST_ROW);
            return Step::Port;
        }
        if (!yes) return Step::Leave;
        putText(ctx, TURN_ON_ROW, TEXT_COL, "Turn printer on and press any key.",
                colourAttr(ctx, Role::White, Role::Blue));
        if (waitKey(ctx).ascii == ascii::Esc) {
            clearRow(ctx, TEST_ROW);
            clearRow(ctx, TURN_ON_ROW);
            return Step::Port;
        }
        printTestPage(ctx);
        if (ctx.print.printMode != PrintMode::Failed) return Step::Leave;
        // Failed is put back to Report before asking again, so that a failed test does not outlast
        // this step.
        ctx.print.printMode = PrintMode::Report;
    }
}

}  // namespace

void printTestPage(ProgramContext& ctx) {
    const std::string port = "LPT" + std::to_string(ctx.setup.lptPort);
    ctx.print.margin = std::string(7, ' ');
    std::unique_ptr<PrintStream> stream = openPrintSink(ctx, port, true);
    bool ok = stream != nullptr;
    if (ok) {
        const std::string page = printerTestPage(ctx.setup.printerName, ctx.setup.printerCodes);
        ok = stream->write({reinterpret_cast<const std::uint8_t*>(page.data()), page.size()}) ==
             PrintError::None;
        // close() stands first so that it runs even after a failed write; with ok on the left, &&
        // would skip it.
        ok = stream->close() == PrintError::None && ok;
    }
    if (ok) return;
    errorBox(ctx, {"PRINTER NOT READY AT " + port});
    ctx.print.printMode = PrintMode::Failed;
}

void choosePrinter(ProgramContext& ctx) {
    drawScreen(ctx);
    showCurrentName(ctx);
    Step step = Step::List;
    while (step != Step::Leave) {
        switch (step) {
            case Step::List:
                step = listStep(ctx);
                break;
            case Step::Port:
                step = portStep(ctx);
                break;
            case Step::Test:
                step = testStep(ctx);
                break;
            case Step::Leave:
                break;
        }
    }
    closeBox(ctx);
}

}  // namespace svnx
