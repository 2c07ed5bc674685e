// The usual boxes of the program over the message box: the error box that waits, the
// information box that stays while work goes on, a titled dialogue box, and the scope guard
// that takes a box away again on every way out of the code that showed it.
#pragma once

#include <initializer_list>
#include <string_view>

#include "toolkit/colours.h"
#include "toolkit/ui_context.h"

namespace svnx {

// The message box's modes, by their numbers.
enum class BoxMode : int {
    Empty = 0,    // only the empty box, at the given place
    AtPlace = 1,  // the lines at the box's left column + 3; the box stays
    Error = 2,    // centred, yellow on red; waits for a key and goes again
    Centred = 3,  // centred; the box stays
};

// Takes a box left on the screen away again (page 3 back), if one is showing.
void closeBox(UiContext& ctx);

// Keeps a box on the screen for as long as it lives and takes it away when it goes out of
// scope (or at close()). A box another box has already taken away is left alone.
class [[nodiscard]] BoxOnScreen {
  public:
    explicit BoxOnScreen(UiContext& ctx) : ctx_(&ctx) {}
    BoxOnScreen(BoxOnScreen&& other) noexcept : ctx_(other.ctx_) { other.ctx_ = nullptr; }
    BoxOnScreen(const BoxOnScreen&) = delete;
    BoxOnScreen& operator=(const BoxOnScreen&) = delete;
    BoxOnScreen& operator=(BoxOnScreen&&) = delete;
    ~BoxOnScreen() { close(); }
    void close() {
        if (ctx_ != nullptr) closeBox(*ctx_);
        ctx_ = nullptr;
    }

  private:
    UiContext* ctx_;
};

// The error box: the lines in yellow on red with the falling beep; waits for a key (kept in
// lastKey: 13 Enter, 27 Esc) and takes itself away. Returns lastKey.
std::int16_t errorBox(UiContext& ctx, std::initializer_list<std::string_view> lines);
// The information box: the lines in light magenta on black, centred, no beep. It stays on the
// screen while the work goes on.
BoxOnScreen informationBox(UiContext& ctx, std::initializer_list<std::string_view> lines);
// A centred box with a title in its top border, in the given colours; it stays on the screen.
BoxOnScreen dialogueBox(UiContext& ctx, std::string_view title, Role fg, Role bg,
                        std::initializer_list<std::string_view> lines);

}  // namespace svnx
