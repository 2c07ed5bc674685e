/*
 * Runs a one-line entry as a loop that draws the field, reads a key and handles it, until a
 * handler returns the key that ends the entry. The text lives in entry_ and changes through the
 * line edit functions under rules_. With a prompt, the constructor opens a box and moves the field
 * into it; without one, the field is the cell itself. Every ending passes through finish, which
 * hides the cursor and closes the box or repaints the cell.
 */
#include "toolkit/cell_editor.h"

#include <algorithm>

#include "logic/edit/date_entry.h"
#include "logic/text/line_edit.h"
#include "logic/text/text_helpers.h"
#include "toolkit/boxes.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

constexpr char UNFILLED = static_cast<char>(0xF9);  // "∙"

bool isArrow(const Key& key) {
    return key.extended() && (key.scan == scan::Up || key.scan == scan::Down ||
                              key.scan == scan::Left || key.scan == scan::Right);
}

bool isDatePrompt(std::string_view prompt) {
    return prompt.starts_with("Date");
}

class Editor {
  public:
    Editor(UiContext& ctx, const CellEditorRequest& request)
        : ctx_(ctx),
          r_(request),
          attr_(colourAttr(ctx, Role::BrightWhite, Role::Blue)),
          rules_{request.width, LineEditing::Append,
                 [accepted = request.accepted](unsigned char c) { return accepted.accepts(c); },
                 true} {
        if (!request.prompt.empty()) openBox();
    }

    CellEditorResult run() {
        if (!r_.prompt.empty() && isDatePrompt(r_.prompt)) {
            if (auto done = offerToday()) return finish(*done);
        } else if (r_.prompt.empty() && r_.firstKey) {
            // Sent through the same filter as later keys, so an opening key that is not accepted
            // leaves the entry empty.
            type(*r_.firstKey);
        }
        for (;;) {
            draw();
            if (auto done = handle(readKey(ctx_, false))) return finish(*done);
        }
    }

  private:
    void openBox() {
        toolkitState(ctx_).messageLines[1] = std::string(r_.prompt);
        toolkitState(ctx_).messageLines[2] =
            std::string(static_cast<std::size_t>(r_.width), UNFILLED);
        messageBox(ctx_, Role::Black, Role::Cyan, BoxMode::AtPlace, false, r_.boxTop, r_.boxLeft, 0,
                   0, "");
        // These offsets must match where the message box puts its second line: a box at row 10,
        // column 20 has its field at row 14, column 23.
        fieldRow_ = r_.boxTop + 4;
        fieldCol_ = r_.boxLeft + 3;
    }

    void draw() {
        putText(ctx_, fieldRow_, fieldCol_, lineEditShown(entry_, rules_, UNFILLED), attr_);
        locate(ctx_, fieldRow_, fieldCol_ + lineEditCursor(entry_, rules_));
        showCursor(ctx_, true);
    }

    // A key the entry cannot take is passed over without a sound.
    void type(const Key& key) {
        if (key.extended()) return;
        applyLineKey(entry_, rules_, {LineKey::Character, key.ascii});
    }

    // Today's date in the date format last used; Tab steps the format, Enter or an arrow
    // takes the date, any other key starts an ordinary entry with that key.
    std::optional<Key> offerToday() {
        const DateTime d = ctx_.clock().now();
        // A reference into the shared toolkit state, so a format chosen with Tab is the one
        // offered for the next date.
        int& format = toolkitState(ctx_).dateEntryFormat;
        for (;;) {
            entry_ = startLineEdit(rules_, dateEntryText(format, d.year, d.month, d.day));
            draw();
            const Key key = readKey(ctx_, false);
            if (key.ascii == ascii::Tab) {
                format = nextDateFormat(format);
                continue;
            }
            if (key.ascii == ascii::Enter || isArrow(key)) return key;
            // The offered date is dropped before the key is handled. A "7" therefore starts a new
            // entry, and Esc finds the entry empty and cancels at once instead of only clearing
            // the date.
            entry_ = startLineEdit(rules_);
            if (auto done = handle(key)) return done;
            return std::nullopt;
        }
    }

    // One key; the key that ends the entry, if it does.
    std::optional<Key> handle(const Key& key) {
        if (key.ascii == ascii::Backspace) {
            applyLineKey(entry_, rules_, {LineKey::Backspace});
        } else if (key.ascii == ascii::Esc) {
            // Esc on typed text clears it and the editor goes on; a second Esc finds it empty and
            // ends the entry.
            if (entry_.field.empty()) return key;
            entry_ = startLineEdit(rules_);
        } else if (key.ascii == ascii::Enter || isArrow(key)) {
            if (!entry_.field.empty()) return key;
        } else {
            type(key);
        }
        return std::nullopt;
    }

    CellEditorResult finish(const Key& last) {
        CellEditorResult result;
        result.lastKey = last;
        result.cancelled = last.ascii == ascii::Esc;
        if (!result.cancelled) result.text = lineEditText(entry_, rules_);
        showCursor(ctx_, false);
        // Accepted in place, the text is padded to the field's width, which wipes the unfilled
        // dots. Cancelled in place, the cell keeps the empty field last drawn; its former content
        // is not put back here.
        if (!r_.prompt.empty()) {
            closeBox(ctx_);
        } else if (!result.cancelled) {
            putText(ctx_, fieldRow_, fieldCol_,
                    padRight(lineEditText(entry_, rules_), static_cast<std::size_t>(r_.width)),
                    attr_);
        }
        click(ctx_);
        return result;
    }

    // Members are initialised in this order, and it matters: fieldRow_ and fieldCol_ read r_, and
    // entry_ reads rules_. The request is held by reference and must outlive the editor.
    UiContext& ctx_;
    const CellEditorRequest& r_;
    const std::uint8_t attr_;
    const LineEditRules rules_;
    int fieldRow_ = r_.row;
    int fieldCol_ = r_.col;
    LineEditState entry_ = startLineEdit(rules_);
};

}  // namespace

CellEditorResult editCell(UiContext& ctx, const CellEditorRequest& request) {
    return Editor(ctx, request).run();
}

}  // namespace svnx
