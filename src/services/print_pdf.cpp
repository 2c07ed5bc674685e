/*
 * Turns a finished print job into a PDF document, either passed on to another stream or kept in a
 * file that grows job by job. Both streams only gather bytes while the job runs; layout, drawing
 * and output all happen in close(), so trouble with the document shows there and not at a write.
 * The collecting stream reads the earlier jobs when it is opened and writes them back, with the
 * new one added, when it closes.
 */
#include "services/print_pdf.h"

#include "logic/reports/print_output.h"
#include "logic/reports/print_render.h"
#include "logic/text/cp437.h"
#include "printing/pdf_pages.h"
#include "services/file_service_steps.h"

namespace svnx {
namespace {

constexpr std::string_view PDF_EXTENSION = ".PDF";
constexpr std::string_view JOBS_EXTENSION = ".PD$";
// The most a job may hold; a stream that goes on beyond it fails rather than fill the memory.
constexpr std::size_t MAX_JOB_BYTES = 64u << 20;

PaperSize paperSize(PaperKind paper) {
    return paper == PaperKind::A4 ? A4_PAPER : LETTER_PAPER;
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Keeps the bytes of a job; the concrete streams decide what becomes of them at the end.
class JobBuffer : public PrintStream {
  public:
    PrintError write(std::span<const std::uint8_t> bytes) override {
        // A write that would pass the limit is refused whole, and the bytes gathered before it
        // stay. The limit counts this job alone, not the earlier ones it may be joined to.
        if (closed_ || job_.size() + bytes.size() > MAX_JOB_BYTES) return PrintError::WriteFailed;
        job_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return PrintError::None;
    }

  protected:
    std::string job_;
    bool closed_ = false;
};

class PdfJobStream : public JobBuffer {
  public:
    PdfJobStream(std::unique_ptr<PrintStream> out, const PrinterControlSet& codes, PaperKind paper)
        : out_(std::move(out)), codes_(codes), paper_(paper) {}
    // The base class cannot do this, since its destructor runs after out_ is gone. After an
    // explicit close() the call does nothing; without one, the result is lost.
    ~PdfJobStream() override { close(); }

    PrintError close() override {
        if (closed_) return PrintError::None;
        // Set before the work, so that a close that fails is not tried again by the destructor.
        closed_ = true;
        const std::optional<std::string> pdf = printJobPdf(job_, codes_, paper_);
        // When nothing could be drawn, out_ gets no bytes but is still closed below, and the
        // earlier of the two errors is the one returned.
        const PrintError written = pdf ? out_->write(asBytes(*pdf)) : PrintError::Failed;
        const PrintError ended = out_->close();
        return written != PrintError::None ? written : ended;
    }
    // What was laid out so far still goes to the destination, which need not be waited for.
    void abandon() override { out_->abandon(); }
    std::string madeFile() const override { return out_->madeFile(); }

  private:
    std::unique_ptr<PrintStream> out_;
    PrinterControlSet codes_;
    PaperKind paper_;
};

// Holds files by reference, so the Files object must outlive the stream.
class CollectingPdfStream : public JobBuffer {
  public:
    CollectingPdfStream(Files& files, std::string path, std::string earlier,
                        const PrinterControlSet& codes, PaperKind paper)
        : files_(files),
          path_(std::move(path)),
          earlier_(std::move(earlier)),
          codes_(codes),
          paper_(paper) {}
    ~CollectingPdfStream() override { close(); }

    PrintError close() override {
        if (closed_) return PrintError::None;
        closed_ = true;
        // Every job starts on a sheet of its own, also after one that ended without a form
        // feed (a screen image): the jobs kept beside the document are kept that way.
        const std::string all =
            earlier_ + (leavesSheetStarted(earlier_, codes_) ? std::string(1, FORM_FEED) : "") +
            job_;
        // Drawn before either file is touched: a job that cannot be drawn leaves both as they
        // were.
        const std::optional<std::string> pdf = printJobPdf(all, codes_, paper_);
        if (!pdf) return PrintError::Failed;
        // The kept bytes go first. If that fails, the document is not replaced, so it never shows
        // a job that the kept bytes lack.
        if (replaceFile(files_, collectedJobsName(path_), asBytes(all)) != DosError::None ||
            replaceFile(files_, path_, asBytes(*pdf)) != DosError::None)
            return PrintError::WriteFailed;
        return PrintError::None;
    }

  private:
    Files& files_;
    std::string path_;
    std::string earlier_;
    PrinterControlSet codes_;
    PaperKind paper_;
};

}  // namespace

std::optional<std::string> printJobPdf(std::string_view job, const PrinterControlSet& codes,
                                       PaperKind paper) {
    // One size serves both layout and drawing, so the two cannot disagree about the sheet.
    const PaperSize size = paperSize(paper);
    return pagesAsPdf(renderPrintJob(job, codes, size), size);
}

std::unique_ptr<PrintStream> pdfJobStream(std::unique_ptr<PrintStream> out,
                                          const PrinterControlSet& codes, PaperKind paper) {
    // A port that did not open stays a null stream, which the caller sees as a failed open.
    if (!out) return nullptr;
    return std::make_unique<PdfJobStream>(std::move(out), codes, paper);
}

bool isPdfFileName(std::string_view destination) {
    // The name needs something before the extension, so ".PDF" alone does not count. The
    // comparison is exact: only capitals match.
    return destination.size() > PDF_EXTENSION.size() && destination.ends_with(PDF_EXTENSION);
}

std::string collectedJobsName(std::string_view pdfName) {
    // Expects a name that isPdfFileName accepts, as the subtraction needs at least four
    // characters. "MARKS.PDF" has 9, so the first 5 are kept.
    return std::string(pdfName.substr(0, pdfName.size() - PDF_EXTENSION.size())) +
           std::string(JOBS_EXTENSION);
}

std::unique_ptr<PrintStream> openCollectingPdf(Files& files, std::string_view path, int shareMode,
                                               const PrinterControlSet& codes, PaperKind paper) {
    const DosResult<std::uint8_t> pdf = files.attributes(path);
    std::string earlier;
    if (pdf.ok()) {
        if (pdf.value & (attr::ReadOnly | attr::Directory)) return nullptr;
        DosResult<std::unique_ptr<File>> kept =
            files.open(collectedJobsName(path), Access::Read, shareMode);
        if (!kept.ok()) return nullptr;
        const DosResult<std::vector<std::uint8_t>> bytes = readWholeFile(*kept.value);
        if (!bytes.ok()) return nullptr;
        // These bytes are a snapshot taken at opening; close() does not read the file again.
        earlier.assign(bytes.value.begin(), bytes.value.end());
    } else if (pdf.error != DosError::FileNotFound) {
        return nullptr;
    }
    // Both files can be written: their new versions can be started.
    if (!files.replace(path).ok() || !files.replace(collectedJobsName(path)).ok()) return nullptr;
    return std::make_unique<CollectingPdfStream>(files, std::string(path), std::move(earlier),
                                                 codes, paper);
}

}  // namespace svnx
