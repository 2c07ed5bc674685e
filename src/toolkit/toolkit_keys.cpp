// Waiting, sound, the key reader, the clock display and today's date texts.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/terminal_made_keys.h"
#include "toolkit/toolkit.h"
#include "toolkit/toolkit_access.h"

namespace svnx {
namespace {

// Paces the program: it waits, sounds tones, reads keys, and keeps the clock and date texts up to
// date. The waits present the console before they block, so what was drawn is visible. A refused
// key's beep is only noted in errorBeepHeld; it sounds once the keyboard has no key ready, or when
// a delay or another tone comes first. readKey, waitKey and waitNextKey all fetch through nextKey,
// which applies that rule.
constexpr std::array<const char*, 12> MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string twoDigits(int n) {
    // The double modulo keeps the result in 0..99 for negative numbers too: 2024 gives "24", 5
    // gives "05", -1 gives "99".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
    return buf;
}

// Ticks until the minute shown by the clock changes.
std::uint32_t ticksToNextMinute(const DateTime& now) {
    const double seconds = 60.0 - now.second - now.hundredths / 100.0;
    // Rounded up so that the wait does not end before the minute has changed; at 30.50 seconds,
    // 29.5 seconds' worth of ticks remain.
    return static_cast<std::uint32_t>(std::ceil(seconds * TICKS_PER_SECOND));
}

// Sounds the error beep that was held for the keys typed after a refused one.
void soundHeldErrorBeep(UiContext& ctx) {
    // The flag is cleared as it is read, so one held beep sounds once. The speaker is called
    // directly because sound() would wait and would call back into this function.
    if (!std::exchange(toolkitState(ctx).errorBeepHeld, false)) return;
    ctx.speaker().bell();
    ctx.speaker().tone(900, 1);
    ctx.speaker().tone(700, 1);
}

// The next key: one already typed comes at once; with none, a held error beep sounds before
// the keyboard is waited on.
std::optional<Key> nextKey(UiContext& ctx, std::optional<std::uint32_t> untilTick) {
    if (toolkitState(ctx).errorBeepHeld) {
        // A key already waiting is returned with the flag still set, so the beep stays held
        // through a burst of keys.
        if (std::optional<Key> key = ctx.keyboard().poll()) return key;
        soundHeldErrorBeep(ctx);
    }
    return ctx.keyboard().wait(untilTick);
}

}  // namespace

void delayTicks(UiContext& ctx, int ticks) {
    soundHeldErrorBeep(ctx);
    if (ticks <= 0) return;
    ctx.console().present();
    ctx.clock().waitUntil(ctx.clock().ticks() + static_cast<std::uint32_t>(ticks));
}

void delayDiscardingKeys(UiContext& ctx, int discardTicks, int keepTicks) {
    soundHeldErrorBeep(ctx);
    ctx.console().present();
    Clock& clock = ctx.clock();
    // Both limits are fixed before the loop, so keys thrown away do not lengthen the delay.
    // Negative counts are treated as zero.
    const std::uint32_t keepFrom =
        clock.ticks() + static_cast<std::uint32_t>(std::max(discardTicks, 0));
    const std::uint32_t until = keepFrom + static_cast<std::uint32_t>(std::max(keepTicks, 0));
    // A key typed before keepFrom wakes the wait and is thrown away. One typed later stays, and
    // the rest of the time passes without looking at the keyboard.
    while (ctx.keyboard().waitTyped(until)) {
        // The signed difference stays right when the tick counter wraps past its 32-bit limit.
        // With keepFrom 1000, a key at tick 990 gives -10 and is flushed; one at 1004 gives 4 and
        // is left in the buffer.
        if (static_cast<std::int32_t>(clock.ticks() - keepFrom) >= 0) {
            clock.waitUntil(until);
            return;
        }
        ctx.keyboard().flush();
    }
}

void sound(UiContext& ctx, int hertz, int ticks) {
    if (!toolkitState(ctx).soundOn) return;
    // A held error beep goes first, so the tones are heard in the order they were asked for.
    soundHeldErrorBeep(ctx);
    ctx.speaker().tone(hertz, ticks);
    delayTicks(ctx, ticks);
}

void beep(UiContext& ctx, bool rising) {
    if (!toolkitState(ctx).soundOn) return;
    if (!rising) {
        toolkitState(ctx).errorBeepHeld = true;
        return;
    }
    sound(ctx, 700, 1);
    sound(ctx, 900, 1);
}

void click(UiContext& ctx) {
    sound(ctx, 8000, 1);
}

void flushKeys(UiContext& ctx) {
    ctx.keyboard().flush();
}

std::optional<Key> pollKey(UiContext& ctx) {
    ctx.console().present();  // what was drawn so far shows while the work goes on
    std::optional<Key> key = ctx.keyboard().poll();
    // Finding no key counts as the end of a burst, so the held beep is released here too.
    if (!key) soundHeldErrorBeep(ctx);
    return key;
}

void showClock(UiContext& ctx) {
    const DateTime now = ctx.clock().now();
    // Minutes since midnight, 0..1439 (13:07 is 787), so the -1 stored by invalidating code never
    // matches and forces a redraw.
    const int minuteOfDay = now.hour * 60 + now.minute;
    if (minuteOfDay == toolkitState(ctx).lastClockMinute) return;
    toolkitState(ctx).lastClockMinute = minuteOfDay;
    const std::string text = " " + twoDigits(now.hour) + ":" + twoDigits(now.minute) + " ";
    const std::uint8_t attr = colourAttr(ctx, toolkitState(ctx).clockColour, Role::Blue);
    // Writes to the visible screen directly, so the clock does not land in a page chosen as the
    // draw target.
    ScreenGrid& screen = ctx.console().screen();
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.at(1, 71 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

Key readKey(UiContext& ctx, bool upperCase) {
    // Flushed once on entry and not in the loop, so keys typed while the clock is redrawn or after
    // Ctrl+S are kept.
    if (!toolkitState(ctx).typeAhead) flushKeys(ctx);
    for (;;) {
        showClock(ctx);
        ctx.console().present();
        const DateTime now = ctx.clock().now();
        // The wait ends at the next minute at the latest, which brings the loop round to redraw
        // the clock.
        const std::uint32_t deadline = ctx.clock().ticks() + ticksToNextMinute(now);
        std::optional<Key> key = nextKey(ctx, deadline);
        if (!key) {
            if (toolkitState(ctx).whileIdle) toolkitState(ctx).whileIdle();
            continue;
        }
        if (key->ascii == ascii::CtrlS) {
            toolkitState(ctx).soundOn = !toolkitState(ctx).soundOn;
            continue;
        }
        // A refused character does not reach the caller. Its beep is only held, so the next pass
        // reads any keys queued behind it at once.
        if (*key == UNTYPEABLE_CHARACTER) {
            beep(ctx, false);
            continue;
        }
        // Extended keys, with ASCII 0, and codes from 128 up pass through unchanged.
        if (upperCase && key->ascii != 0 && key->ascii < 128)
            key->ascii = static_cast<std::uint8_t>(std::toupper(key->ascii));
        return *key;
    }
}

Key waitKey(UiContext& ctx) {
    flushKeys(ctx);
    return waitNextKey(ctx);
}

Key waitNextKey(UiContext& ctx) {
    ctx.console().present();
    for (;;) {
        // There is no deadline, so the clock is not refreshed during this wait, and Ctrl+S is
        // returned like any other key.
        if (auto key = nextKey(ctx, std::nullopt)) return *key;
    }
}

std::int32_t dayNumber(int year, int month, int day) {
    int m = month, y = year;
    // January and February count as months 14 and 15 of the year before, which puts the leap day
    // at the end of the counted year. For 1 January 2000, m is 14 and y 1999: 730134 + 428 + 1 +
    // 1720982 = 2451545. Every fourth year counts as a leap year, so differences between dates are
    // exact from March 1900 to February 2100.
    if (m > 2) {
        m += 1;
    } else {
        m += 13;
        y -= 1;
    }
    return static_cast<std::int32_t>(std::floor(365.25 * y) + std::floor(30.6001 * m) + day +
                                     1720982);
}

void todayTexts(UiContext& ctx) {
    const DateTime d = ctx.clock().now();
    auto& t = toolkitState(ctx).today;
    // For 5 March 2024 the slots hold "24-03-05", "03-05-24", "05-03-24", "Mar 5, 2024" and
    // "2460375"; slot 0 is not filled.
    t[1] = twoDigits(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
    t[2] = twoDigits(d.month) + "-" + twoDigits(d.day) + "-" + twoDigits(d.year);
    t[3] = twoDigits(d.day) + "-" + twoDigits(d.month) + "-" + twoDigits(d.year);
    t[4] = std::string(MONTH_NAMES[static_cast<std::size_t>(d.month - 1)]) + " " +
           std::to_string(d.day) + ", " + std::to_string(d.year);
    t[5] = std::to_string(dayNumber(d.year, d.month, d.day));
}

int requireMemory(UiContext& ctx, std::int32_t bytesNeeded) {
    // Zero and negative requests succeed before the cast, which would turn a negative number into
    // a huge one.
    if (bytesNeeded <= 0 ||
        static_cast<std::uint64_t>(bytesNeeded) <= ctx.machine().freeMemoryBytes())
        return 0;
    if (bytesNeeded == 50000) return -2;
    setMessage(ctx, {"Not enough free memory."});
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 8, 25, 12, 24, "");
    return -1;
}

}  // namespace svnx
