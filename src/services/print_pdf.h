// Print jobs as PDF documents: the job's bytes, laid out on paper with the control sequences of
// the printer chosen for them, drawn page by page.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "logic/classfile/setup_record.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace svnx {

// The PDF document of a print job; nothing when it cannot be drawn.
std::optional<std::string> printJobPdf(std::string_view job, const PrinterControlSet& codes,
                                       PaperKind paper);

// A destination that takes PDF documents: the job's bytes are kept and, when the job ends, laid
// out and written to `out` as one document.
std::unique_ptr<PrintStream> pdfJobStream(std::unique_ptr<PrintStream> out,
                                          const PrinterControlSet& codes, PaperKind paper);

// A "To A File" name that collects its jobs in one PDF document.
bool isPdfFileName(std::string_view destination);

// The file beside a collecting PDF that keeps the bytes of every job sent to it ("MARKS.PDF"
// keeps them in "MARKS.PD$"), so that the document is laid out whole again after each job.
std::string collectedJobsName(std::string_view pdfName);

// Opens a collecting PDF: when the job ends, its bytes join those kept beside the document and
// the document is drawn again from all of them, each file replaced in one step. Nothing when
// the files cannot be written, or when a PDF of that name exists without the jobs beside it
// (a document made some other way is never replaced).
std::unique_ptr<PrintStream> openCollectingPdf(Files& files, std::string_view path, int shareMode,
                                               const PrinterControlSet& codes, PaperKind paper);

}  // namespace svnx
