#include "services/print_sinks.h"

#include "logic/reports/print_output.h"
#include "services/print_pdf.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::uint8_t SCREEN_TEXT_ATTR = 0x07;
constexpr int TAB_WIDTH = 8;

// A file on the drives.
class FileSink : public PrintStream {
  public:
    explicit FileSink(std::unique_ptr<File> file) : file_(std::move(file)) {}
    ~FileSink() override { close(); }
    PrintError write(std::span<const std::uint8_t> bytes) override {
        if (!file_) return PrintError::WriteFailed;
        return file_->write(bytes) == DosError::None ? PrintError::None : PrintError::WriteFailed;
    }
    PrintError close() override {
        if (!file_) return PrintError::None;
        const DosError e = file_->close();
        file_.reset();
        return e == DosError::None ? PrintError::None : PrintError::WriteFailed;
    }

  private:
    std::unique_ptr<File> file_;
};

// The program's own screen, written like a teletype: 80-column lines that wrap, a line feed
// moves down and scrolls at the bottom, a form feed starts a new line.
class ScreenSink : public PrintStream {
  public:
    explicit ScreenSink(Console& console) : console_(console) {
        for (Cell& c : console_.screen().cells) c = Cell{' ', SCREEN_TEXT_ATTR};
    }
    // The grid is taken afresh for each write, which marks it changed: the next frame shows
    // what was written.
    PrintError write(std::span<const std::uint8_t> bytes) override {
        ScreenGrid& screen = console_.screen();
        for (std::uint8_t b : bytes) put(screen, b);
        return PrintError::None;
    }
    PrintError close() override { return PrintError::None; }

  private:
    void newLine(ScreenGrid& screen) {
        col_ = 1;
        if (row_ < SCREEN_ROWS) {
            ++row_;
            return;
        }
        std::copy(screen.cells.begin() + SCREEN_COLS, screen.cells.end(), screen.cells.begin());
        std::fill(screen.cells.end() - SCREEN_COLS, screen.cells.end(),
                  Cell{' ', SCREEN_TEXT_ATTR});
    }
    void put(ScreenGrid& screen, std::uint8_t b) {
        switch (b) {
            case '\r':
                col_ = 1;
                return;
            case '\n':
            case '\x0C': {
                const int keep = col_;
                newLine(screen);
                if (b == '\n') col_ = keep;
                return;
            }
            case '\t':
                do put(screen, ' ');
                while ((col_ - 1) % TAB_WIDTH != 0);
                return;
            default:
                if (b < ' ') return;  // other control bytes do not show
        }
        if (col_ > SCREEN_COLS) newLine(screen);
        screen.at(row_, col_) = Cell{b, SCREEN_TEXT_ATTR};
        ++col_;
    }

    Console& console_;
    int row_ = 1;
    int col_ = 1;
};

}  // namespace

std::string_view printerPortOf(std::string_view destination) {
    // A device name may end in a colon, as DOS allows ("LPT1:").
    std::string_view device = destination;
    if (device.ends_with(':')) device.remove_suffix(1);
    return isPrinterDevice(device) ? device : std::string_view{};
}

std::unique_ptr<PrintStream> openPrintSink(ProgramContext& ctx, std::string_view destination,
                                           bool replace) {
    const std::string_view device = printerPortOf(destination);
    Printers& printers = *ctx.platform.printers;
    if (!device.empty()) {
        PrintOpen opened = printers.open(device);
        if (opened.form == PrintForm::Pdf)
            return pdfJobStream(std::move(opened.stream), ctx.setup.printerCodes, printers.paper());
        return std::move(opened.stream);
    }
    if (destination == SCREEN_DESTINATION) {
        saveScreen(ctx, 3);
        return std::make_unique<ScreenSink>(*ctx.platform.console);
    }
    Files& files = *ctx.platform.files;
    const int share = ctx.settings.shareMode;
    if (isPdfFileName(destination))
        return openCollectingPdf(files, destination, share, ctx.setup.printerCodes,
                                 printers.paper());
    if (!replace) {
        DosResult<std::unique_ptr<File>> opened = files.open(destination, Access::Write, share);
        if (opened.ok()) {
            const DosResult<std::uint64_t> length = opened.value->length();
            if (!length.ok() || opened.value->seek(length.value) != DosError::None) return nullptr;
            return std::make_unique<FileSink>(std::move(opened.value));
        }
        if (opened.error != DosError::FileNotFound) return nullptr;
    }
    DosResult<std::unique_ptr<File>> created = files.create(destination);
    if (!created.ok()) return nullptr;
    return std::make_unique<FileSink>(std::move(created.value));
}

}  // namespace svnx
