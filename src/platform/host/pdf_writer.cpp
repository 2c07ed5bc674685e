#include "platform/host/pdf_writer.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/host/pdf_module.h"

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

namespace svnx {
namespace {

// Where the module is looked for: beside the program (as the build leaves it), and in the
// library folder of the installation the program belongs to.
std::vector<std::filesystem::path> moduleCandidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        paths.push_back(folder / PDF_MODULE_FILE);
        paths.push_back(folder.parent_path() / SVNX_PDF_MODULE_LIBDIR / "svnx" / PDF_MODULE_FILE);
    }
    return paths;
}

// The module, loaded at its first use and kept for the rest of the run (a later load finds it
// loaded); nothing with `error` set when no candidate loads.
const SvnxPdfModule* loadModule(std::string& error) {
    error = std::string(PDF_MODULE_FILE) + " was not found";
    for (const std::filesystem::path& path : moduleCandidates()) {
        if (::access(path.c_str(), R_OK) != 0) continue;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle == nullptr) {
            const char* why = ::dlerror();
            error = why != nullptr ? why : path.string() + " cannot be loaded";
            continue;
        }
        using Entry = const SvnxPdfModule* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, PDF_MODULE_ENTRY));
        const SvnxPdfModule* module = entry != nullptr ? entry() : nullptr;
        if (module != nullptr && module->version == PDF_MODULE_VERSION) return module;
        error = path.string() + " is not this program's PDF module";
    }
    return nullptr;
}

class ModulePdfWriter : public PdfWriter {
  public:
    ModulePdfWriter(const SvnxPdfModule& module, void* document)
        : module_(module), document_(document) {}
    ~ModulePdfWriter() override { module_.destroy(document_); }
    ModulePdfWriter(const ModulePdfWriter&) = delete;
    ModulePdfWriter& operator=(const ModulePdfWriter&) = delete;

    void text(const PdfText& t) override {
        const SvnxPdfText text{t.x,         t.top,         t.lineHeight, t.advance, t.bold ? 1 : 0,
                               t.underline, t.utf8.data(), t.utf8.size()};
        module_.text(document_, &text);
    }
    void endPage() override { module_.endPage(document_); }
    std::optional<std::string> finish() override {
        const char* bytes = nullptr;
        std::size_t length = 0;
        if (module_.finish(document_, &bytes, &length) == 0) return std::nullopt;
        return std::string(bytes, length);
    }

  private:
    const SvnxPdfModule& module_;
    void* document_;
};

}  // namespace

std::optional<std::string> PdfWriter::unavailable() {
    std::string error;
    if (loadModule(error) != nullptr) return std::nullopt;
    return error;
}

std::unique_ptr<PdfWriter> PdfWriter::create(double width, double height) {
    std::string error;
    const SvnxPdfModule* module = loadModule(error);
    if (module == nullptr) return nullptr;
    void* document = module->create(width, height);
    if (document == nullptr) return nullptr;
    return std::make_unique<ModulePdfWriter>(*module, document);
}

}  // namespace svnx
