#include "services/print_sinks.h"

#include <algorithm>
#include <vector>

#include "logic/reports/print_output.h"
#include "printing/pdf_pages.h"
#include "services/print_pdf.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::uint8_t SCREEN_TEXT_ATTR = 0x07;
constexpr int TAB_WIDTH = 8;
// A job reaches a file a page at a time, or in pieces of this size when a page runs longer: a
// report hands over its text in small fragments, and a write each would cost a call to the
// system per fragment.
constexpr std::size_t FLUSH_BYTES = 64u << 10;
constexpr std::uint8_t PAGE_END = '\f';
constexpr std::string_view PDF_PROGRAM_NAME = "svnx-pdf";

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

// Collects what is written to a file and passes it on through each form feed, at FLUSH_BYTES,
// when the job is given up and when it closes. A failure of the file shows at the write that
// passes the bytes on, or at the close. (A printer port is written through: a printer that
// stops must stop the report at once.)
class BufferedFile : public PrintStream {
  public:
    explicit BufferedFile(std::unique_ptr<PrintStream> inner) : inner_(std::move(inner)) {}
    ~BufferedFile() override { close(); }
    PrintError write(std::span<const std::uint8_t> bytes) override {
        if (!inner_) return PrintError::WriteFailed;
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        const auto pageEnd = std::find(bytes.rbegin(), bytes.rend(), PAGE_END);
        if (pageEnd != bytes.rend()) {
            // Through the last form feed; what follows it starts the next page.
            const auto after = static_cast<std::size_t>(pageEnd - bytes.rbegin());
            return flush(pending_.size() - after);
        }
        return pending_.size() >= FLUSH_BYTES ? flush(pending_.size()) : PrintError::None;
    }
    PrintError close() override {
        if (!inner_) return PrintError::None;
        const PrintError flushed = flush(pending_.size());
        const PrintError closed = inner_->close();
        inner_.reset();
        return flushed != PrintError::None ? flushed : closed;
    }
    // What the report sent before the key still reaches the file.
    void abandon() override {
        if (!inner_) return;
        flush(pending_.size());
        inner_->abandon();
    }

  private:
    PrintError flush(std::size_t count) {
        if (count == 0) return PrintError::None;
        const PrintError e = inner_->write(std::span<const std::uint8_t>(pending_).first(count));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
        return e;
    }
    std::unique_ptr<PrintStream> inner_;
    std::vector<std::uint8_t> pending_;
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

// A job for a PDF destination is refused at once when no PDF can be drawn, with the reason, rather
// than laid out and then lost when it ends.
bool pdfCanBeDrawn(ProgramContext& ctx) {
    constexpr std::size_t LINE = 70;
    const std::optional<std::string> why = pdfUnavailable();
    if (!why) return true;
    ctx.print.openFailure = {"PDF output needs the program " + std::string(PDF_PROGRAM_NAME) + ":",
                             why->substr(0, LINE)};
    return false;
}

}  // namespace

std::string_view printerPortOf(std::string_view destination) {
    // A device name may end in a colon, as DOS allows ("LPT1:").
    std::string_view device = destination;
    if (device.ends_with(':')) device.remove_suffix(1);
    return isPrinterDevice(device) ? device : std::string_view{};
}

std::unique_ptr<PrintStream> openPrintSink(ProgramContext& ctx, std::string_view destination,
                                           bool replace) {
    ctx.print.openFailure.clear();
    const std::string_view device = printerPortOf(destination);
    Printers& printers = *ctx.platform.printers;
    if (!device.empty()) {
        PrintOpen opened = printers.open(device);
        if (opened.form == PrintForm::Pdf) {
            if (!pdfCanBeDrawn(ctx)) {
                if (opened.stream) opened.stream->abandon();
                return nullptr;
            }
            return pdfJobStream(std::move(opened.stream), ctx.setup.printerCodes, printers.paper());
        }
        return std::move(opened.stream);
    }
    if (destination == SCREEN_DESTINATION) {
        saveScreen(ctx, 3);
        return std::make_unique<ScreenSink>(*ctx.platform.console);
    }
    Files& files = *ctx.platform.files;
    const int share = ctx.settings.shareMode;
    if (isPdfFileName(destination)) {
        if (!pdfCanBeDrawn(ctx)) return nullptr;
        return openCollectingPdf(files, destination, share, ctx.setup.printerCodes,
                                 printers.paper());
    }
    if (!replace) {
        DosResult<std::unique_ptr<File>> opened = files.open(destination, Access::Write, share);
        if (opened.ok()) {
            const DosResult<std::uint64_t> length = opened.value->length();
            if (!length.ok() || opened.value->seek(length.value) != DosError::None) return nullptr;
            return std::make_unique<BufferedFile>(
                std::make_unique<FileSink>(std::move(opened.value)));
        }
        if (opened.error != DosError::FileNotFound) return nullptr;
    }
    DosResult<std::unique_ptr<File>> created = files.create(destination);
    if (!created.ok()) return nullptr;
    return std::make_unique<BufferedFile>(std::make_unique<FileSink>(std::move(created.value)));
}

}  // namespace svnx
