/*
 * Checks the rules for choosing a data directory and for listing, picking and describing the
 * classes in it. Names found in a directory go through addListingEntry into a DataLocation, which
 * classListEntries turns into display entries and pathnameActions uses to decide which menu items
 * to offer. The grid functions place such entries on the screen and move a cursor among them. The
 * remaining tests cover pathname arithmetic, name checks, reading the school from the start of a
 * class file, and the texts about a class or a foreign file. Most tests are tables of inputs and
 * expected results run by one loop.
 */
#include "logic/classfile/data_location_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/classfile/class_maintenance_rules.h"

namespace svnx {
namespace {

TEST(PathnameRules, DepthAddAndDrop) {
    struct Case {
        std::string directory;
        // Depth counts the names below the root, so the root itself is 0, and dropping a level
        // there returns it unchanged.
        int depth;
        std::string dropped;
    } cases[] = {
        {"C:\\", 0, "C:\\"},
        {"C:\\SVNX", 1, "C:\\"},  // one level below the root gives the root with its backslash
        {"C:\\SVNX\\DATA", 2, "C:\\SVNX"},
        {"D:\\A\\B\\C", 3, "D:\\A\\B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryDepth(c.directory), c.depth) << c.directory;
        EXPECT_EQ(dropDirectoryLevel(c.directory), c.dropped) << c.directory;
    }

    // The result holds the joined pathname, or nothing when it would be too long. A directory of 3
    // + 47 = 50 characters plus a backslash and 8 more gives 59, which is accepted; one more
    // character gives 60, which is refused.
    struct Add {
        std::string directory, name;
        std::optional<std::string> result;
    } adds[] = {
        {"C:\\", "DATA", "C:\\DATA"},
        {"C:\\SVNX", "SPRING26", "C:\\SVNX\\SPRING26"},
        {"C:\\SVNX", "AB      ", "C:\\SVNX\\AB"},          // trailing blanks of the entry go
        {"C:\\SVNX", "LONGERNAME", "C:\\SVNX\\LONGERNA"},  // first 8 characters
        {"C:\\" + std::string(46, 'X'), "ABCDEFGH", "C:\\" + std::string(46, 'X') + "\\ABCDEFGH"},
        {"C:\\" + std::string(47, 'X'), "ABCDEFGH", "C:\\" + std::string(47, 'X') + "\\ABCDEFGH"},
        {"C:\\" + std::string(48, 'X'), "ABCDEFGH", std::nullopt},  // 60 characters: too long
    };
    for (const Add& a : adds)
        EXPECT_EQ(addDirectoryLevel(a.directory, a.name), a.result)
            << a.directory << " + " << a.name;
}

TEST(NameRules, DirectoryAndClassNames) {
    // The two rules differ on purpose in this table: the caret passes in a directory name but not
    // in a class name, and lower case the other way round. The class check looks at single
    // characters and not at length, so nine letters pass it, and so does the empty name, for which
    // the loop below never runs.
    struct Case {
        std::string name;
        bool directory;  // valid as a new subdirectory
        bool className;  // every character valid in a class name
    } cases[] = {
        {"SPRING26", true, true},   {"(A){B}@#", true, true}, {"$%&-_'~", true, true},
        {"A^B", true, false},       {"A.B", false, false},    {"A*", false, false},
        {"A B", false, false},      {"spring", false, true},  {"", false, true},
        {"ABCDEFGHI", false, true}, {"A/B", false, false},    {"A\\B", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidDirectoryName(c.name), c.directory) << c.name;
        bool allClass = true;
        for (char ch : c.name) allClass = allClass && isClassNameCharacter(ch);
        EXPECT_EQ(allClass, c.className) << c.name;
    }
}

TEST(Listing, SplitsEntriesAndStopsAtNinety) {
    DataLocation data;
    // The dot entries and OLD.DIR, a directory with a dot in its name, are left out of the
    // subdirectories, and NOTES.TXT is left out of the classes. A class name is the file name less
    // its last four characters. ABCSVD has no dot but ends in SVD, so it is listed as AB.
    const struct {
        std::string name;
        bool directory;
    } entries[] = {{".", true},
                   {"..", true},
                   {"SPRING", true},
                   {"OLD.DIR", true},
                   {"CHE-3A1!.SVD", false},
                   {"NOTES.TXT", false},
                   {"HIST10.SVD", false},
                   {"A.SVD", false},
                   {"ABCSVD", false}};
    for (const auto& e : entries) addListingEntry(data, e.name, e.directory);
    EXPECT_EQ(data.subdirectories, (std::vector<std::string>{"SPRING"}));
    EXPECT_EQ(data.classNames, (std::vector<std::string>{"CHE-3A1!", "HIST10", "A", "AB"}));

    DataLocation full;
    // Both lists are offered 95 names, more than MAX_LISTED, and each must stop on its own. The
    // combined list has the same limit, so two full lists do not give twice as many entries.
    for (int i = 0; i < 95; ++i) {
        addListingEntry(full, "C" + std::to_string(i) + ".SVD", false);
        addListingEntry(full, "D" + std::to_string(i), true);
    }
    EXPECT_EQ(full.classNames.size(), MAX_LISTED);
    EXPECT_EQ(full.subdirectories.size(), MAX_LISTED);
    EXPECT_EQ(classListEntries(full, ListOrder::ClassesFirst).size(), MAX_LISTED);
}

TEST(Listing, EntriesInBothOrders) {
    using K = ListEntryKind;
    auto make = [](std::vector<std::string> classes, std::vector<std::string> subdirs) {
        DataLocation d;
        d.classNames = std::move(classes);
        d.subdirectories = std::move(subdirs);
        return d;
    };
    // Each group is sorted by itself and the order decides which group leads. A placeholder
    // appears when the leading group has entries and the second has none; if the leading group is
    // empty, the other stands alone. With both empty, a single message takes the place of the
    // list.
    struct Case {
        const char* what;
        DataLocation data;
        ListOrder order;
        std::vector<ListEntry> expected;
    };
    const Case cases[] = {
        {"nothing",
         make({}, {}),
         ListOrder::ClassesFirst,
         {{K::Message, std::string(NOTHING_HERE_TEXT)}}},
        {"classes sorted, no subdirs",
         make({"ZED", "ALPHA"}, {}),
         ListOrder::ClassesFirst,
         {{K::Class, "ALPHA"}, {K::Class, "ZED"}, {K::Placeholder, "<No subdirs>"}}},
        {"classes then subdirs",
         make({"B"}, {"S2", "S1"}),
         ListOrder::ClassesFirst,
         {{K::Class, "B"}, {K::Subdirectory, "S1"}, {K::Subdirectory, "S2"}}},
        {"subdirs only in the class list",
         make({}, {"S"}),
         ListOrder::ClassesFirst,
         {{K::Subdirectory, "S"}}},
        {"navigation: subdirs, no classes",
         make({}, {"S"}),
         ListOrder::SubdirectoriesFirst,
         {{K::Subdirectory, "S"}, {K::Placeholder, "<No classes>"}}},
        {"navigation: subdirs then classes",
         make({"C"}, {"S"}),
         ListOrder::SubdirectoriesFirst,
         {{K::Subdirectory, "S"}, {K::Class, "C"}}},
    };
    for (const Case& c : cases) {
        const auto got = classListEntries(c.data, c.order);
        // This must stop the test on a mismatch, because the loop below indexes both lists with
        // the size of one.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.expected[i].kind) << c.what << " entry " << i;
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.what << " entry " << i;
        }
    }
}

TEST(Grid, CellsAndCursorMoves) {
    // Entries count from 1 and run down columns of 18 rows, from row 6 to row 23, with columns 14
    // apart. Entry 37 has 36 entries before it, two full columns, so it is at row 6, column 6 + 2
    // * 14 = 34.
    struct Cell {
        int entry, row, col;
    } cells[] = {{1, 6, 6}, {18, 23, 6}, {19, 6, 20}, {37, 6, 34}, {90, 23, 62}};
    for (const Cell& c : cells) {
        EXPECT_EQ(classListCell(c.entry).row, c.row) << c.entry;
        EXPECT_EQ(classListCell(c.entry).col, c.col) << c.entry;
    }

    // Positions count from 0 here, unlike the entries above. With columnJumps, Left and Right move
    // by a column of 18 and stop at the ends: 5 goes to 23, but 30 would reach 48 and stops at 39.
    // Without it they move by one and wrap, as Up and Down do in both modes.
    struct Move {
        int count, from;
        bool columnJumps;
        GridKey key;
        int to;
        GridOutcome outcome;
    } moves[] = {
        {40, 0, true, GridKey::Up, 39, GridOutcome::Moved},  // wraps to the last class
        {40, 39, true, GridKey::Down, 0, GridOutcome::Moved},
        {40, 5, true, GridKey::Right, 23, GridOutcome::Moved},
        {40, 30, true, GridKey::Right, 39, GridOutcome::Moved},  // stops at the last class
        {40, 20, true, GridKey::Left, 2, GridOutcome::Moved},
        {40, 10, true, GridKey::Left, 0, GridOutcome::Moved},  // stops at the first class
        {40, 7, true, GridKey::Enter, 7, GridOutcome::Chosen},
        {40, 7, true, GridKey::Esc, 7, GridOutcome::Cancelled},
        {40, 7, true, GridKey::Other, 7, GridOutcome::Refused},
        {3, 0, false, GridKey::Left, 2, GridOutcome::Moved},  // subdirectories: by one, wrapping
        {3, 2, false, GridKey::Right, 0, GridOutcome::Moved},
        {1, 0, true, GridKey::Down, 0, GridOutcome::Moved},
    };
    for (const Move& m : moves) {
        GridCursor cursor{1, m.count, m.from, m.columnJumps};
        // applyKey moves the cursor in place and returns the outcome, so the position is checked
        // afterwards. Enter, Esc and unknown keys must leave it where it was.
        EXPECT_EQ(applyKey(cursor, m.key), m.outcome) << m.from << " key " << int(m.key);
        EXPECT_EQ(cursor.current, m.to) << m.from << " key " << int(m.key);
    }
}

TEST(PathnameActions, OfferedByWhatTheDirectoryHolds) {
    using A = PathnameAction;
    DataLocation empty;
    DataLocation withSubdir;
    withSubdir.subdirectories = {"S"};
    // Neither list is full by itself, but 45 + 45 makes 90 entries together, and that total is
    // what withholds CreateSubdirectory.
    DataLocation full;
    full.classNames.assign(45, "C");
    full.subdirectories.assign(45, "S");
    // AddLevel appears where there is a subdirectory to go into, and DropLevel where the directory
    // is below the root. The 52-character pathname offers no CreateSubdirectory: a backslash and
    // an eight-character name would bring it to 61. The mode changes only the wording of the last
    // item in these cases.
    struct Case {
        const char* what;
        const DataLocation* data;
        std::string directory;
        PathnameMode mode;
        std::vector<A> expected;
        std::string lastText;
    } cases[] = {
        {"root, empty",
         &empty,
         "C:\\",
         PathnameMode::Current,
         {A::Accept, A::CreateSubdirectory, A::Cancel},
         "Cancel and return to the Main Menu."},
        {"subdirs below the root",
         &withSubdir,
         "C:\\SVNX",
         PathnameMode::Default,
         {A::Accept, A::AddLevel, A::DropLevel, A::CreateSubdirectory, A::Cancel},
         "Cancel and return to Change Setup menu."},
        {"90 entries",
         &full,
         "C:\\SVNX",
         PathnameMode::Current,
         {A::Accept, A::AddLevel, A::DropLevel, A::Cancel},
         "Cancel and return to the Main Menu."},
        {"52 characters",
         &empty,
         "C:\\" + std::string(49, 'X'),
         PathnameMode::Current,
         {A::Accept, A::DropLevel, A::Cancel},
         "Cancel and return to the Main Menu."},
    };
    for (const Case& c : cases) {
        const auto items = pathnameActions(*c.data, c.directory, c.mode);
        std::vector<A> got;
        for (const auto& item : items) got.push_back(item.action);
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(items.back().text, c.lastText) << c.what;
    }
    EXPECT_EQ(pathnameActions(withSubdir, "C:\\SVNX", PathnameMode::Current)[2].text,
              "Drop a directory level from the pathname.");
}

TEST(SchoolFromClassFile, TakesLinesTwoAndThreeOfAClassFile) {
    const std::string school(55, 'S');
    struct Case {
        // The first line must be the marker of this format, so the start with rp gives nothing,
        // and so does a start that breaks off before the third line. A school name of 55
        // characters is cut to 50.
        std::string bytes;
        std::optional<std::string> school, phone;
    } cases[] = {
        {"svnx22\r\nLakeview\r\n(555) 555-0147\r\nmore", "Lakeview", "(555) 555-0147"},
        {"svnx22\r\n" + school + "\r\nT\r\n", std::string(50, 'S'), "T"},
        {"rp\r\nLakeview\r\nT\r\n", std::nullopt, std::nullopt},
        {"svnx22\r\nLakeview", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = schoolFromClassFileStart(c.bytes);
        ASSERT_EQ(got.has_value(), c.school.has_value()) << c.bytes;
        if (!got) continue;
        EXPECT_EQ(got->schoolName, *c.school);
        EXPECT_EQ(got->schoolPhone, *c.phone);
    }
}

TEST(DeleteTexts, SummaryAndForeignFormats) {
    ClassSummary one{"Lakeview", "HIST10", "Grade 10 History", 1, 0, 1, {"ADAMS, ANN"}};
    // With no offline students the line about them is left out, so the tests line follows the
    // student count directly.
    EXPECT_EQ(classSummaryLines(one),
              (std::vector<std::string>{"School: Lakeview", "Class: HIST10", "Grade 10 History",
                                        "There is 1 student in this class.",
                                        " 1 tests/assignments have been recorded.",
                                        "The 1 students are:", "ADAMS, ANN"}));
    // Only 20 names are given for 25 students, so the heading says "The first 20" instead of "The
    // 25". The offline line brings the lines before the names to seven.
    ClassSummary many{"S", "C", "D", 25, 2, 12, std::vector<std::string>(20, "N")};
    const auto lines = classSummaryLines(many);
    EXPECT_EQ(lines[3], "There are 25 students in this class.");
    EXPECT_EQ(lines[4], "Another 2 student(s) are offline.");
    EXPECT_EQ(lines[5], " 12 tests/assignments have been recorded.");
    EXPECT_EQ(lines[6], "The first 20 students are:");
    EXPECT_EQ(lines.size(), 7u + 20u);
    ClassSummary none{"S", "C", "D", 0, 0, 0, {}};
    // A class without students gets no heading for names, which makes the tests line the last one.
    EXPECT_EQ(classSummaryLines(none).back(), " 0 tests/assignments have been recorded.");

    EXPECT_EQ(foreignFormatLines(ClassFileKind::OlderVersion, "OLD.SVD"),
              (std::vector<std::string>{"OLD.SVD is in an older format and",
                                        "cannot be read by this version of SVN.",
                                        "Use REFORM to convert to new format."}));
    EXPECT_EQ(
        foreignFormatLines(ClassFileKind::SisterProduct, "S.SVD"),
        (std::vector<std::string>{"S.SVD is in SVN format and", "cannot be read by SVN Plus."}));
    EXPECT_TRUE(foreignFormatLines(ClassFileKind::ThisProgram, "A.SVD").empty());
}

}  // namespace
}  // namespace svnx
