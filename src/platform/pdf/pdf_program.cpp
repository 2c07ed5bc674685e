// svnx-pdf: the PDF program. Reads a document's drawing (pdf_commands.h) on its standard
// input and writes the PDF document on its standard output; status 0 when the document was
// made, 1 with the reason on its standard error when not. "svnx-pdf --check" only ends with
// status 0: that it runs at all says its libraries are there.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/host/pdf_commands.h"
#include "platform/pdf/cairo_document.h"

#if defined(__SANITIZE_ADDRESS__)
// The font library loads its configuration once and keeps it for the life of the process; the
// leak check at the end of a sanitized build is told so, as nothing of the program's is lost.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace {

int failWith(const char* why) {
    std::fprintf(stderr, "svnx-pdf: %s\n", why);
    return 1;
}

std::optional<std::string> readAll(int fd) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return bytes;
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == svnx::PDF_PROGRAM_CHECK) return 0;
    if (argc != 1) return failWith("reads a drawing on its standard input; no arguments");
    const std::optional<std::string> input = readAll(STDIN_FILENO);
    if (!input) return failWith("the drawing could not be read");
    svnx::PdfCommandReader reader(*input);
    const std::optional<svnx::PdfPageSize> size = reader.header();
    if (!size) return failWith("the drawing does not start with a page size");
    svnx::CairoDocument document(size->width, size->height);
    if (!document.ok()) return failWith("cairo cannot make the document");
    while (const std::optional<svnx::PdfCommand> command = reader.next()) {
        if (const auto* text = std::get_if<svnx::PdfText>(&*command)) {
            document.text(*text);
        } else {
            document.endPage();
        }
    }
    if (reader.failed()) return failWith("the drawing is damaged");
    const std::string* pdf = document.finish();
    if (pdf == nullptr) return failWith("cairo could not draw the document");
    if (!writeAll(STDOUT_FILENO, *pdf)) return failWith("the document could not be written");
    return 0;
}
