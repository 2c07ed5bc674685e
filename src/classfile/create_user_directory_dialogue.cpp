#include "classfile/create_user_directory_dialogue.h"

#include <utility>

#include "classfile/location_screen_parts.h"
#include "classfile/user_directories.h"
#include "logic/classfile/user_directory_rules.h"
#include "services/file_service_steps.h"
#include "services/file_services.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::string_view SAMPLE_CLASS = "CHE-3A1!.SVD";
constexpr int NAME_FIELD_ROW = 27, NAME_FIELD_COL = 21;

// Copies the sample class from the program directory into the new user directory, keeping
// its date and time, through a temporary file put in place in one step. A missing sample
// class (the teacher may have deleted it) is no error; a copy that cannot be written is
// offered again through the error dialogue, and Esc leaves the directory without it.
void copySampleClass(ProgramContext& ctx, std::string_view directory) {
    Files& files = *ctx.platform.files;
    auto opened = files.open(userDirectoryPath(ctx.settings, SAMPLE_CLASS), Access::Read,
                             ctx.settings.shareMode);
    if (!opened.ok()) return;
    const auto bytes = readWholeFile(*opened.value);
    const auto time = opened.value->fileTime();
    if (!bytes.ok() || !time.ok()) return;
    const std::string target = std::string(directory) + "\\" + std::string(SAMPLE_CLASS);
    retryFileWork(ctx, [&] {
        auto created = files.replace(target);
        const bool copied = created.ok() && created.value->write(bytes.value) == DosError::None &&
                            created.value->setFileTime(time.value) == DosError::None &&
                            created.value->commit() == DosError::None;
        return copied ? FileAttempt::done() : FileAttempt::failed("Error writing " + target);
    });
}

struct Asked {
    NewDirectoryStep step;
    std::string made;  // the new directory's path, when made
};

// The name, typed in the box until it is given up, found in the list, or made; the box stays
// while the name is typed again.
Asked askInBox(ProgramContext& ctx, const std::vector<std::string>& listed) {
    const BoxOnScreen box = dialogueBox(ctx, "Create New User Directory", Role::Black, Role::Cyan,
                                        {"Enter new User Directory (e.g. \\SMITHJ)", " "});
    for (;;) {
        const NameFieldResult field = directoryNameField(ctx, NAME_FIELD_ROW, NAME_FIELD_COL);
        const NewDirectoryStep step =
            newDirectoryStep(field.name, field.endKey == ascii::Esc, listed);
        if (step == NewDirectoryStep::TypeAgain) continue;
        if (step != NewDirectoryStep::Create) return {step, {}};
        returnToProgramDirectory(ctx);
        if (!makeNewDirectory(ctx, field.name)) continue;
        std::string made = userDirectoryPath(ctx.settings, field.name);
        copySampleClass(ctx, made);
        return {step, std::move(made)};
    }
}

}  // namespace

std::string createUserDirectory(ProgramContext& ctx, const std::vector<std::string>& listed) {
    for (;;) {
        Asked asked = askInBox(ctx, listed);
        if (asked.step != NewDirectoryStep::AlreadyListed) return std::move(asked.made);
        // Said in a box of its own, then the field again.
        errorBox(ctx, {"That directory already exists!"});
    }
}

}  // namespace svnx
