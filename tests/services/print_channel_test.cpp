/*
 * Drives the print channel end to end through a scripted program: each test starts a small program
 * body, types and presses keys as a user would, and then compares the screen, the files on drive C
 * or the bytes that a port received. Jobs pass through a prompt for the file name or a "Ready To
 * Print" box, then the open channel, the sent text and the closing step that ends the job. The
 * tests cover raw text, screen images and PDF output, and also giving up, aborting and failing.
 * The print state in the program context (destination and mode) carries over from one job to the
 * next, so several tests check how a job leaves it. Key presses must follow the boxes in order,
 * because each press answers whatever the program is waiting for at that moment.
 */
#include "services/print_channel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "logic/reports/print_output.h"
#include "logic/reports/printer_table.h"
#include "platform/host/drive_files.h"
#include "platform/host/host_printers.h"
#include "services/print_pdf.h"
#include "services/text_page_printer.h"
#include "support/counting_files.h"
#include "support/pdf_layout.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using namespace std::chrono_literals;

struct PrintTest : ::testing::Test {
    ProgramRunner run;
    // Binary mode keeps the CR LF pairs and control codes as written. A file that does not exist
    // reads as an empty string, so comparing with "" does not prove that the file is there.
    std::string file(const std::string& name) {
        std::ifstream in(run.platform().driveFolder('C') / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The cast is unchecked: it holds only while the platform still has its DriveFiles. A test
    // that swaps in another implementation, as the page-at-a-time test does with CountingFiles,
    // must not use this helper.
    DriveFiles& files() { return static_cast<DriveFiles&>(*run.platform().files); }
    bool onScreen(std::string_view text) {
        return run.screenText().find(text) != std::string::npos;
    }
    // A framed screen, then Alt-F's screen print, repeated while the test keeps typing.
    void startScreenPrint() {
        run.start([](ProgramContext& ctx) {
            clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
            drawScreenFrame(ctx, 3, Role::White);
            printAt(ctx, 10, 5, "Marks");
            // The first print prompt appears without any key. Each later one needs a key to get
            // past waitKey, which is why the tests press 'x' before a second screen print.
            for (;;) {
                printScreenToFile(ctx);
                waitKey(ctx);
            }
        });
    }
};

// Works on whole strings, so a box character of several UTF-8 bytes repeats intact. A count of
// zero or less gives an empty string.
std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The framed screen as printed, with the clock area as border.
std::string framedImage(bool high) {
    // The high set is the double-line box characters of the PC's code page, one byte each; the low
    // set replaces them with plain ASCII.
    const std::string h = high ? "\xCD" : "-", v = high ? "\xBA" : "|";
    std::string text = (high ? "\xC9" : ".");
    // 78 characters between two corners make the 80 columns of the screen.
    for (int i = 0; i < 78; ++i) text += h;
    // The std::string is needed here: the conditional alone yields a character pointer, and two of
    // those cannot be joined with +.
    text += std::string(high ? "\xBB" : ".") + "\r\n";
    for (int row = 2; row <= 49; ++row) {
        std::string middle(78, ' ');
        // The program prints at row 10, column 5. Column 1 is the border and middle begins at
        // column 2, so column 5 is index 3. Replacing five characters with five keeps the row 78
        // wide.
        if (row == 10) middle.replace(3, 5, "Marks");
        text += v + middle + v + "\r\n";
    }
    text += high ? "\xC8" : "`";
    for (int i = 0; i < 78; ++i) text += h;
    text += std::string(high ? "\xBC" : "'") + "\r\n";
    return text;
}

TEST_F(PrintTest, ScreenPrintHighThenLowCollectInOneFile) {
    startScreenPrint();
    EXPECT_TRUE(onScreen("[Print Screen To A File]")) << run.screenText();
    EXPECT_FALSE(onScreen("re-direct")) << "screen prints do not offer the printer again";
    // Typed in lower case on purpose: the box and the file name both come out as SHOT.TXT.
    run.type("shot.txt");
    run.press(ENTER);
    EXPECT_TRUE(onScreen("This screen will print to SHOT.TXT")) << run.screenText();
    EXPECT_TRUE(onScreen("(TAB toggles high-ASCII box characters, now HIGH)"));
    // The first Enter accepted the name; this one answers the Ready box and prints.
    run.press(ENTER);
    EXPECT_EQ(file("SHOT.TXT"), framedImage(true));
    EXPECT_FALSE(onScreen("Ready To Print")) << "the screen behind is unchanged";
    EXPECT_EQ(trimmed(run.text(10, 1, 20)), "\xBA   Marks");

    run.press(ch('x'));  // the next screen print
    run.type("SHOT.TXT");
    run.press(ENTER);
    // The choice starts at HIGH again for the new print, so one TAB gives LOW.
    run.press(TAB);
    EXPECT_TRUE(onScreen("now LOW )")) << run.screenText();
    run.press(ENTER);
    // The second image is added after the first, although the two use different character sets.
    EXPECT_EQ(file("SHOT.TXT"), framedImage(true) + framedImage(false));
    EXPECT_EQ(run.ctx().print.destination, "") << "a finished screen print clears it";
}

TEST_F(PrintTest, RefusedNamesCancelAndFailures) {
    // Affects writes to FULL.TXT, so that file can be opened and fails only once the image is
    // written.
    files().injectFailure(FileOp::Write, "FULL.TXT", DosError::DiskFull);
    startScreenPrint();
    for (const char* refused : {"CON", "SCRN:", "X.SVD", "A*B", "A B"}) {
        // Clearing the sounds for each name makes the count below exactly one bell per refusal.
        run.platform().clearSounds();
        run.type(refused);
        run.press(ENTER);
        EXPECT_EQ(run.platform().bells(), 1) << refused;
        EXPECT_TRUE(onScreen("[Print Screen To A File]")) << refused;
    }
    // Esc with text starts the field again; Esc on the empty field gives up.
    run.type("ABC");
    run.press(ESC);
    EXPECT_TRUE(onScreen("[Print Screen To A File]"));
    run.press(ESC);
    EXPECT_FALSE(onScreen("To A File"));
    // Giving up must put the mode back to Report, or the next job would start in the mode of the
    // abandoned screen print.
    EXPECT_EQ(run.ctx().print.printMode, PrintMode::Report);

    run.press(ch('x'));
    run.type("FULL.TXT");
    run.press(ENTER);
    // The second Enter starts the print, and the injected disk-full error shows up here.
    run.press(ENTER);
    EXPECT_TRUE(onScreen("ERROR PRINTING TO FULL.TXT")) << run.screenText();
    run.press(ENTER);
    EXPECT_EQ(run.ctx().print.destination, "");
    EXPECT_EQ(run.ctx().print.printMode, PrintMode::Report);

    // A file that may not be written cannot be opened: the Ready box comes back.
    { std::ofstream(run.platform().driveFolder('C') / "RO.TXT") << "kept"; }
    std::filesystem::permissions(run.platform().driveFolder('C') / "RO.TXT",
                                 std::filesystem::perms::owner_read);
    run.press(ch('x'));
    run.type("RO.TXT");
    run.press(ENTER);
    run.press(ENTER);
    // The superuser can write to a read-only file, so the refusal can be expected only for other
    // users.
    if (::geteuid() != 0) {
        EXPECT_TRUE(onScreen("CANNOT PRINT TO: RO.TXT")) << run.screenText();
        // Enter leaves the error message and returns to the Ready box, where Esc then gives up the
        // job.
        run.press(ENTER);
        EXPECT_TRUE(onScreen("Ready To Print")) << run.screenText();
        run.press(ESC);
        EXPECT_FALSE(onScreen("Ready To Print"));
        EXPECT_EQ(file("RO.TXT"), "kept");
    }
}

// A report-mode job: "To A File" (or the printer port), "Ready To Print", the text pages.
void printDocument(ProgramContext& ctx, const std::vector<std::string>& lines, bool askFile,
                   const std::string& destination = "LPT1") {
    clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
    printAt(ctx, 10, 5, "The editor");
    // Fills in the printer codes that the tests expect at the start of the output, so it has to
    // come before the channel is opened.
    applyPrinterTable(ctx.setup.printerCodes, 1, {});
    ctx.print.destination = destination;
    if (askFile) askPrintFile(ctx, PrintMode::Report);
    // Giving up at the file prompt is reported through the mode, not a return value; without this
    // check the Ready box would still open.
    if (ctx.print.printMode == PrintMode::Failed) return;
    // Esc from the Ready box means that no job was opened. After a normal run there is no
    // endPrintJob here, because printTextPages finishes the job itself; the printer test counts
    // one closed job.
    if (openPrintChannel(ctx, 0, 0) != ascii::Esc) printTextPages(ctx, lines, {});
}

TEST_F(PrintTest, TextPagesToThePrinterThePortAndTheScreen) {
    const std::vector<std::string> lines = {"First line", "", "Third line"};
    run.start([&](ProgramContext& ctx) {
        printDocument(ctx, lines, false);
        waitKey(ctx);
        printDocument(ctx, lines, true);
        waitKey(ctx);
    });
    EXPECT_TRUE(onScreen("Turn printer on, with print head at perforation.")) << run.screenText();
    run.press(ENTER);
    const std::string epsonInit = "\x1b@\x1bP";
    // The page header is right-aligned in 66 columns after a margin of 7: "Page 1 of 1" has 11
    // characters, so 66 - 11 + 7 = 62 spaces come before it. An empty line is sent as a bare CR LF
    // without the margin, and the form feed follows the last line.
    EXPECT_EQ(run.platform().printed("LPT1"),
              epsonInit + std::string(66 - 11 + 7, ' ') + "Page 1 of 1\r\n\r\n" +
                  "       First line\r\n\r\n       Third line\r\n\f");
    EXPECT_EQ(run.platform().closedPrintJobs("LPT1"), 1);

    run.platform().clearSounds();
    run.press(ch('x'));
    EXPECT_TRUE(onScreen("To re-direct output to a printer again, just type LPT1 or LPT2"));
    // A report may go to the screen under the name CON, which the box then shows as SCRN:. A
    // screen print refuses the same name.
    run.type("CON");
    run.press(ENTER);
    EXPECT_TRUE(onScreen("This report will print to SCRN:")) << run.screenText();
    run.press(ENTER);
    // The output on the program's own screen, waiting for a key; no printer codes show.
    EXPECT_EQ(trimmed(run.row(1)), std::string(62, ' ') + "Page 1 of 1");
    EXPECT_EQ(trimmed(run.row(2)), "");
    EXPECT_EQ(trimmed(run.row(3)), "       First line");
    EXPECT_EQ(trimmed(run.row(4)), "");
    EXPECT_EQ(trimmed(run.row(5)), "       Third line");
    run.press(ch('x'));
    EXPECT_FALSE(onScreen("First line")) << "the screen under the job comes back";
    const std::vector<Tone> falling = {{1500, 4}, {1000, 4}, {500, 4}};
    const std::vector<Tone> tones = run.platform().tones();
    // Guards the end() - 3 below, which would be invalid with fewer than three tones. Only the
    // last three are compared, so earlier sounds do not matter.
    ASSERT_GE(tones.size(), 3u);
    EXPECT_EQ(std::vector<Tone>(tones.end() - 3, tones.end()), falling);
}

// A report of one line to REPORT.TXT, through endPrintJob.
void printReport(ProgramContext& ctx, int topMargin, int quality, const std::string& text) {
    ctx.print.destination = "REPORT.TXT";
    // After Esc there is no open job, so nothing may be sent or ended.
    if (openPrintChannel(ctx, topMargin, quality) == ascii::Esc) return;
    sendText(ctx, text);
    endPrintJob(ctx);
}

TEST_F(PrintTest, ReportsToOneFileCollectWithTheirMarginsAndQuality) {
    run.start([](ProgramContext& ctx) {
        applyPrinterTable(ctx.setup.printerCodes, 1, {});
        // The three calls vary margin and quality: 0 and 0 add nothing, -1 and 2 add the margin
        // lines and the quality code, 2 and 0 add the margin lines only. The third job shows that
        // the quality of the second does not carry over.
        printReport(ctx, 0, 0, "first\r\n");
        printReport(ctx, -1, 2, "second\r\n");
        printReport(ctx, 2, 0, "third\r\n");
        waitKey(ctx);
    });
    // No waitKey separates the jobs, so each Enter prints one report and brings up the box of the
    // next.
    for (int job = 0; job < 3; ++job) {
        EXPECT_TRUE(onScreen("This report will print to REPORT.TXT")) << run.screenText();
        run.press(ENTER);
    }
    const std::string init = "\x1b@\x1bP", nlq = "\x1bx1", top = "\r\n\r\n\r\n";
    // Within a job the order is initialise codes, top margin, quality code, text. Margins of -1
    // and 2 both come out as three line ends here.
    EXPECT_EQ(file("REPORT.TXT"),
              init + "first\r\n" + init + top + nlq + "second\r\n" + init + top + "third\r\n");
    // A job to a file ends with rising tones, the reverse of those after output to the screen.
    const std::vector<Tone> rising = {{500, 4}, {1000, 4}, {1500, 4}};
    const std::vector<Tone> tones = run.platform().tones();
    ASSERT_GE(tones.size(), 3u);
    EXPECT_EQ(std::vector<Tone>(tones.end() - 3, tones.end()), rising);
    EXPECT_FALSE(onScreen("Printing...")) << "the job's box is gone";
}

// A job sent in small fragments reaches the file a page at a time (at each form feed), in
// pieces of 64 KB when a page is longer, and with what follows the last form feed at the end.
TEST(PrintChannel, AFileGetsAJobAPageAtATime) {
    // 38 characters plus CR LF make 40 bytes, which is also the size of the fragments sent below.
    const std::string line = std::string(38, 'x') + "\r\n";
    auto pages = [&](int count, int lines, std::string_view tail) {
        std::string job;
        for (int p = 0; p < count; ++p) job += repeated(line, lines) + "\f";
        return job + std::string(tail);
    };
    const struct {
        const char* name;
        std::string job;
        int writes;
    } cases[] = {
        {"three pages", pages(3, 60, ""), 3},
        {"text after the last page", pages(2, 60, "end\r\n"), 3},
        {"a page of 160000 bytes", pages(1, 4000, ""), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRunner run;
        auto counting = std::make_unique<CountingFiles>(std::move(run.platform().files));
        // The reference is taken before the pointer is moved. It stays valid because only
        // ownership changes hands, not the object, and the wrapper in turn owns the files it
        // replaced.
        CountingFiles& files = *counting;
        run.platform().files = std::move(counting);
        std::string init;
        run.start([&](ProgramContext& ctx) {
            // Taken from the setup in use instead of written out, since this test applies no
            // printer table.
            init = ctx.setup.printerCodes.initialise;
            ctx.print.destination = "REPORT.TXT";
            if (openPrintChannel(ctx, 0, 0) == ascii::Esc) return;
            // Fragments do not line up with pages: a page of 60 lines is 2400 bytes plus a form
            // feed, so fragment 61 holds that form feed and the first 39 bytes of the next page.
            // The last fragment may be shorter, as substr stops at the end.
            for (std::size_t at = 0; at < c.job.size(); at += line.size())
                if (!sendText(ctx, std::string_view(c.job).substr(at, line.size()))) break;
            endPrintJob(ctx);
            waitKey(ctx);
        });
        // Reset once the program waits at the Ready box, so that only the writes caused by the job
        // are counted.
        files.resetCounts();
        run.press(ENTER);
        EXPECT_EQ(files.counts().writes, c.writes);
        std::ifstream in(run.platform().driveFolder('C') / "REPORT.TXT", std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        EXPECT_EQ(written.str(), init + c.job);
    }
}

TEST_F(PrintTest, DeviceNamesMayEndInAColon) {
    run.start([&](ProgramContext& ctx) {
        printDocument(ctx, {"Only line"}, false, "LPT1:");
        waitKey(ctx);
    });
    EXPECT_TRUE(onScreen("This report will print to LPT1:")) << run.screenText();
    run.press(ENTER);
    // The colon shows in the box, but the bytes arrive at the port named LPT1.
    EXPECT_TRUE(run.platform().printed("LPT1").ends_with("       Only line\r\n\f"));
}

// Names that merely begin with a device name are files: two jobs sent to one collect in it.
// "SCRN:X" is a file too, never the screen; a colon cannot stand in a name on the drives, so it
// cannot be opened.
TEST_F(PrintTest, NamesBeginningWithADeviceNameAreFiles) {
    const struct {
        std::string destination;
        bool opens;
    } cases[] = {{"LPT1X", true}, {"PRNOTES", true}, {"LPT12", true},
                 {"SCRNX", true}, {"CONSOLE", true}, {"SCRN:X", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        // A runner for each name keeps the files and port output of one case out of the next.
        ProgramRunner r;
        r.start([&](ProgramContext& ctx) {
            applyPrinterTable(ctx.setup.printerCodes, 1, {});
            // Declaring the element as std::string turns each literal into a string, so that + can
            // add the line end.
            for (const std::string text : {"first", "second"}) {
                ctx.print.destination = c.destination;
                // Goes on instead of returning, so a name that cannot be opened still brings up
                // the second job's box, which the loop below expects.
                if (openPrintChannel(ctx, 0, 0) == ascii::Esc) continue;
                sendText(ctx, text + "\r\n");
                endPrintJob(ctx);
            }
            waitKey(ctx);
        });
        for (int job = 0; job < 2; ++job) {
            ASSERT_NE(r.screenText().find("This report will print to " + c.destination),
                      std::string::npos)
                << r.screenText();
            r.press(ENTER);
            if (!c.opens) {
                EXPECT_NE(r.screenText().find("CANNOT PRINT TO: " + c.destination),
                          std::string::npos)
                    << r.screenText();
                // Enter closes the message and Esc leaves the Ready box that comes back, which
                // lets the program reach its next job.
                r.press(ENTER);
                r.press(ESC);
            }
        }
        EXPECT_TRUE(r.platform().printed("LPT1").empty());
        std::ifstream in(r.platform().driveFolder('C') / c.destination, std::ios::binary);
        std::stringstream collected;
        collected << in.rdbuf();
        const std::string init = "\x1b@\x1bP";
        // For SCRN:X there is no file to read, so the collected text is empty.
        EXPECT_EQ(collected.str(), c.opens ? init + "first\r\n" + init + "second\r\n" : "");
    }
}

TEST_F(PrintTest, AKeyStopsTextPagesAfterTheCurrentLine) {
    const std::vector<std::string> lines(200, "text");
    run.start([&](ProgramContext& ctx) {
        // Switched on before the job, because 'q' arrives together with Enter and has to be kept
        // until the printing code looks for it.
        setTypeAhead(ctx, true);
        printDocument(ctx, lines, false);
        waitKey(ctx);
    });
    run.pressTogether({ENTER, ch('q')});  // the second key arrives while it prints
    const std::string printed = run.platform().printed("LPT1");
    EXPECT_TRUE(printed.ends_with("       text\r\n")) << "no form feed after an abort";
    // One line makes 94 bytes: 4 of initialise codes, 77 for the header and the blank line after
    // it, and 13 for the margin, "text" and CR LF. All 200 lines would take 2600 bytes for the
    // text alone.
    EXPECT_LT(printed.size(), 200u) << "stopped after the first line";
    EXPECT_FALSE(onScreen("ERROR")) << run.screenText();
}

// A report aborted while it goes to a print command that takes its time (it reads its input,
// then works on for 30 seconds), as raw bytes or as a PDF: the menu is back after a short
// grace, not when the command is done, with no error, and the command's process group is gone.
TEST(PrintChannel, AbortingAJobToASlowCommandDoesNotWaitForIt) {
    for (const std::string prefix : {"|", "pdf|"}) {
        SCOPED_TRACE(prefix);
        ProgramRunner run;
        const std::filesystem::path pid = run.platform().driveFolder('C') / "pid";
        run.start([&](ProgramContext& ctx) {
            HostPrinterOptions options;
            // The shell writes its own process id, which is later used as the number of the
            // process group. cat reads all the input, so the sleep is what would hold up anyone
            // waiting for the command. The quotes keep a path with spaces in one piece.
            options.ports["LPT1"] =
                prefix + "echo $$ > '" + pid.string() + "'; cat > /dev/null; sleep 30";
            ctx.platform.printers = std::make_unique<HostPrinters>(options);
            setTypeAhead(ctx, true);
            printDocument(ctx, std::vector<std::string>(200, "text"), false);
            waitKey(ctx);
        });
        const auto started = std::chrono::steady_clock::now();
        run.pressTogether({ENTER, ch('q')});  // the second key aborts the job
        // The limit leaves room for a slow machine yet stays far below the 30 seconds of the
        // sleep, so waiting for the command would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
        const std::string screen = run.screenText();
        EXPECT_EQ(screen.find("ERROR"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Printing..."), std::string::npos) << screen;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        bool gone = false;
        while (!gone && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(pid);
            int group = 0;
            // Signal 0 sends nothing and only asks whether the group exists; the negative number
            // addresses the whole group. ESRCH means that no process is left, while another error
            // would not prove it. Until the id can be read, the loop keeps polling.
            gone = (in >> group) && ::kill(-group, 0) != 0 && errno == ESRCH;
            if (!gone) std::this_thread::sleep_for(10ms);
        }
        EXPECT_TRUE(gone) << "the command's process group has ended";
    }
}

TEST_F(PrintTest, APrinterThatFailsEndsTheJobWithItsMessage) {
    VirtualOptions options;
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::StopsAfter, 30}}};
    // The port's behaviour is given when a runner is built, so this test makes its own and leaves
    // the fixture's unstarted.
    ProgramRunner failing(options);
    failing.start([](ProgramContext& ctx) {
        printDocument(ctx, std::vector<std::string>(100, "text"), false);
        waitKey(ctx);
    });
    failing.press(ENTER);
    EXPECT_NE(failing.screenText().find("ERROR PRINTING TO: LPT1"), std::string::npos)
        << failing.screenText();
    failing.press(ENTER);
    // A job that failed is still closed, and exactly once.
    EXPECT_EQ(failing.platform().closedPrintJobs("LPT1"), 1);
    EXPECT_EQ(failing.ctx().print.printMode, PrintMode::Report);
}

TEST_F(PrintTest, APdfPortGetsEachJobLaidOutAsADocument) {
    VirtualOptions options;
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::Takes, 0, PrintForm::Pdf}}};
    ProgramRunner pdf(options);
    pdf.start([](ProgramContext& ctx) {
        // The space after \xBB also ends the hex escape, which would otherwise take in any hex
        // digits that followed.
        printDocument(ctx, {"First line", "", "\xC9\xCD\xBB Third line"}, false);
        waitKey(ctx);
    });
    pdf.press(ENTER);
    const std::string printed = pdf.platform().printed("LPT1");
    // An assertion, not an expectation, so that the layout is not read from bytes that are no PDF.
    ASSERT_TRUE(printed.starts_with("%PDF-")) << printed.substr(0, 40);
    const std::vector<PdfPageLayout> pages = pdfLayout(printed);
    ASSERT_EQ(pages.size(), 1u);
    // The lines are compared without indentation or blank lines, so the margin and the empty
    // second line do not appear. The box bytes must come back as the matching Unicode characters.
    EXPECT_EQ(pageLines(pages[0]),
              (std::vector<std::string>{"Page 1 of 1", "First line", "╔═╗ Third line"}));
    EXPECT_FALSE(pdf.screenText().find("ERROR") != std::string::npos) << pdf.screenText();
}

TEST_F(PrintTest, AJobThatBecameAFileOfItsOwnSaysWhereItWent) {
    const std::string made = "/home/teacher/.svnx/C/PRINTS/2026-12-13_09-30-00.pdf";
    const std::string deep = "/home/teacher/" + std::string(70, 'd') + "/2026-12-13_09-30-00.pdf";
    // A report closes its job first, to fail on a destination that fails only then, and
    // ends it after.
    struct Case {
        std::string path;
        bool closedFirst;
    };
    for (const auto& [path, closedFirst] :
         {Case{made, false}, Case{deep, false}, Case{made, true}}) {
        SCOPED_TRACE(closedFirst ? "closed first" : "ended");
        VirtualOptions options;
        options.printers = {
            {"LPT1", {VirtualPrinterPort::Behaviour::Takes, 0, PrintForm::Pdf, path}}};
        ProgramRunner pdf(options);
        // The init capture gives the lambda its own copy of the flag, which is a structured
        // binding in the loop.
        pdf.start([closedFirst = closedFirst](ProgramContext& ctx) {
            applyPrinterTable(ctx.setup.printerCodes, 1, {});
            ctx.print.destination = "LPT1";
            if (openPrintChannel(ctx, 0, 0) == ascii::Esc) return;
            sendText(ctx, "only\r\n\f");
            // A failed close has already ended matters for this job, so endPrintJob is skipped;
            // after a good close it still has to run to show where the file went.
            if (closedFirst && !closePrintStream(ctx)) return;
            endPrintJob(ctx);
        });
        // Read before the key press, because that one press runs the job, the timed box and the
        // end of the program.
        const std::uint32_t before = pdf.platform().state().ticks;
        pdf.press(ENTER);  // "This report will print to LPT1"; the job then ends the program
        ASSERT_TRUE(pdf.ended());
        // The display as last shown, while the box waited; then the box has gone again.
        const ScreenGrid shownGrid = pdf.platform().shownScreen();
        std::string display;
        for (const Cell& c : shownGrid.cells) display.push_back(static_cast<char>(c.ch));
        // A path of up to 72 characters is shown whole, as the first one with 52 is. The deep one
        // has 14 + 70 + 1 + 23 = 108, so its last 69 characters follow three dots, 72 again, and
        // the file name stays visible.
        const std::string shown = path.size() <= 72 ? path : "..." + path.substr(path.size() - 69);
        EXPECT_NE(display.find("Printed. The new file is:"), std::string::npos);
        EXPECT_NE(display.find(shown), std::string::npos) << shown;
        // At the PC timer's 18.2 ticks a second, four seconds are 72.8 ticks, rounded up to 73.
        EXPECT_GE(pdf.platform().state().ticks - before, 73u) << "shown for four seconds";
        EXPECT_FALSE(pdf.find("Printed. The new file is:")) << pdf.screenText();
    }
}

TEST_F(PrintTest, APdfFileCollectsEveryJobSentToIt) {
    run.start([](ProgramContext& ctx) {
        applyPrinterTable(ctx.setup.printerCodes, 1, {});
        for (const std::string text : {"first", "second"}) {
            ctx.print.destination = "MARKS.PDF";
            if (openPrintChannel(ctx, 0, 0) == ascii::Esc) return;
            sendText(ctx, text + "\r\n\f");
            endPrintJob(ctx);
        }
        ctx.print.destination = "OTHER.PDF";
        // Nothing is sent in this job: the test is about whether the channel opens at all.
        if (openPrintChannel(ctx, 0, 0) != ascii::Esc) endPrintJob(ctx);
        waitKey(ctx);
    });
    for (int job = 0; job < 2; ++job) {
        EXPECT_TRUE(onScreen("This report will print to MARKS.PDF")) << run.screenText();
        run.press(ENTER);
        const std::vector<PdfPageLayout> pages = pdfLayout(file("MARKS.PDF"));
        // The PDF is complete after each job, not only after the last: one page after the first,
        // two after the second.
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(job + 1));
        EXPECT_EQ(pageLines(pages[static_cast<std::size_t>(job)]),
                  std::vector<std::string>{job == 0 ? "first" : "second"});
    }
    const std::string init = "\x1b@\x1bP";
    // The raw bytes of both jobs, printer codes included, are kept in a companion file beside the
    // PDF.
    EXPECT_EQ(file("MARKS.PD$"), init + "first\r\n\f" + init + "second\r\n\f");

    // A PDF that did not collect jobs here is never replaced.
    std::ofstream(run.platform().driveFolder('C') / "OTHER.PDF") << "%PDF-1.4 mine";
    EXPECT_TRUE(onScreen("This report will print to OTHER.PDF")) << run.screenText();
    run.press(ENTER);
    EXPECT_TRUE(onScreen("CANNOT PRINT TO: OTHER.PDF")) << run.screenText();
    // The first Esc leaves the message, the second the Ready box.
    run.press(ESC);
    run.press(ESC);
    EXPECT_EQ(file("OTHER.PDF"), "%PDF-1.4 mine");
}

// A screen image ends without a form feed; in a collecting PDF the next job still starts on a
// sheet of its own: two screen prints are two pages of 50 lines each.
TEST_F(PrintTest, ScreenPrintsCollectedInAPdfEachStartAPage) {
    startScreenPrint();
    for (int job = 1; job <= 2; ++job) {
        // The first prompt is already up when the program starts; only the second needs a key.
        if (job > 1) run.press(ch('x'));
        run.type("SHOTS.PDF");
        run.press(ENTER);
        EXPECT_TRUE(onScreen("This screen will print to SHOTS.PDF")) << run.screenText();
        run.press(ENTER);
    }
    std::vector<std::string> image = {"╔" + repeated("═", 78) + "╗"};
    // A run of spaces comes back as a single one in these lines, so an empty row of 78 blanks
    // reads as two borders with one space between. With the top and bottom edges, the 48 rows make
    // 50 lines.
    for (int row = 2; row <= 49; ++row) image.push_back(row == 10 ? "║ Marks ║" : "║ ║");
    image.push_back("╚" + repeated("═", 78) + "╝");
    const std::vector<PdfPageLayout> pages = pdfLayout(file("SHOTS.PDF"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pageLines(pages[0]), image);
    EXPECT_EQ(pageLines(pages[1]), image);
}

TEST_F(PrintTest, APdfPortThatFailsEndsTheJobWithItsMessage) {
    VirtualOptions options;
    // Here the port reports its failure at the end of the job, and the user must see the same
    // message as for one that stops partway.
    options.printers = {{"LPT1", {VirtualPrinterPort::Behaviour::FailsAtEnd, 0, PrintForm::Pdf}}};
    ProgramRunner failing(options);
    failing.start([](ProgramContext& ctx) {
        printDocument(ctx, {"text"}, false);
        waitKey(ctx);
    });
    failing.press(ENTER);
    EXPECT_NE(failing.screenText().find("ERROR PRINTING TO: LPT1"), std::string::npos)
        << failing.screenText();
}

}  // namespace
}  // namespace svnx
