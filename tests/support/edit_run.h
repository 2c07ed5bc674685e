// The Edit screens on the virtual PC over one class or several in turn (the teacher leaves one
// for the Main Menu and the next is opened, the program's objects kept), for the screen tests
// of the Edit screens' commands.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edit/edit_session.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx::testing {

inline constexpr std::uint8_t EDIT_CURSOR = 0x4F;  // cursor colour 4: bright white on red
inline constexpr std::uint8_t EDIT_WHITE_ON_BLUE = 0x17;
inline constexpr Key ALT_Z_KEY{0, scan::AltZ};
inline constexpr Key CTRL_UP{0, scan::CtrlUp}, CTRL_DOWN{0, scan::CtrlDown};

struct EditClasses {
    explicit EditClasses(std::vector<std::shared_ptr<ClassRecord>> classes,
                         std::function<void(ProgramContext&)> prepare = {}) {
        run.start([classes, prepare](ProgramContext& ctx) {
            ctx.settings.programDirectory = "C:\\";
            ctx.data.dataDrive = "C:\\";
            ctx.data.dataDirectory = "C:\\";
            ctx.setup.cursorColour = 4;
            if (prepare) prepare(ctx);
            for (const auto& record : classes) {
                ctx.classRecord = *record;
                ctx.classRecord.changesMade = false;
                EditSession session(ctx);
                session.open();
                while (session.handleKey(readKey(ctx, false))) {
                }
            }
        });
    }
    // Leaves the open class for the next one (nothing to save).
    void nextClass() {
        run.ctx().classRecord.changesMade = false;
        run.press(Key{0, scan::AltQ});
        run.press(ENTER);  // exit to the Main Menu
    }
    int bells() { return run.platform().bells(); }
    ClassRecord& record() { return run.ctx().classRecord; }
    bool highlighted(int row, int col, int width) {
        for (int c = col; c < col + width; ++c)
            if (run.attr(row, c) != EDIT_CURSOR) return false;
        return true;
    }
    std::string area(int top, int bottom) {
        std::string out;
        for (int r = top; r <= bottom; ++r) {
            out += run.row(r);
            for (int c = 1; c <= SCREEN_COLS; ++c) out.push_back(static_cast<char>(run.attr(r, c)));
        }
        return out;
    }

    ProgramRunner run;
};

inline std::shared_ptr<ClassRecord> shared(std::unique_ptr<ClassRecord> record) {
    return std::shared_ptr<ClassRecord>(record.release());
}

}  // namespace svnx::testing
