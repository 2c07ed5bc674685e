// The PDF module: the document drawing that needs cairo and fontconfig, built as a module of its
// own that the program loads only when a PDF job starts, so that starting the program loads none
// of their libraries. The module and the program meet in plain C: the program's runtime and the
// module's need not be one.
#pragma once

#include <cstddef>

extern "C" {

struct SvnxPdfText {
    double x;
    double top;
    double lineHeight;
    double advance;
    int bold;
    int underline;
    const char* utf8;
    std::size_t length;
};

struct SvnxPdfModule {
    int version;
    // A document of pages of the given size in points; null when cairo cannot make one.
    void* (*create)(double width, double height);
    void (*text)(void* document, const SvnxPdfText* text);
    void (*endPage)(void* document);
    // Ends the document: 1 with its bytes (valid until destroy), 0 when drawing failed.
    int (*finish)(void* document, const char** bytes, std::size_t* length);
    void (*destroy)(void* document);
};

// The module's one entry point.
const SvnxPdfModule* svnx_pdf_module(void);
}

namespace svnx {

inline constexpr int PDF_MODULE_VERSION = 1;
inline constexpr const char* PDF_MODULE_ENTRY = "svnx_pdf_module";
inline constexpr const char* PDF_MODULE_FILE = "svnx-pdf.so";

}  // namespace svnx
