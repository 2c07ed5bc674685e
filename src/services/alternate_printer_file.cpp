// Reading the alternate printer file at start-up.
#include "logic/reports/print_output.h"
#include "services/file_service_steps.h"
#include "services/print_channel.h"

namespace svnx {

void loadAlternatePrinters(ProgramContext& ctx) {
    // Emptied first, so both early returns, for a file that cannot be opened and for one that
    // cannot be read, leave no alternates. Neither shows a message, and the program starts without
    // them.
    ctx.print.alternates = {};
    auto opened =
        ctx.platform.files->open(ALTERNATE_PRINTER_FILE, Access::Read, ctx.settings.shareMode);
    if (!opened.ok()) return;
    const auto bytes = readWholeFile(*opened.value);
    if (!bytes.ok()) return;
    ctx.print.alternates = parseAlternatePrinterFile(
        std::string_view(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size()));
}

}  // namespace svnx
