// Loading the comment bank "COMMENTS.TXT" of the program directory. Without it the program
// runs on, with no comments for progress reports.
#include <optional>
#include <string>

#include "logic/classfile/comments_format.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

// Reads the bank into the program's comment slots; the first message line of a failure, or
// nothing when the bank was read.
std::optional<std::string> attemptLoadComments(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    const StartupSettings& s = ctx.settings;
    if (enterDirectory(files, s.programDrive, s.programDirectory) != DosError::None)
        return "Cannot find " + s.programDirectory;

    const std::string name(COMMENTS_FILE_NAME);
    auto opened = files.open(name, Access::Read, s.shareMode);
    if (opened.error == DosError::FileNotFound) return "Cannot find " + name;
    if (!opened.ok()) return "Cannot read " + name;
    const auto bytes = readWholeFile(*opened.value);
    opened.value->close();
    if (!bytes.ok()) return "Cannot read " + name;
    const std::optional<CommentBank> bank = parseComments(bytes.value);
    if (!bank) return "Cannot read " + name;
    ctx.comments = *bank;
    return std::nullopt;
}

}  // namespace

void loadComments(ProgramContext& ctx) {
    const bool loaded = retryFileWork(ctx, [&]() -> FileAttempt {
        const std::optional<std::string> failure = attemptLoadComments(ctx);
        return failure ? FileAttempt::failed(*failure) : FileAttempt::done();
    });
    if (!loaded) {
        const std::string first =
            "Could not load the file " + std::string(COMMENTS_FILE_NAME) + " and therefore";
        errorBox(ctx, {first, "comments will not be available for progress reports."});
    }
}

}  // namespace svnx
