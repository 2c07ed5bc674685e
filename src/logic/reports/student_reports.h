// What the progress report and the individual grade report share: the students chosen for
// them, the four comments tagged to each, and the rules of the comment screen on which the
// teacher picks those comments from the comment bank or types them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/classfile/class_record.h"
#include "logic/classfile/comments_format.h"
#include "logic/classfile/setup_record.h"
#include "logic/reports/report_job.h"

namespace svnx {

// ---- Students ----------------------------------------------------------------------------

// The online students a report is printed for.
struct StudentSelection {
    std::array<bool, MAX_ONLINE + 1> selected{};  // slots 1..90
    int count = 0;
};

// Every online student 1..onlineCount.
StudentSelection everyStudent(int onlineCount);
// Selects or deselects a student; true when it is selected now.
bool toggleStudent(StudentSelection& selection, int student);

// ---- Tagged comments ---------------------------------------------------------------------

inline constexpr int COMMENT_SLOTS = 4;
using StudentComments = std::array<std::string, COMMENT_SLOTS>;  // slots 1..4 as 0..3
// The four comments of each online student slot 1..90; an empty text prints as a blank field.
using TaggedComments = std::array<StudentComments, MAX_ONLINE + 1>;

// A comment as it may be printed: control characters (which a printer would take as commands)
// become blanks, and it is cut to the 55 characters of its field.
std::string printableComment(std::string_view text);
// A typed comment: without blanks at either end; an empty result is no comment.
std::string typedComment(std::string_view typed);
// Whether a key starts a typed comment: a printable character other than the blank, the
// code page 437 letters and signs included.
bool startsTypedComment(std::uint8_t ascii);

// ---- The stock list ----------------------------------------------------------------------

inline constexpr int COMMENT_PAGES = 2;
inline constexpr int COMMENTS_PER_PAGE = 60;
inline constexpr int COMMENTS_PER_COLUMN = 30;
inline constexpr std::size_t COMMENT_LIST_WIDTH = 36;

// The cursor of the stock list: a page and an entry 1..60 of that page.
struct CommentCursor {
    int page = 1;
    int entry = 1;
};

enum class CommentKey { Down, Up, Left, Right, NextPage, PreviousPage };

// Down and Up step by one and wrap between 60 and 1; Left and Right go to the other column
// (30 entries on or back); the page keys turn to the other page, keeping the entry.
void applyKey(CommentCursor& cursor, CommentKey key);

// The stock comment number (1..120) under the cursor.
int stockCommentAt(const CommentCursor& cursor);

struct ListCell {
    int row;
    int col;
};
// Where entry 1..60 of a page is listed: rows 5..34, columns 3 and 42.
ListCell commentListCell(int entry);

// A stock comment as listed: its first 36 characters, and a comment longer than that shows a
// right arrow (1A hex) as its 36th.
std::string commentListText(std::string_view comment);

// ---- Shared by both reports' pages -------------------------------------------------------

// The KX-P1124's typeface commands frame the comment block when it prints in near letter
// quality.
bool typefaceSwitch(const SetupRecord& setup, PrintQuality quality);

}  // namespace svnx
