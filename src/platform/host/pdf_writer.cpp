#include "platform/host/pdf_writer.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/host/host_child.h"
#include "platform/host/pdf_commands.h"

namespace svnx {
namespace {

// Where the PDF program is looked for: beside the program (as the build leaves it), and in the
// folder of helper programs of the installation the program belongs to.
std::vector<std::filesystem::path> programCandidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        paths.push_back(folder / PDF_PROGRAM_FILE);
        paths.push_back(folder.parent_path() / SVNX_PDF_PROGRAM_DIR / "svnx" / PDF_PROGRAM_FILE);
    }
    return paths;
}

// The first line of what the PDF program said on its standard error, or `otherwise`.
std::string firstLine(const std::string& text, std::string otherwise) {
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? otherwise : line;
}

// The PDF program's path; nothing with `error` set when none is found.
std::optional<std::string> findProgram(std::string& error) {
    for (const std::filesystem::path& path : programCandidates())
        if (::access(path.c_str(), X_OK) == 0) return path.string();
    error = std::string(PDF_PROGRAM_FILE) + " was not found";
    return std::nullopt;
}

// The drawing is kept as the PDF program's commands and handed to it when the document ends.
class ProgramPdfWriter : public PdfWriter {
  public:
    ProgramPdfWriter(std::string program, double width, double height)
        : program_(std::move(program)) {
        appendPdfHeader(commands_, {width, height});
    }
    void text(const PdfText& text) override { appendPdfText(commands_, text); }
    void endPage() override { appendPdfPageEnd(commands_); }
    std::optional<std::string> finish() override {
        ChildRun run = runChild(program_, {}, commands_);
        if (run.exitStatus != 0 || run.output.empty()) return std::nullopt;
        return std::move(run.output);
    }

  private:
    std::string program_;
    std::string commands_;
};

}  // namespace

std::optional<std::string> PdfWriter::unavailable() {
    std::string error;
    const std::optional<std::string> program = findProgram(error);
    if (!program) return error;
    // A program that is there but cannot run (a library of it missing, say) says why.
    const ChildRun run = runChild(*program, {std::string(PDF_PROGRAM_CHECK)}, {});
    if (!run.started) return *program + " cannot be started";
    if (run.exitStatus != 0) return firstLine(run.errors, *program + " does not work");
    return std::nullopt;
}

std::unique_ptr<PdfWriter> PdfWriter::create(double width, double height) {
    std::string error;
    std::optional<std::string> program = findProgram(error);
    if (!program || !(width > 0) || !(height > 0)) return nullptr;
    return std::make_unique<ProgramPdfWriter>(std::move(*program), width, height);
}

}  // namespace svnx
