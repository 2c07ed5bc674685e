// Saving Notes entries on the virtual PC's host folder: an entry the file already has room for
// is written in place through a journal beside the file; a journal a cut-short save left is
// finished or dropped when the file is next opened; a save killed at any moment leaves every
// entry whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "logic/notes/notes_file.h"
#include "logic/notes/notes_journal.h"
#include "notes/notes_store.h"
#include "platform/virtual/virtual_platform.h"
#include "support/class_files.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using testing::Bytes;
using testing::readHostFile;
using testing::writeHostFile;
namespace fs = std::filesystem;

constexpr const char* TEACHER = "Ms Smith";

std::string nameOf(int slot) {
    return "Student, Number " + std::to_string(slot);
}

// An entry's text; every line after the teacher's tells its generation, so that an entry
// mixing two saves shows.
std::vector<std::string> entryText(const std::string& name, int pages, int generation) {
    std::vector<std::string> lines(static_cast<std::size_t>(pages) * NOTES_PAGE_LINES);
    lines[0] = "Student: " + name;
    lines[1] = notesLine2(TEACHER);
    for (std::size_t i = 2; i < lines.size(); ++i)
        lines[i] = "generation " + std::to_string(generation) + " line " + std::to_string(i);
    return lines;
}

Bytes entryBlock(const std::string& name, int pages, int generation) {
    return encodeNotesEntry(entryText(name, pages, generation), pages, TEACHER);
}

NotesHeader headerOf(int names, int pages) {
    NotesHeader header;
    header.pages = pages;
    for (int slot = 1; slot <= names; ++slot)
        header.names[static_cast<std::size_t>(slot)] = nameOf(slot);
    return header;
}

// A file of `slots` entries of generation 0, the first `names` of them named (the others
// blank).
Bytes notesFile(int slots, int names, int pages) {
    const NotesHeader header = headerOf(names, pages);
    Bytes file;
    for (int slot = 1; slot <= slots; ++slot)
        putNotesEntry(file, header, slot,
                      slot <= names ? entryBlock(nameOf(slot), pages, 0)
                                    : encodeNotesEntry({}, pages, TEACHER));
    return file;
}

struct NotesFolder {
    NotesFolder() : ctx(platform) {
        ctx.data.dataDrive = "C:\\";
        ctx.data.dataDirectory = "C:\\";
        ctx.setup.teacherName = TEACHER;
        ctx.classRecord.className = "NOTE";
        setSound(ctx, false);
    }
    fs::path path(const char* name) const { return platform.driveFolder('C') / name; }
    bool save(const std::string& name, int pages, int generation) {
        std::optional<OpenNotesEntry> entry = openNotesEntry(ctx, NotesKind::Student, name, {});
        return entry && saveNotesEntry(ctx, *entry, entryText(name, pages, generation));
    }
    VirtualPlatform platform;
    ProgramContext ctx;
};

ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(NotesSave, AnEntryTheFileHasRoomForIsWrittenInPlaceAndOnlyWhereItChanged) {
    struct Case {
        const char* what;
        int slotsInFile;
        std::string name;
        int slot;      // where the entry goes
        bool inPlace;  // the file itself is written over, not replaced
    };
    const Case cases[] = {
        {"an entry of the file", 4, nameOf(2), 2, true},
        {"a new entry in a blank slot the file holds", 4, "Newcomer, Nell", 4, true},
        {"a new entry the file must grow for", 3, "Newcomer, Nell", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotesFolder f;
        const fs::path notes = f.path("NOTE.STP");
        writeHostFile(notes, notesFile(c.slotsInFile, 3, 2));
        const ino_t before = inodeOf(notes);
        ASSERT_TRUE(f.save(c.name, 2, 7));

        NotesHeader header = headerOf(3, 2);
        header.names[static_cast<std::size_t>(c.slot)] = c.name;
        Bytes expected = notesFile(c.slotsInFile, 3, 2);
        putNotesEntry(expected, header, c.slot, entryBlock(c.name, 2, 7));
        EXPECT_EQ(readHostFile(notes), expected);
        if (c.inPlace) {
            EXPECT_EQ(inodeOf(notes), before);
        }
        EXPECT_FALSE(fs::exists(f.path("NOTE.STJ")));
    }
}

TEST(NotesSave, AJournalFoundAtOpeningIsFinishedOnceWhenWholeAndFittingOtherwiseDropped) {
    const Bytes old = notesFile(3, 2, 2);
    // The save the journal tells of: entry 3 named and written.
    NotesHeader header = headerOf(3, 2);
    const Bytes block = entryBlock(nameOf(3), 2, 5);
    const NotesJournal journal{old.size(),
                               {{0, encodeNotesHeader(header)}, {entryOffset(3, 2), block}}};
    Bytes finished = old;
    putNotesEntry(finished, header, 3, block);
    // Cut short half way through its entry's bytes.
    Bytes halfWay = old;
    std::copy_n(encodeNotesHeader(header).begin(), NOTES_HEADER_SIZE, halfWay.begin());
    std::copy_n(block.begin(), block.size() / 2,
                halfWay.begin() + static_cast<std::ptrdiff_t>(entryOffset(3, 2)));
    const Bytes whole = encodeNotesJournal(journal);
    NotesJournal longer = journal;
    longer.fileLength += 1;

    struct Case {
        const char* what;
        Bytes file;
        Bytes journal;
        Bytes after;
    };
    const Case cases[] = {
        {"whole, the save never begun", old, whole, finished},
        {"whole, the save cut short half way", halfWay, whole, finished},
        {"whole, the save finished", finished, whole, finished},
        {"made for a file of another length", old, encodeNotesJournal(longer), old},
        {"torn", old, Bytes(whole.begin(), whole.end() - 1), old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotesFolder f;
        const fs::path notes = f.path("NOTE.STP");
        writeHostFile(notes, c.file);
        writeHostFile(f.path("NOTE.STJ"), c.journal);
        const std::optional<OpenNotesEntry> entry =
            openNotesEntry(f.ctx, NotesKind::Student, nameOf(1), {});
        EXPECT_TRUE(entry.has_value());
        EXPECT_FALSE(fs::exists(f.path("NOTE.STJ")));
        EXPECT_EQ(readHostFile(notes), c.after);
    }
}

TEST(NotesSave, AJournalIsFinishedBeforeTheNotesAreExportedForADeletedClass) {
    NotesFolder f;
    const Bytes old = notesFile(2, 2, 1);
    writeHostFile(f.path("NOTE.STP"), old);
    writeHostFile(
        f.path("NOTE.STJ"),
        encodeNotesJournal({old.size(), {{entryOffset(2, 1), entryBlock(nameOf(2), 1, 9)}}}));
    ASSERT_TRUE(exportAllNotesForDeletion(f.ctx));
    const Bytes exported = readHostFile(f.path("NOTE.XSP"));
    const std::string text(exported.begin(), exported.end());
    EXPECT_NE(text.find("generation 0 line 2"), std::string::npos);  // entry 1 as it was
    EXPECT_NE(text.find("generation 9 line 2"), std::string::npos);  // entry 2 as journalled
    EXPECT_EQ(text.find("generation 0", text.find("generation 9")), std::string::npos);
    for (const char* gone : {"NOTE.STP", "NOTE.STJ"}) EXPECT_FALSE(fs::exists(f.path(gone)));

    // A journal with no Notes file beside it is dropped, and makes none.
    writeHostFile(f.path("NOTE.STJ"), encodeNotesJournal({old.size(), {{0, old}}}));
    ASSERT_TRUE(exportAllNotesForDeletion(f.ctx));
    for (const char* gone : {"NOTE.STP", "NOTE.STJ"}) EXPECT_FALSE(fs::exists(f.path(gone)));
}

TEST(NotesSave, ASaveKilledAtAnyMomentLeavesEveryEntryWhole) {
    // A child saves entries of a full file (160 entries of 8 pages) over and over, each save a
    // new generation of its entry; it is killed at varied moments after its first save has
    // ended. Opening the file afterwards (which settles any journal) must find every entry
    // whole: all its lines of one generation.
    constexpr int PAGES = 8;
    NotesFolder f;
    const fs::path notes = f.path("NOTE.STP");
    writeHostFile(notes, notesFile(NOTES_SLOTS, NOTES_SLOTS, PAGES));
    const auto length = fs::file_size(notes);
    int generation = 0;
    for (int round = 0; round < 6; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(saved[0]);
            for (int k = 1;; ++k) {
                const int g = generation + k;
                f.save(nameOf(1 + (g * 37) % NOTES_SLOTS), PAGES, g);
                if (k == 1 && ::write(saved[1], "s", 1) != 1) ::_exit(1);
            }
        }
        ::close(saved[1]);
        // A child stuck before its first save ends fails the test rather than hanging it.
        pollfd first{saved[0], POLLIN, 0};
        if (::poll(&first, 1, 30000) != 1) ::kill(child, SIGKILL);
        char mark = 0;
        ASSERT_EQ(::read(saved[0], &mark, 1), 1);
        ::close(saved[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        generation += 1000;  // each round's generations apart from the last's
    }
    std::map<std::string, int> changed;
    for (int slot = 1; slot <= NOTES_SLOTS; ++slot) {
        const std::optional<OpenNotesEntry> entry =
            openNotesEntry(f.ctx, NotesKind::Student, nameOf(slot), {});
        ASSERT_TRUE(entry && !entry->isNew) << slot;
        const std::string& first = entry->lines[2];
        const std::string tag = first.substr(0, first.find(" line"));
        for (std::size_t i = 2; i < entry->lines.size(); ++i)
            ASSERT_EQ(entry->lines[i], tag + " line " + std::to_string(i)) << slot;
        if (tag != "generation 0") ++changed[tag];
    }
    EXPECT_FALSE(changed.empty());
    EXPECT_FALSE(fs::exists(f.path("NOTE.STJ")));
    EXPECT_EQ(fs::file_size(notes), length);
}

}  // namespace
}  // namespace svnx
