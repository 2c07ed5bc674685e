/*
 * Holds the rules for choosing students and their comments, without any screen or printer access.
 * The selection functions keep the flags and their count in step, and the cursor functions turn
 * keys into a page and entry, from which the stock comment number and the list cell follow.
 */
#include "logic/reports/student_reports.h"

#include <algorithm>

#include "logic/text/text_helpers.h"

namespace svnx {

StudentSelection everyStudent(int onlineCount) {
    StudentSelection selection;
    // Clamping keeps the loop inside the array; slot 0 stays unselected.
    const int count = std::clamp(onlineCount, 0, MAX_ONLINE);
    for (int s = 1; s <= count; ++s) selection.selected[static_cast<std::size_t>(s)] = true;
    selection.count = count;
    return selection;
}

bool toggleStudent(StudentSelection& selection, int student) {
    // An unknown slot changes nothing, and its false reads the same as a student just deselected.
    if (student < 1 || student > MAX_ONLINE) return false;
    bool& flag = selection.selected[static_cast<std::size_t>(student)];
    flag = !flag;
    selection.count += flag ? 1 : -1;
    return flag;
}

std::string printableComment(std::string_view text) {
    std::string printable(text.substr(0, COMMENT_WIDTH));
    for (char& c : printable) {
        // Where char is signed, codes from 128 up would be negative and fall under 32, blanking
        // the accented letters; the cast prevents that.
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || code == 255) c = ' ';
    }
    return printable;
}

std::string typedComment(std::string_view typed) {
    return trimText(typed);
}

bool startsTypedComment(std::uint8_t ascii) {
    return (ascii >= 33 && ascii <= 126) || (ascii >= 128 && ascii <= 254);
}

void applyKey(CommentCursor& cursor, CommentKey key) {
    switch (key) {
        case CommentKey::Down:
            cursor.entry = cursor.entry == COMMENTS_PER_PAGE ? 1 : cursor.entry + 1;
            break;
        case CommentKey::Up:
            cursor.entry = cursor.entry == 1 ? COMMENTS_PER_PAGE : cursor.entry - 1;
            break;
        case CommentKey::Left:
        case CommentKey::Right:
            // Keeps the row: entry 30 goes to 60 and entry 31 to 1.
            cursor.entry +=
                cursor.entry > COMMENTS_PER_COLUMN ? -COMMENTS_PER_COLUMN : COMMENTS_PER_COLUMN;
            break;
        case CommentKey::NextPage:
        // With just two pages, forward and back both lead to the other one; a third page would
        // need separate cases.
        case CommentKey::PreviousPage:
            cursor.page = cursor.page == COMMENT_PAGES ? 1 : cursor.page + 1;
            break;
    }
}

int stockCommentAt(const CommentCursor& cursor) {
    // Entry 1 of page 2 is comment 61.
    return (cursor.page - 1) * COMMENTS_PER_PAGE + cursor.entry;
}

ListCell commentListCell(int entry) {
    if (entry <= COMMENTS_PER_COLUMN) return {4 + entry, 3};
    return {4 + entry - COMMENTS_PER_COLUMN, 42};
}

std::string commentListText(std::string_view comment) {
    std::string shown(comment.substr(0, COMMENT_LIST_WIDTH));
    // The arrow replaces the 36th character, so the width stays the same.
    if (comment.size() > COMMENT_LIST_WIDTH) shown.back() = '\x1a';
    return shown;
}

bool typefaceSwitch(const SetupRecord& setup, PrintQuality quality) {
    return quality == PrintQuality::NearLetter &&
           setup.printerName.find("KX-P1124") != std::string::npos;
}

}  // namespace svnx
