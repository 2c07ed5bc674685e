/*
 * Drives the printer choice and the list picker beneath it with key presses, then reads the text
 * screen, the shared program context, the printed bytes and the saved setup. The first tests go
 * through the menus as a user would, while the later ones start a short program of their own so
 * that they can prepare alternates or picker options first. The choice moves from the list to the
 * port and on to the test page, and Esc goes back one step at a time.
 */
#include "reports/choose_printer_screen.h"

#include "services/print_channel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "support/program_runner.h"
#include "toolkit/list_picker.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;

constexpr Key PGDN{0, 81};

// Binary mode keeps the CR LF pairs that the checks look for. If the file cannot be opened the
// result is empty, so a search in it fails cleanly.
std::string setupFile(ProgramRunner& run) {
    std::ifstream in(run.platform().driveFolder('C') / "SVNX" / "SET_UPM.SVC", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Main Menu, Change Setup, item 1.
void openChoosePrinter(ProgramRunner& run) {
    run.startProgram();
    run.press(ch('5'));
    run.press(ch('1'));
    // A failed ASSERT here ends only this helper; the calling test carries on, which is why the
    // screen is printed.
    ASSERT_NE(run.row(1).find("Choose a Printer"), std::string::npos) << run.screenText();
}

TEST(ChoosePrinter, ChooseAPrinterAndAPortThenPrintTheTestPage) {
    VirtualOptions options;
    // Only LPT2 has a printer, so the test page can arrive only if the chosen port is really used.
    options.printers = {{"LPT2", {}}};
    ProgramRunner run(options);
    openChoosePrinter(run);
    EXPECT_EQ(trimmed(run.text(3, 3, 77)),
              "\x10 Use the  arrow keys/PgUp/PgDn, and  Enter to  choose a new printer, or");
    EXPECT_EQ(trimmed(run.text(5, 5, 70)), "or Alternate settings.  Current printer: Epson FX-85");
    // The list starts in row 8, so 30 printers end in row 8 + 30 - 1 = 37. Row 38 stays blank, and
    // the border in row 39 has no "More" mark.
    EXPECT_EQ(trimmed(run.text(8, 8, 18)), "Epson FX-85");
    EXPECT_EQ(trimmed(run.text(37, 8, 18)), "Alternate 2");
    EXPECT_EQ(trimmed(run.text(38, 8, 18)), "") << "30 printers in 31 rows";
    EXPECT_EQ(run.text(39, 13, 8), "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD");

    // Two steps down from item 1 reach item 3, the same number that applyPrinterTable is given
    // below.
    run.press(DOWN);
    run.press(DOWN);
    run.press(ENTER);
    EXPECT_EQ(trimmed(run.text(5, 46, 22)), "Panasonic KX-P1090");
    EXPECT_EQ(trimmed(run.text(45, 5, 60)),
              "Print at parallel port LPT1 (if uncertain, select port 1).");
    run.press(LEFT);  // 1 wraps to 4
    EXPECT_EQ(run.text(45, 31, 1), "4");
    run.press(TAB);  // 4 wraps to 1
    run.press(RIGHT);
    EXPECT_EQ(run.text(45, 31, 1), "2");
    run.press(ENTER);
    EXPECT_NE(run.row(47).find("Do you want to test this printer?"), std::string::npos);
    run.press(ch('Y'));
    EXPECT_NE(run.row(49).find("Turn printer on and press any key."), std::string::npos);
    run.press(ch(' '));
    // The expected page is made from table entry 3 without alternates, so it follows the table if
    // its codes change.
    PrinterControlSet codes;
    applyPrinterTable(codes, 3, {});
    EXPECT_EQ(run.platform().printed("LPT2"), printerTestPage("Panasonic KX-P1090", codes));
    ASSERT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();

    run.press(ch('9'));  // back to the Main Menu: the setup is saved
    const std::string saved = setupFile(run);
    EXPECT_NE(saved.find("\r\n2Panasonic KX-P1090\r\n\x1b@\x1bP\x01\r\n"), std::string::npos);
}

TEST(ChoosePrinter, APrinterThatIsNotReadyAsksAgain) {
    VirtualOptions options;
    // With no printer attached, port 1 has nothing to answer and the test page must fail.
    options.printers = {};
    ProgramRunner run(options);
    openChoosePrinter(run);
    run.press(ENTER);  // Epson FX-85
    run.press(ENTER);  // port 1
    run.press(ch('Y'));
    run.press(ENTER);
    EXPECT_NE(run.screenText().find("PRINTER NOT READY AT LPT1"), std::string::npos)
        << run.screenText();
    run.press(ENTER);
    EXPECT_NE(run.row(47).find("Do you want to test this printer?"), std::string::npos)
        << run.screenText();
    // The print mode is shared through the context, so a failed test page must leave it at Report
    // for later printing.
    EXPECT_EQ(run.ctx().print.printMode, PrintMode::Report);
    run.press(ESC);  // back to the port
    run.press(ESC);  // back to the list
    run.press(ESC);  // and out
    ASSERT_NE(run.row(1).find("Change Setup"), std::string::npos) << run.screenText();
}

TEST(ChoosePrinter, AlternatesFromTheFileAndAnUnknownCurrentPrinter) {
    ProgramRunner run;
    run.start([](ProgramContext& ctx) {
        std::string file;
        // An alternate takes 14 lines, and the first four characters of a line are a label. The
        // rest of each CODE line is its own number, so the value read shows which line it came
        // from: initialise is "2" and pica is "10".
        for (const char* name : {"Office Laser", "Old Dot"}) {
            file += std::string("NAME") + name + "\r\n";
            for (int line = 2; line <= 14; ++line) file += "CODE" + std::to_string(line) + "\r\n";
        }
        auto created = ctx.platform.files->create("ALTPRINT.SVN");
        created.value->write({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
        created.value->close();
        // Must come before choosePrinter, which would otherwise list no printers from the file
        // just written.
        loadAlternatePrinters(ctx);
        ctx.setup.printerName = "Gone Printer";
        ctx.setup.printerCodes.initialise = "kept";
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        choosePrinter(ctx);
        waitKey(ctx);
    });
    EXPECT_EQ(trimmed(run.text(5, 46, 22)), "Epson FX-85") << "an unknown name falls back";
    // The fallback only places the bar; the codes in the setup stay until a printer is chosen.
    EXPECT_EQ(run.ctx().setup.printerCodes.initialise, "kept");
    // The alternates make the list longer than its 31 rows, so End scrolls it: the last item
    // stands in row 38 and the top border shows "More".
    run.press(END);
    EXPECT_EQ(trimmed(run.text(38, 8, 18)), "Old Dot");
    EXPECT_EQ(trimmed(run.text(37, 8, 18)), "Office Laser");
    EXPECT_EQ(run.text(7, 13, 8), "\x18 More \x18");
    run.press(UP);
    // One Enter is enough for the checks below: the name and codes are in the setup before the
    // port is settled.
    run.press(ENTER);
    EXPECT_EQ(run.ctx().setup.printerName, "Office Laser");
    EXPECT_EQ(run.ctx().setup.printerCodes.initialise, "2");
    EXPECT_EQ(run.ctx().setup.printerCodes.pica, "10");
}

TEST(ListPickerScreen, BarFlashAltDAndEsc) {
    struct Case {
        std::string what;
        int width;
        std::vector<Key> keys;
        // Stays 0 when the picker is cancelled; items count from 1.
        int item;
        bool cancelled;
        // Tells how the picker ended: 32 after Alt-D, 0 after Enter or Esc.
        std::int16_t lastKey;
    };
    const std::vector<Case> cases = {
        {"Enter on item 3", 20, {DOWN, RIGHT, ENTER}, 3, false, 0},
        {"Esc", 20, {DOWN, ESC}, 0, true, 0},
        {"Alt-D in a narrow picker does nothing", 20, {DOWN, alt('D'), ENTER}, 2, false, 0},
        {"Alt-D on the first item does nothing", 68, {alt('D'), UP, ENTER}, 1, false, 0},
        {"Alt-D ends a wide picker", 68, {PGDN, alt('D')}, 60, false, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRunner run;
        PickerResult result;
        run.start([&](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            std::vector<std::string> items;
            for (int i = 1; i <= 60; ++i) items.push_back("Item " + std::to_string(i));
            setListItems(ctx, items);
            PickerOptions o;
            o.top = 4;
            o.left = 7;
            o.bottom = 47;
            o.width = c.width;
            o.title = "Pick";
            // Rows 4 to 47 show 44 of the 60 items, so "More" appears below. The title stands in
            // row 3 and the mark in row 48, just outside the rows given.
            result = pickFromList(ctx, 60, o);
            waitKey(ctx);
        });
        if (c.width == 68) {
            EXPECT_EQ(run.text(3, 9, 6), "[Pick]");
        }
        // The mark is 8 characters wide and centred: width 20 puts it at column 7 + 10 - 4 = 13,
        // width 68 at 37.
        EXPECT_EQ(run.text(48, 7 + c.width / 2 - 4, 8), "\x19 More \x19");
        for (Key k : c.keys) run.press(k);
        EXPECT_EQ(result.item, c.item);
        EXPECT_EQ(result.cancelled, c.cancelled);
        EXPECT_EQ(run.ctx().toolkit.lastKey, c.lastKey);
    }
}

}  // namespace
}  // namespace svnx
