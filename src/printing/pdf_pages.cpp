/*
 * Replays laid-out pages run by run into a PDF writer and returns the finished document, or
 * nothing if no writer could be created.
 */
#include "printing/pdf_pages.h"

#include <memory>

#include "logic/text/cp437.h"
#include "platform/host/pdf_writer.h"

namespace svnx {

std::optional<std::string> pdfUnavailable() {
    return PdfWriter::unavailable();
}

std::optional<std::string> pagesAsPdf(const std::vector<PrintedPage>& pages, PaperSize paper) {
    std::unique_ptr<PdfWriter> writer = PdfWriter::create(paper.width, paper.height);
    if (!writer) return std::nullopt;
    std::string text;
    for (const PrintedPage& page : pages) {
        for (const PrintedRun& run : page.runs) {
            // One buffer serves every run, so it is emptied first; otherwise a run would repeat
            // the text of those before it.
            text.clear();
            for (char32_t c : run.text) appendUtf8(text, c);
            writer->text({run.x, run.top, run.height, run.advance, run.style.bold,
                          run.style.underline, text});
        }
        writer->endPage();
    }
    return writer->finish();
}

}  // namespace svnx
