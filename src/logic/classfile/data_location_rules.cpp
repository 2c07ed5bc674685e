// The rules of the data location screens.
#include "logic/classfile/data_location_rules.h"

#include <algorithm>
#include <array>

#include "logic/classfile/class_file_format.h"
#include "logic/text/text_helpers.h"

namespace svnx {
namespace {

constexpr std::size_t MAX_NAME = 8;
constexpr std::size_t MAX_PATH_AFTER_ADD = 59;
// A new subdirectory is offered only while the directory is shorter than this.
constexpr std::size_t CREATE_BELOW_LENGTH = 52;
constexpr std::string_view DIRECTORY_SYMBOLS = "(){}@#$%^&-_'~";
// Leaves out "^", which TEMPORARY_CLASS_FILE contains, so a class name made of the allowed
// characters cannot collide with the temporary file.
constexpr std::string_view CLASS_NAME_SYMBOLS = "(){}@#$%&-_'~";

bool isUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Takes a copy, so the lists in DataLocation keep their listing order. The order is by character
// code, which puts "Z" before "a".
std::vector<std::string> sortedNames(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int directoryDepth(std::string_view directory) {
    // Decided by length because a root also holds a backslash: "C:\" gives 0, "C:\SVNX" gives 1
    // and "C:\A\B" gives 2.
    if (directory.size() <= 3) return 0;
    return static_cast<int>(std::count(directory.begin(), directory.end(), '\\'));
}

std::optional<std::string> addDirectoryLevel(std::string_view directory, std::string_view name) {
    const std::string level = trimTrailingBlanks(name.substr(0, MAX_NAME));
    std::string result(directory);
    // "C:\" plus "DATA" becomes "C:\DATA", and "C:\SVNX" becomes "C:\SVNX\DATA". The empty test
    // must stand before back(), which is undefined on an empty string.
    if (directoryDepth(directory) > 0 || result.empty() || result.back() != '\\') result += '\\';
    result += level;
    // Measured on the finished path, after the name was cut and trimmed: 50 characters, a
    // backslash and an 8-character name make 59 and pass, one more is refused.
    if (result.size() > MAX_PATH_AFTER_ADD) return std::nullopt;
    return result;
}

// Cuts at the last backslash, so "C:\A\B" becomes "C:\A". Text without a backslash comes back
// unchanged.
std::string dropDirectoryLevel(std::string_view directory) {
    const std::size_t slash = directory.rfind('\\');
    if (slash == std::string_view::npos) return std::string(directory);
    // A root ("C:\") keeps its backslash.
    if (slash <= 2) return std::string(directory.substr(0, slash + 1));
    return std::string(directory.substr(0, slash));
}

bool isDirectoryNameCharacter(char c) {
    return isUpperOrDigit(c) || DIRECTORY_SYMBOLS.find(c) != std::string_view::npos;
}

bool isValidDirectoryName(std::string_view name) {
    return !name.empty() && name.size() <= MAX_NAME &&
           std::all_of(name.begin(), name.end(), isDirectoryNameCharacter);
}

bool isClassNameCharacter(char c) {
    return isUpperOrDigit(c) || (c >= 'a' && c <= 'z') ||
           CLASS_NAME_SYMBOLS.find(c) != std::string_view::npos;
}

void addListingEntry(DataLocation& data, std::string_view name, bool isDirectory) {
    if (isDirectory && name.find('.') == std::string_view::npos) {
        if (data.subdirectories.size() < MAX_LISTED) data.subdirectories.emplace_back(name);
        return;
    }
    // The length test keeps size() - 4 below from wrapping around. The match is on capital letters
    // only.
    if (name.size() < 4 || !name.ends_with("SVD")) return;
    // "MATH1.SVD" has 9 characters, so the first 5 are kept, giving "MATH1". Entries beyond the
    // limit are dropped without a sign to the caller.
    if (data.classNames.size() < MAX_LISTED)
        data.classNames.push_back(
            trimTrailingBlanks(name.substr(0, std::min(name.size() - 4, MAX_NAME))));
}

std::optional<SchoolDetails> schoolFromClassFileStart(std::string_view firstBytes) {
    std::array<std::string, 3> lines;
    std::size_t at = 0;
    for (std::string& line : lines) {
        const std::size_t end = firstBytes.find('\n', at);
        // All three lines must end in a line feed within the bytes given, so the caller has to
        // read far enough to cover the third.
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view text = firstBytes.substr(at, end - at);
        // Without a carriage return find gives npos and substr keeps the whole line, so plain line
        // feeds work too.
        text = text.substr(0, text.find('\r'));
        line = std::string(text);
        at = end + 1;
    }
    if (lines[0] != CLASS_FILE_SIGNATURE) return std::nullopt;
    // Only the telephone loses its trailing blanks; the school name keeps any within its width.
    return SchoolDetails{lines[1].substr(0, SCHOOL_NAME_WIDTH), trimTrailingBlanks(lines[2])};
}

std::vector<ListEntry> classListEntries(const DataLocation& data, ListOrder order) {
    std::vector<ListEntry> entries;
    const bool noClasses = data.classNames.empty();
    const bool noSubdirs = data.subdirectories.empty();
    if (noClasses && noSubdirs) {
        entries.push_back({ListEntryKind::Message, std::string(NOTHING_HERE_TEXT)});
        return entries;
    }
    auto addAll = [&](const std::vector<std::string>& names, ListEntryKind kind) {
        for (const std::string& name : sortedNames(names)) entries.push_back({kind, name});
    };
    if (order == ListOrder::ClassesFirst) {
        addAll(data.classNames, ListEntryKind::Class);
        // Both lists being empty was handled above, so this placeholder always follows at least
        // one class.
        if (noSubdirs) entries.push_back({ListEntryKind::Placeholder, data.noSubdirsText});
        addAll(data.subdirectories, ListEntryKind::Subdirectory);
    } else {
        addAll(data.subdirectories, ListEntryKind::Subdirectory);
        if (noClasses) entries.push_back({ListEntryKind::Placeholder, data.noClassesText});
        addAll(data.classNames, ListEntryKind::Class);
    }
    // The cut falls on the group added last: 90 classes push out every subdirectory, or the
    // placeholder that would have been entry 91.
    if (entries.size() > MAX_LISTED) entries.resize(MAX_LISTED);
    return entries;
}

// Entries count from 1 and run down each column: entry 1 is at row 6, column 6, entry 18 at row
// 23, entry 19 at row 6, column 20, and entry 90 at row 23, column 62.
GridCell classListCell(int entry) {
    return {5 + (entry - 1) % GRID_ROWS + 1, 6 + GRID_COLUMN_STEP * ((entry - 1) / GRID_ROWS)};
}

GridOutcome applyKey(GridCursor& cursor, GridKey key) {
    const int last = cursor.count - 1;
    // An empty run has no valid position, so this must return before last, then -1 or less, can be
    // stored in the cursor.
    if (cursor.count <= 0)
        return key == GridKey::Esc ? GridOutcome::Cancelled : GridOutcome::Refused;
    // Left and Right count as single steps only without columnJumps; otherwise they fall through
    // to the switch.
    const bool back = key == GridKey::Up || (!cursor.columnJumps && key == GridKey::Left);
    const bool forward = key == GridKey::Down || (!cursor.columnJumps && key == GridKey::Right);
    if (back) {
        cursor.current = cursor.current == 0 ? last : cursor.current - 1;
        return GridOutcome::Moved;
    }
    if (forward) {
        cursor.current = cursor.current == last ? 0 : cursor.current + 1;
        return GridOutcome::Moved;
    }
    switch (key) {
        case GridKey::Left:
            // Stops at the first entry instead of keeping the row: from 25 it goes to 7, from 5 to
            // 0.
            cursor.current = std::max(0, cursor.current - GRID_ROWS);
            return GridOutcome::Moved;
        case GridKey::Right:
            // With 40 entries a jump from 30 lands on 39, the last. A key that changes nothing at
            // an end still reports Moved.
            cursor.current = std::min(last, cursor.current + GRID_ROWS);
            return GridOutcome::Moved;
        case GridKey::Enter:
            return GridOutcome::Chosen;
        case GridKey::Esc:
            return GridOutcome::Cancelled;
        default:
            return GridOutcome::Refused;
    }
}

// Each optional action is added only when it can apply to the directory shown, so a menu position
// does not identify an action; use the item's action field.
std::vector<PathnameMenuItem> pathnameActions(const DataLocation& data, std::string_view directory,
                                              PathnameMode mode) {
    std::vector<PathnameMenuItem> items;
    items.push_back({PathnameAction::Accept, "Accept pathname shown above."});
    if (!data.subdirectories.empty())
        items.push_back({PathnameAction::AddLevel, "Add a directory level to pathname."});
    if (directoryDepth(directory) > 0)
        items.push_back({PathnameAction::DropLevel, "Drop a directory level from the pathname."});
    // The new name needs a free place in the listing: 89 classes and subdirectories together still
    // allow it, 90 do not.
    if (data.classNames.size() + data.subdirectories.size() < MAX_LISTED &&
        directory.size() < CREATE_BELOW_LENGTH)
        items.push_back({PathnameAction::CreateSubdirectory, "Create a new subdirectory."});
    items.push_back({PathnameAction::Cancel, mode == PathnameMode::Current
                                                 ? "Cancel and return to the Main Menu."
                                                 : "Cancel and return to Change Setup menu."});
    return items;
}

}  // namespace svnx
