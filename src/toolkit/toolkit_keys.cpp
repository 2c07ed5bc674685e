// Waiting, sound, the key reader, the clock display and today's date texts.
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "toolkit/toolkit.h"

namespace svnx {
namespace {

constexpr std::array<const char*, 12> MONTH_NAMES{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", ((n % 100) + 100) % 100);
    return buf;
}

// Ticks until the minute shown by the clock changes.
std::uint32_t ticksToNextMinute(const DateTime& now) {
    const double seconds = 60.0 - now.second - now.hundredths / 100.0;
    return static_cast<std::uint32_t>(std::ceil(seconds * TICKS_PER_SECOND));
}

// Sounds the error beep that was held for the keys typed after a refused one.
void soundHeldErrorBeep(ProgramContext& ctx) {
    if (!std::exchange(ctx.toolkit.errorBeepHeld, false)) return;
    ctx.platform.speaker->bell();
    ctx.platform.speaker->tone(900, 1);
    ctx.platform.speaker->tone(700, 1);
}

// The next key: one already typed comes at once; with none, a held error beep sounds before
// the keyboard is waited on.
std::optional<Key> nextKey(ProgramContext& ctx, std::optional<std::uint32_t> untilTick) {
    if (ctx.toolkit.errorBeepHeld) {
        if (std::optional<Key> key = ctx.platform.keyboard->poll()) return key;
        soundHeldErrorBeep(ctx);
    }
    return ctx.platform.keyboard->wait(untilTick);
}

}  // namespace

void delayTicks(ProgramContext& ctx, int ticks) {
    soundHeldErrorBeep(ctx);
    if (ticks <= 0) return;
    ctx.platform.console->present();
    ctx.platform.clock->waitUntil(ctx.platform.clock->ticks() + static_cast<std::uint32_t>(ticks));
}

void sound(ProgramContext& ctx, int hertz, int ticks) {
    if (!ctx.toolkit.soundOn) return;
    soundHeldErrorBeep(ctx);
    ctx.platform.speaker->tone(hertz, ticks);
    delayTicks(ctx, ticks);
}

void beep(ProgramContext& ctx, bool rising) {
    if (!ctx.toolkit.soundOn) return;
    if (!rising) {
        ctx.toolkit.errorBeepHeld = true;
        return;
    }
    sound(ctx, 700, 1);
    sound(ctx, 900, 1);
}

void click(ProgramContext& ctx) {
    sound(ctx, 8000, 1);
}

void flushKeys(ProgramContext& ctx) {
    ctx.platform.keyboard->flush();
}

std::optional<Key> pollKey(ProgramContext& ctx) {
    ctx.platform.console->present();  // what was drawn so far shows while the work goes on
    std::optional<Key> key = ctx.platform.keyboard->poll();
    if (!key) soundHeldErrorBeep(ctx);
    return key;
}

void showClock(ProgramContext& ctx) {
    const DateTime now = ctx.platform.clock->now();
    const int minuteOfDay = now.hour * 60 + now.minute;
    if (minuteOfDay == ctx.toolkit.lastClockMinute) return;
    ctx.toolkit.lastClockMinute = minuteOfDay;
    const std::string text = " " + twoDigits(now.hour) + ":" + twoDigits(now.minute) + " ";
    const std::uint8_t attr = colourAttr(ctx, ctx.toolkit.clockColour, Role::Blue);
    ScreenGrid& screen = ctx.platform.console->screen();
    for (std::size_t i = 0; i < text.size(); ++i)
        screen.at(1, 71 + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

Key readKey(ProgramContext& ctx, bool upperCase) {
    if (!ctx.toolkit.typeAhead) flushKeys(ctx);
    for (;;) {
        showClock(ctx);
        ctx.platform.console->present();
        const DateTime now = ctx.platform.clock->now();
        const std::uint32_t deadline = ctx.platform.clock->ticks() + ticksToNextMinute(now);
        std::optional<Key> key = nextKey(ctx, deadline);
        if (!key) continue;
        if (key->ascii == ascii::CtrlS) {
            ctx.toolkit.soundOn = !ctx.toolkit.soundOn;
            continue;
        }
        if (upperCase && key->ascii != 0 && key->ascii < 128)
            key->ascii = static_cast<std::uint8_t>(std::toupper(key->ascii));
        return *key;
    }
}

Key waitKey(ProgramContext& ctx) {
    flushKeys(ctx);
    return waitNextKey(ctx);
}

Key waitNextKey(ProgramContext& ctx) {
    ctx.platform.console->present();
    for (;;) {
        if (auto key = nextKey(ctx, std::nullopt)) return *key;
    }
}

std::int32_t dayNumber(int year, int month, int day) {
    int m = month, y = year;
    if (m > 2) {
        m += 1;
    } else {
        m += 13;
        y -= 1;
    }
    return static_cast<std::int32_t>(std::floor(365.25 * y) + std::floor(30.6001 * m) + day +
                                     1720982);
}

void todayTexts(ProgramContext& ctx) {
    const DateTime d = ctx.platform.clock->now();
    auto& t = ctx.toolkit.today;
    t[1] = twoDigits(d.year) + "-" + twoDigits(d.month) + "-" + twoDigits(d.day);
    t[2] = twoDigits(d.month) + "-" + twoDigits(d.day) + "-" + twoDigits(d.year);
    t[3] = twoDigits(d.day) + "-" + twoDigits(d.month) + "-" + twoDigits(d.year);
    t[4] = std::string(MONTH_NAMES[static_cast<std::size_t>(d.month - 1)]) + " " +
           std::to_string(d.day) + ", " + std::to_string(d.year);
    t[5] = std::to_string(dayNumber(d.year, d.month, d.day));
}

int requireMemory(ProgramContext& ctx, std::int32_t bytesNeeded) {
    if (bytesNeeded <= 0 ||
        static_cast<std::uint64_t>(bytesNeeded) <= ctx.platform.machine->freeMemoryBytes())
        return 0;
    if (bytesNeeded == 50000) return -2;
    setMessage(ctx, {"Not enough free memory."});
    messageBox(ctx, Role::Yellow, Role::Red, BoxMode::Error, true, 8, 25, 12, 24, "");
    return -1;
}

}  // namespace svnx
