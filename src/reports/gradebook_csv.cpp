/*
 * Recognises a CSV file name in the print destination and writes the class's marks there, with the
 * file work offered again after a failure.
 */
#include "reports/gradebook_csv.h"

#include <span>
#include <string>

#include "logic/exchange/class_csv.h"
#include "logic/text/text_helpers.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {

bool isCsvFileName(std::string_view destination) {
    constexpr std::string_view EXTENSION = ".CSV";
    // Case does not matter, so "marks.csv" passes, but ".CSV" alone fails because a name must come
    // before it.
    return destination.size() > EXTENSION.size() &&
           upperCase(destination.substr(destination.size() - EXTENSION.size())) == EXTENSION;
}

void writeGradebookCsv(ProgramContext& ctx, const ReportJob& job) {
    const std::string csv = classToCsv(ctx.classRecord, ctx.setup, job.firstTest, job.lastTest);
    // A view of csv, not a copy; the text is built once, and each retry writes the same bytes.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(csv.data()),
                                              csv.size());
    const std::string target = ctx.print.destination;
    const bool written = retryFileWork(ctx, [&] {
        const DosError e = replaceFile(*ctx.platform.files, target, bytes);
        return e == DosError::None ? FileAttempt::done()
                                   : FileAttempt::failed("CANNOT WRITE TO: " + target);
    });
    if (written) click(ctx);
}

}  // namespace svnx
