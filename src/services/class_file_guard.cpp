/*
 * Tells whether the open class's file has changed by comparing stamps made of its size, file time
 * and a hash of its content. The stamp taken at watching time stays in the program context as the
 * baseline, and the check before a save takes a fresh one to set against it. When they differ, the
 * teacher overwrites, cancels, or moves the class to a new name whose lock is taken at once. The
 * baseline must be renewed after a save, or the program's own writing would look like someone
 * else's change.
 */
#include "services/class_file_guard.h"

#include <string>
#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/data_location_rules.h"
#include "logic/text/text_helpers.h"
#include "services/file_service_steps.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::size_t CLASS_NAME_WIDTH = 8;
// Where the new class name is typed: inside the box of the question.
constexpr int NAME_ROW = 27, NAME_COL = 36;

// 64-bit FNV-1a: the byte is mixed in by XOR before the multiplication, and the unsigned product
// wraps modulo 2^64. No bytes at all give the starting value.
std::uint64_t fnv1a(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string classFile(const std::string& className) {
    return className + std::string(CLASS_FILE_EXTENSION);
}

bool validClassName(const std::string& name) {
    if (name.empty() || name.size() > CLASS_NAME_WIDTH) return false;
    for (const char c : name)
        if (!isClassNameCharacter(c)) return false;
    return true;
}

// Asks for the new class name until one is free: a valid name, no file of that name, no other
// program holding it. False on Esc.
bool takeNewClassName(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    for (;;) {
        BoxOnScreen box = informationBox(
            ctx, {"Type the new class name and press Enter:", "", "(Esc cancels the save.)"});
        std::string name;
        locate(ctx, NAME_ROW, NAME_COL);
        const FieldResult field = editField(ctx, static_cast<int>(CLASS_NAME_WIDTH),
                                            colourAttr(ctx, Role::BrightWhite, Role::Blue), name);
        showCursor(ctx, false);
        box.close();
        if (field.endKey.ascii == ascii::Esc) {
            setLastKey(ctx, ascii::Esc);
            return false;
        }
        // Tidied before the checks, so "math1  " is tested, locked and stored as "MATH1".
        name = upperCase(trimTrailingBlanks(name));
        if (!validClassName(name)) {
            errorBox(ctx, {"A class name is 1 to 8 of A-Z, 0-9 and (){}@#$%&-_'~"});
            continue;
        }
        // Looked up in the current directory, which classFileStamp set to the data directory
        // before the question was asked.
        if (files.attributes(classFile(name)).ok()) {
            errorBox(ctx, {"A file with the name: " + classFile(name) + " already exists",
                           "in this directory."});
            continue;
        }
        LockAttempt lock = files.lockForEditing(classFile(name));
        if (lock.heldBy) {
            errorBox(ctx, {name + " is open in another program."});
            continue;
        }
        // The class changes its lock and name only here, after all checks, so Esc or a refused
        // name leaves it as it was. The baseline becomes "no file", which matches the disk until
        // the save has made one.
        ctx.classLock = std::move(lock.lock);
        ctx.classRecord.className = name;
        ctx.classFileAsLoaded.reset();
        return true;
    }
}

}  // namespace

std::optional<ClassFileStamp> classFileStamp(ProgramContext& ctx) {
    Files& files = *ctx.platform.files;
    if (enterDirectory(files, ctx.data.dataDrive, ctx.data.dataDirectory) != DosError::None)
        return std::nullopt;
    auto opened = files.open(classFile(ctx.classRecord.className), Access::Read, 0);
    if (!opened.ok()) return std::nullopt;
    // Time and content come from the same open file, so they belong together even if the name is
    // given to another file meanwhile.
    const auto time = opened.value->fileTime();
    const auto bytes = readWholeFile(*opened.value);
    if (!time.ok() || !bytes.ok()) return std::nullopt;
    return ClassFileStamp{bytes.value.size(), time.value, fnv1a(bytes.value)};
}

void watchClassFile(ProgramContext& ctx) {
    ctx.classFileWatched = true;
    // With no file there yet the baseline is empty, and a file that appears later counts as a
    // change.
    ctx.classFileAsLoaded = classFileStamp(ctx);
}

bool confirmSaveOverChanges(ProgramContext& ctx) {
    // Opened only to look: whatever path leads to a save, the class on the disk is another
    // program's to write.
    if (ctx.readOnly) {
        errorBox(ctx, {ctx.classRecord.className + " is open READ ONLY here; it is not saved."});
        setLastKey(ctx, ascii::Esc);
        return false;
    }
    // Two empty stamps are equal, so a class not yet on the disk saves without a question; an
    // empty one against a filled one differs, so a file deleted since the load does ask.
    if (!ctx.classFileWatched || classFileStamp(ctx) == ctx.classFileAsLoaded) return true;
    for (;;) {
        const std::int16_t key = errorBox(
            ctx, {ctx.classRecord.className + " was changed on the disk since it was loaded,",
                  "by another program or on another computer.",
                  "Press N to save under a new class name, O to overwrite",
                  "that change, or Esc to cancel the save."});
        if (key == 'O' || key == 'o') {
            setLastKey(ctx, 0);
            return true;
        }
        if (key == 'N' || key == 'n') {
            if (!takeNewClassName(ctx)) return false;
            setLastKey(ctx, 0);
            return true;
        }
        if (key == ascii::Esc) return false;
    }
}

}  // namespace svnx
