// The rules of the data location screens, free of the screen and the disk: directory depth
// and the pathname edits, the names a new subdirectory or class may have, how a directory
// listing is split into classes and subdirectories, the entries of the class list grid and
// the moves of its highlight, and the actions the pathname screen offers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/classfile/data_location.h"

namespace svnx {

// ---- Pathnames -----------------------------------------------------------------------------

// Backslashes in the path; 0 for a root ("C:\", 3 characters or shorter).
int directoryDepth(std::string_view directory);
// The directory with one more level: the name's first 8 characters without trailing blanks,
// after a backslash unless the directory is a root. nullopt when the result would be longer
// than 59 characters.
std::optional<std::string> addDirectoryLevel(std::string_view directory, std::string_view name);
// The directory cut before its last backslash; a root keeps its backslash ("C:\A" -> "C:\").
std::string dropDirectoryLevel(std::string_view directory);

// ---- Names ---------------------------------------------------------------------------------

// A character a new subdirectory or user directory name may hold: A-Z, 0-9, (){}@#$%^&-_'~.
bool isDirectoryNameCharacter(char c);
// A name of 1..8 such characters.
bool isValidDirectoryName(std::string_view name);
// A character a class name may hold: A-Z, a-z, 0-9, (){}@#$%&-_'~ (no blank, no "^").
bool isClassNameCharacter(char c);

// ---- Listing -------------------------------------------------------------------------------

// Adds one directory entry to the lists: a directory without a period in its name is a
// subdirectory ("." and ".." are thereby left out); any other entry whose name ends in "SVD"
// is a class, named without its last 4 characters. Each list stops at 90 names.
void addListingEntry(DataLocation& data, std::string_view name, bool isDirectory);

// The school name and telephone a class file's first lines give: line 1 must be the class
// file signature; line 2 (cut to 50 characters) is the school, line 3 the telephone.
struct SchoolDetails {
    std::string schoolName;
    std::string schoolPhone;
};
std::optional<SchoolDetails> schoolFromClassFileStart(std::string_view firstBytes);

// ---- The class list grid -------------------------------------------------------------------

enum class ListEntryKind { Message, Class, Placeholder, Subdirectory };
struct ListEntry {
    ListEntryKind kind = ListEntryKind::Class;
    std::string text;
};

inline constexpr std::string_view NOTHING_HERE_TEXT =
    "There are no class files or subdirectories under this pathname.";

// The class list screen: the message when both lists are empty, the classes in ascending
// order, "<No subdirs>" when there are classes but no subdirectories, then the
// subdirectories. The pathname screen: subdirectories first, "<No classes>" when there are
// subdirectories but no classes, then the classes. At most 90 entries.
enum class ListOrder { ClassesFirst, SubdirectoriesFirst };
std::vector<ListEntry> classListEntries(const DataLocation& data, ListOrder order);

inline constexpr int GRID_ROWS = 18;
inline constexpr int GRID_COLUMN_STEP = 14;
struct GridCell {
    int row = 0;
    int col = 0;
};
// Screen place of entry 1..90: 18 rows from row 6, columns 14 apart from column 6.
GridCell classListCell(int entry);

enum class GridKey { Up, Down, Left, Right, Enter, Esc, Other };
enum class GridOutcome { Moved, Chosen, Cancelled, Refused };

// The highlight over a run of `count` grid entries starting at entry `first`. With
// columnJumps (the class list) Up and Down step by one and wrap, Left and Right jump one grid
// column (18 entries) and stop at the ends; without (choosing a subdirectory) Up/Left and
// Down/Right step by one and wrap.
struct GridCursor {
    int first = 1;
    int count = 0;
    int current = 0;  // 0..count-1
    bool columnJumps = true;
};
GridOutcome applyKey(GridCursor& cursor, GridKey key);
inline int cursorEntry(const GridCursor& cursor) {
    return cursor.first + cursor.current;
}

// ---- The pathname screen's actions ---------------------------------------------------------

enum class PathnameAction { Accept, AddLevel, DropLevel, CreateSubdirectory, Cancel };
enum class PathnameMode { Current = 2, Default = 3 };

struct PathnameMenuItem {
    PathnameAction action;
    std::string text;
};
// The actions offered for the directory shown, in menu order.
std::vector<PathnameMenuItem> pathnameActions(const DataLocation& data, std::string_view directory,
                                              PathnameMode mode);

}  // namespace svnx
