// The print channel: "To A File", "Ready To Print", "Printing...", the end of a job and the
// screen image.
#include "services/print_channel.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "logic/text/text_helpers.h"
#include "services/print_sinks.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr int BOX_PAGE = 3;
// The base for the rows of the input field and of the HIGH/LOW word. The box itself is placed by
// dialogueBox, so this must agree with where that puts it.
constexpr int BOX_TOP = 23;
constexpr int FIELD_WIDTH = static_cast<int>(MAX_DESTINATION);
constexpr std::string_view FILE_EXAMPLE_LINE =
    "Enter a file name, e.g. PROGRESS.RPT, C:\\SVNX\\ANDREWS.SAV, LPT1";
constexpr std::string_view REDIRECT_LINE =
    "To re-direct output to a printer again, just type LPT1 or LPT2";
// The gap holds five blanks: one after "now", then four that drawHighLow fills with "HIGH" or "LOW
// ".
constexpr std::string_view TOGGLE_LINE = "(TAB toggles high-ASCII box characters, now     )";
constexpr std::string_view TOGGLE_GAP_BEFORE = "(TAB toggles high-ASCII box characters, now ";
constexpr std::array<int, 3> RISING_TONES = {500, 1000, 1500};
constexpr std::string_view PDF_NAME_LINE = "A name ending in .PDF makes a PDF document.";
constexpr std::string_view MADE_FILE_LINE = "Printed. The new file is:";
constexpr int MADE_FILE_TICKS = 73;  // four seconds
constexpr std::size_t SHOWN_PATH_WIDTH = 72;

// A host path as the box shows it: its end, when it is too long for the box.
std::string shownPath(const std::string& path) {
    if (path.size() <= SHOWN_PATH_WIDTH) return path;
    // A path of 100 characters keeps its last 69, from position 31 on, which with the three dots
    // makes 72.
    return "..." + path.substr(path.size() - (SHOWN_PATH_WIDTH - 3));
}
constexpr int TONE_TICKS = 4;

std::string portDestination(const ProgramContext& ctx) {
    return "LPT" + std::to_string(ctx.setup.lptPort);
}

BoxOnScreen showBox(ProgramContext& ctx, std::initializer_list<std::string_view> lines,
                    std::string_view title) {
    return dialogueBox(ctx, title, Role::Black, Role::Cyan, lines);
}

void drawHighLow(ProgramContext& ctx, int longest) {
    // Text lines lie two rows apart, beginning at BOX_TOP + 2, so the third one, TOGGLE_LINE, is
    // on row 23 + 2 + 4 = 29.
    const int row = BOX_TOP + 2 + 2 * 2;
    const int col = centredBoxLineColumn(longest, static_cast<int>(TOGGLE_LINE.size())) +
                    static_cast<int>(TOGGLE_GAP_BEFORE.size());
    const std::uint8_t inside = colourAttr(ctx, Role::Black, Role::Cyan);
    // Keeps the background in the high four bits and changes only the foreground: 0x30 with a
    // foreground of 0x0E gives 0x3E.
    const std::uint8_t highlight =
        static_cast<std::uint8_t>((inside & 0xF0) | ctx.toolkit.colours[Role::Yellow]);
    // "LOW " carries a blank so that it covers the last letter of an earlier "HIGH".
    putText(ctx, row, col, ctx.print.boxCharsHigh ? "HIGH" : "LOW ", highlight);
}

// Opens the destination; false after "CANNOT PRINT TO:" (nothing stays open).
bool openDestination(ProgramContext& ctx, bool screenImage, int topMargin, int quality) {
    PrintChannel& p = ctx.print;
    // A printer port or the screen starts afresh; a file collects the jobs sent to it, also
    // when its name begins with a device name ("LPT1X", "PRNOTES", "SCRN:X").
    const bool replace = p.destination == portDestination(ctx) ||
                         !printerPortOf(p.destination).empty() ||
                         p.destination == SCREEN_DESTINATION;
    p.stream = openPrintSink(ctx, p.destination, replace);
    // Set before anything is sent, because sendControl looks at it to hold printer codes back from
    // the screen.
    p.toScreen = p.destination == SCREEN_DESTINATION;
    bool ok = p.stream != nullptr;
    // A screen image gets neither the box nor the printer codes: printScreenImage reads the screen
    // after this, and a "Printing..." box would be in the picture.
    if (ok && !screenImage) {
        // "Printing..." stays until the job ends (endPrintJob takes it away).
        if (!p.toScreen) {
            setMessage(ctx, {"Printing...", "Press any key to abort."});
            messageBox(ctx, Role::Black, Role::Cyan, BoxMode::Centred, false, 0, 0, 0, 0, "");
        }
        // From here each step runs only if the one before it succeeded: the initialise codes,
        // three line ends for a top margin other than 0, and the letter quality codes for quality
        // 2.
        std::string start = ctx.setup.printerCodes.initialise;
        ok = sendControl(ctx, start);
        if (ok && topMargin != 0)
            ok = sendText(ctx,
                          std::string(LINE_END) + std::string(LINE_END) + std::string(LINE_END));
        if (ok && quality == 2) ok = sendControl(ctx, ctx.setup.printerCodes.letterQualityOn);
    }
    if (ok) return true;
    // Also reached when no stream was opened, which closePrintStream accepts.
    closePrintStream(ctx);
    closeBox(ctx);
    const std::string cannot = "CANNOT PRINT TO: " + p.destination;
    if (p.openFailure.size() == 2) {
        errorBox(ctx, {cannot, p.openFailure[0], p.openFailure[1]});
    } else {
        errorBox(ctx, {cannot});
    }
    return false;
}

}  // namespace

// The answer comes back in ctx.print: a destination, or printMode set to Failed after Esc. On Esc
// the earlier destination stays untouched.
void askPrintFile(ProgramContext& ctx, PrintMode mode) {
    const std::string title = std::string("Print ") +
                              (mode == PrintMode::Screen  ? "Screen"
                               : mode == PrintMode::Notes ? "Notes"
                                                          : "Report") +
                              " To A File";
    const bool withRedirect = mode != PrintMode::Screen;
    const std::string field(FIELD_WIDTH, ' ');
    const int longest = static_cast<int>(FILE_EXAMPLE_LINE.size());
    // The field is the third text line with the redirect hint and the second without it, so row 29
    // or 27.
    const int fieldRow = BOX_TOP + 2 + (withRedirect ? 4 : 2);
    const int fieldCol = centredBoxLineColumn(longest, FIELD_WIDTH);
    const std::uint8_t fieldAttr = colourAttr(ctx, Role::BrightWhite, Role::Blue);
    for (;;) {
        BoxOnScreen box =
            withRedirect
                ? showBox(ctx, {FILE_EXAMPLE_LINE, REDIRECT_LINE, field, PDF_NAME_LINE}, title)
                : showBox(ctx, {FILE_EXAMPLE_LINE, field, PDF_NAME_LINE}, title);
        std::string name;
        locate(ctx, fieldRow, fieldCol);
        const FieldResult typed = editField(ctx, FIELD_WIDTH, fieldAttr, name);
        showCursor(ctx, false);
        name = upperCase(trimText(name));
        if (typed.endKey.ascii == ascii::Esc) {
            // Esc on a field with text in it only clears the text; a second Esc, on the empty
            // field, cancels.
            if (!name.empty()) continue;  // starts again with an empty field
            click(ctx);
            ctx.print.printMode = PrintMode::Failed;
            return;
        }
        click(ctx);
        if (const std::optional<std::string> destination = printFileDestination(name, mode)) {
            ctx.print.destination = *destination;
            return;
        }
        // A name that printFileDestination refuses gets a beep, and the question comes again with
        // an empty field.
        beep(ctx, false);
    }
}

// Returns Esc when cancelled, otherwise the key that started the job: its character, or its scan
// code when it has none. After Esc no stream has been opened; after another key the destination is
// open and ready for sendText.
std::uint8_t openPrintChannel(ProgramContext& ctx, int topMargin, int quality) {
    PrintChannel& p = ctx.print;
    p.madeFile.clear();  // a new job has made no file yet
    const bool screenImage = p.printMode == PrintMode::Screen;
    const bool redirected = p.destination != portDestination(ctx);
    // printScreenToFile passes 2 to keep the work area, since that is part of the picture to be
    // printed.
    if (topMargin != 2) clearWorkArea(ctx);
    for (;;) {
        const std::string first =
            redirected ? std::string("This ") + (screenImage ? "screen" : "report") +
                             " will print to " + p.destination.substr(0, MAX_DESTINATION)
            : isLaserPrinter(ctx.setup.printerCodes)
                ? "Be sure paper tray is stocked with letter size paper."
                : "Turn printer on, with print head at perforation.";
        const std::string_view second = "Press Enter when ready or Esc to cancel.";
        BoxOnScreen box = screenImage ? showBox(ctx, {first, second, TOGGLE_LINE}, "Ready To Print")
                                      : showBox(ctx, {first, second}, "Ready To Print");
        // The box is centred by its longest line, so drawHighLow needs the same length to find the
        // gap in TOGGLE_LINE.
        const int longest =
            std::max({static_cast<int>(first.size()), static_cast<int>(second.size()),
                      screenImage ? static_cast<int>(TOGGLE_LINE.size()) : 0});
        Key key{};
        for (;;) {
            if (screenImage) drawHighLow(ctx, longest);
            key = readKey(ctx, false);
            const bool toggle =
                key.ascii == ascii::Tab ||
                (key.ascii == 0 && (key.scan == scan::Left || key.scan == scan::Right));
            // Tab, Left and Right flip the box characters only for a screen image; for a report
            // they start the job as other keys do. Esc is sorted out below.
            if (!(screenImage && toggle)) break;
            p.boxCharsHigh = !p.boxCharsHigh;
            click(ctx);
        }
        // The box must be gone before the destination is opened and the screen read, or it would
        // appear in the printed image.
        box.close();
        click(ctx);
        if (key.ascii == ascii::Esc) return ascii::Esc;
        // After a destination that could not be opened the question is shown again, so the teacher
        // can put the printer right and retry, or leave with Esc.
        if (openDestination(ctx, screenImage, topMargin, quality))
            return key.ascii != 0 ? key.ascii : key.scan;
    }
}

bool sendText(ProgramContext& ctx, std::string_view bytes) {
    PrintStream* s = ctx.print.stream.get();
    if (s == nullptr) return false;
    // Nothing to send is a success, but only while a stream is open; the order of these two checks
    // matters to callers that test the result.
    if (bytes.empty()) return true;
    return s->write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}) ==
           PrintError::None;
}

bool sendControl(ProgramContext& ctx, std::string_view bytes) {
    // Printer codes mean nothing on the screen, so they are dropped there and still reported as
    // sent.
    if (ctx.print.toScreen) return ctx.print.stream != nullptr;
    return sendText(ctx, bytes);
}

// Looks for a key without waiting, so a job can call it between lines. The stream stays in place
// after an abort, for endPrintJob or closePrintStream to close.
bool checkAbort(ProgramContext& ctx) {
    if (!pollKey(ctx)) return false;
    // The job ends here: its destination need not be waited for when it closes.
    if (ctx.print.stream) ctx.print.stream->abandon();
    return true;
}

bool closePrintStream(ProgramContext& ctx) {
    // A second call is harmless: it reports success and leaves the kept madeFile alone.
    if (!ctx.print.stream) return true;
    const bool ok = ctx.print.stream->close() == PrintError::None;
    // Kept for endPrintJob, which reports where the job went after a report closed it.
    ctx.print.madeFile = ctx.print.stream->madeFile();
    ctx.print.stream.reset();
    return ok;
}

// Handles both a job whose stream is still open and one that closePrintStream has already closed.
// In the second case the path comes from ctx.print.madeFile, and ok stays true because the result
// of that close was given to its caller.
void endPrintJob(ProgramContext& ctx) {
    // A job that became a file of its own (a PDF in a folder) says where it went.
    const std::unique_ptr<PrintStream> stream = std::move(ctx.print.stream);
    bool ok = true;
    // Taken out and cleared in one step, so that a later job cannot announce this file again.
    std::string made = std::exchange(ctx.print.madeFile, {});
    if (stream) {
        ok = stream->close() == PrintError::None;
        // Asked after close, and in place of any path kept from before.
        made = stream->madeFile();
    }
    if (ctx.print.destination == SCREEN_DESTINATION) {
        // Keys typed while the report was running are thrown away first, or one of them would end
        // the wait before the teacher has read the screen.
        flushKeys(ctx);
        waitKey(ctx);
    }
    // Done after the wait, because it takes the report or the "Printing..." box off the screen.
    restoreScreen(ctx, BOX_PAGE);
    setBoxShowing(ctx, false);
    ctx.print.toScreen = false;
    if (!ok) errorBox(ctx, {"ERROR PRINTING TO: " + ctx.print.destination});
    for (int hertz : RISING_TONES) sound(ctx, hertz, TONE_TICKS);
    if (ok && !made.empty()) {
        const BoxOnScreen box = informationBox(ctx, {MADE_FILE_LINE, shownPath(made)});
        delayTicks(ctx, MADE_FILE_TICKS);
    }
}

void printScreenImage(ProgramContext& ctx) {
    const ScreenGrid& screen = ctx.platform.console->screen();
    std::array<std::uint8_t, SCREEN_ROWS * SCREEN_COLS> characters{};
    // Only the character codes are taken, row after row; the colours of the cells are left out.
    std::transform(screen.cells.begin(), screen.cells.end(), characters.begin(),
                   [](const Cell& c) { return c.ch; });
    const bool sent = sendText(ctx, screenImageText(characters, ctx.print.boxCharsHigh));
    // Closed even when sending failed, so the stream never stays open. A failure in either step
    // gives the one message below.
    const bool closed = closePrintStream(ctx);
    if (!sent || !closed) {
        errorBox(ctx, {"ERROR PRINTING TO " + ctx.print.destination});
        ctx.print.printMode = PrintMode::Failed;
    }
    // The name was for this image alone; the next job does not inherit it.
    ctx.print.destination.clear();
}

void printScreenToFile(ProgramContext& ctx) {
    PrintChannel& p = ctx.print;
    setBoxShowing(ctx, false);
    p.printMode = PrintMode::Screen;
    askPrintFile(ctx, PrintMode::Screen);
    if (p.printMode == PrintMode::Failed) {
        // Report is the mode to return to on all three ways out: no file name, Esc at "Ready To
        // Print", and after the image, where it also replaces a Failed set by printScreenImage.
        p.printMode = PrintMode::Report;
        return;
    }
    p.printMode = PrintMode::Screen;
    if (openPrintChannel(ctx, 2, 0) == ascii::Esc)
        p.destination.clear();
    else
        printScreenImage(ctx);
    p.printMode = PrintMode::Report;
}

}  // namespace svnx
