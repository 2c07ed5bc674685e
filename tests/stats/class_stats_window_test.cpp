#include "stats/class_stats_window.h"

#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "logic/marks/recalculation.h"
#include "services/file_services.h"
#include "support/class_files.h"
#include "support/marks_class_builder.h"
#include "support/program_runner.h"
#include "toolkit/toolkit.h"

namespace svnx {
namespace {

using namespace svnx::testing;
using test_support::buildClass;
using test_support::N;
using test_support::X;

constexpr int FIRST_ROW = 18;
constexpr std::uint8_t WHITE_ON_BLUE = 0x17;

const std::vector<std::string> LABELS = {
    "Students online:",         "Students offline:",   "Number of tests:",
    "Class average: ",          "Class median: ",      "SD of student averages: ",
    "Avg C.Coeff. all tests: ", "Range of averages: ", "Percentage failing: ",
    "Trend (last 3 tests): ",   "Total `no scores': ", "Excused `no scores': ",
    "Total absences: ",         "Unauth'd absences: ", "Total times late: ",
};

// Columns 21..59 of a row inside the window: the label with its colon in column 45, the
// value from column 47.
std::string insideRow(std::string_view label, std::string_view value) {
    std::string row(80, ' ');
    row.replace(45 - 1 - label.rfind(':'), label.size(), label);
    row.replace(47 - 1, value.size(), value);
    return row.substr(20, 39);
}

// The Class Stats window opened over a blue screen, on a class given by a builder.
struct StatsWindow {
    StatsWindow(std::unique_ptr<ClassRecord> record, std::int16_t passMark = 50,
                std::function<void(ProgramRunner&)> prepare = {}) {
        ProgramContext& ctx = run.ctx();
        ctx.setup.passMark = passMark;
        deriveAllMarks(*record, ctx.setup);
        ctx.classRecord = *record;
        if (prepare) prepare(run);
        run.start([](ProgramContext& c) {
            clearScreen(c, colourAttr(c, Role::White, Role::Blue));
            showClassStats(c, 7);
        });
    }
    // Rows 18..32 from column 21: each label and value, then the box's right border.
    void expectValues(const std::vector<std::string>& values) {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < LABELS.size(); ++i)
            rows.push_back(insideRow(LABELS[i], values[i]) + "\xBA");
        EXPECT_TRUE(run.showsRows(FIRST_ROW, rows, 21));
    }
    ProgramRunner run;
};

// Four students on four tests of weight 25, test 1 carried forward. Every student keeps the
// same mark on tests 1-3 and gains 10 on test 4, so each test's marks rise exactly with the
// earlier averages (coefficient 1 on tests 2, 3 and 4). Averages 62.5, 72.5, 82.5, 92.5
// round to 63, 73, 83, 93.
std::unique_ptr<ClassRecord> fourStudents() {
    auto record = buildClass(
        {{100, 25}, {100, 25}, {100, 25}, {100, 25}},
        {{60, 60, 60, 70}, {70, 70, 70, 80}, {80, 80, 80, 90}, {90, 90, 90, 100}}, {{N, N, N, N}});
    record->tests[1].name = "So.Far";
    auto attend = [&](int s, std::int16_t a, std::int16_t u, std::int16_t l) {
        record->students[s].absences = a;
        record->students[s].unauthorisedAbsences = u;
        record->students[s].lates = l;
    };
    attend(1, 5, 2, 1);
    attend(2, 3, 1, 0);
    attend(FIRST_OFFLINE_SLOT, 10, 10, 10);  // offline: never counted
    return record;
}

TEST(ClassStatsWindow, ShowsEveryStatisticAtItsRow) {
    StatsWindow w(fourStudents(), 65);
    ProgramRunner& run = w.run;
    EXPECT_EQ(run.text(16, 20, 1), "\xC9");
    EXPECT_EQ(run.text(16, 60, 1), "\xBB");
    EXPECT_EQ(run.text(34, 20, 1), "\xC8");
    EXPECT_EQ(run.text(34, 60, 1), "\xBC");
    EXPECT_NE(run.row(16).find("[Class Stats]"), std::string::npos) << run.row(16);
    w.expectValues({
        " 4",
        " 1",
        " 4",
        "78%",   // 312 / 4
        "78%",   // (73 + 83) / 2
        "11.2",  // sqrt((225 + 25 + 25 + 225) / 4) about 78
        "+1",    // 1 on tests 2, 3 and 4
        "30% (63-93)",
        "25% (1)",  // 63 is below 65
        "+3%",      // test averages 75, 75, 75, 85: c(4) = 77.5 -> 78, c(1) = 75
        "0% (0)",
        "0",
        "8",          // 5 + 3; the offline student's 10 left out
        "3 (37.5%)",  // 3 of 8
        "1",
    });
}

TEST(ClassStatsWindow, BadInputShowsStarsAndNotAvailable) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ClassRecord>()> build;
        std::vector<std::string> values;
    };
    const std::vector<Case> cases = {
        {"no students, no tests",
         [] { return buildClass({}, {}); },
         {" 0", " 0", " 0", "*", "*", "*", "N/A", "*", "*", "N/A", "0% (0)", "0", "0", "0", "0"}},
        {"students without tests",
         [] {
             return buildClass({}, {{}, {}, {}});
         },
         {" 3", " 0", " 0", "*", "*", "*", "N/A", "*", "*", "N/A", "0% (0)", "0", "0", "0", "0"}},
        {"every score missing or excused",
         [] {
             return buildClass({{10, 50}, {10, 50}}, {{N, X}, {N, N}, {X, N}});
         },
         {" 3", " 0", " 2", "*", "*", "*", "N/A", "*", "*", "N/A", "67% (4)", "2", "0", "0", "0"}},
        {"one student",
         [] {
             return buildClass({{10, 100}}, {{8}});
         },
         {" 1", " 0", " 1", "80%", "80%", "0", "N/A", "0% (80-80)", "0% (0)", "N/A", "0% (0)", "0",
          "0", "0", "0"}},
        {"90 identical averages",
         [] {
             auto r = buildClass({{100, 25}, {100, 25}, {100, 25}, {100, 25}},
                                 test_support::ScoreRows(MAX_ONLINE, {75, 75, 75, 75}));
             r->tests[1].name = "So.Far";
             return r;
         },
         {" 90", " 0", " 4", "75%", "75%", "0", "N/A", "0% (75-75)", "0% (0)", "0%", "0% (0)", "0",
          "0", "0", "0"}},
        {"averages far above 100",
         [] {
             return buildClass({{10, 100}}, {{25}, {30}});
         },
         {" 2", " 0", " 1", "275%", "275%", "25", "N/A", "50% (250-300)", "0% (0)", "N/A", "0% (0)",
          "0", "0", "0", "0"}},
        // No class average (the sum is 0): the deviation is about its -1, sqrt(1) = 1.
        {"every average 0",
         [] {
             return buildClass({{10, 100}}, {{0}, {0}});
         },
         {" 2", " 0", " 1", "*", "0%", "1", "N/A", "0% (0-0)", "*", "N/A", "0% (0)", "0", "0", "0",
          "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatsWindow w(c.build());
        w.expectValues(c.values);
    }
}

TEST(ClassStatsWindow, AttendanceFromADamagedFileStaysInsideTheWindow) {
    // A class file whose counts no window could have stored: the student's counts were
    // 32767, -32768 and -5.
    auto damaged = buildClass({{10, 100}}, {{8}});
    damaged->students[1].absences = 32767;
    damaged->students[1].unauthorisedAbsences = -32768;
    damaged->students[1].lates = -5;
    ProgramRunner run;
    writeHostFile(run.platform().driveFolder('C') / "DAMAGED.SVD", encodeClassFile(*damaged));
    run.start([](ProgramContext& ctx) {
        ctx.data.dataDrive = "C:\\";
        ctx.data.dataDirectory = "C:\\";
        ctx.classRecord.className = "DAMAGED";
        loadClass(ctx);
        clearScreen(ctx, colourAttr(ctx, Role::White, Role::Blue));
        showClassStats(ctx, 7);
    });
    // Brought into 0..999: 999 absences, none unauthorised (0% of them), never late.
    EXPECT_TRUE(run.showsRows(
        30,
        {insideRow(LABELS[12], "999") + "\xBA", insideRow(LABELS[13], "0 (0%)") + "\xBA",
         insideRow(LABELS[14], "0") + "\xBA"},
        21));
}

// A keyboard that finds a key waiting at one call of poll(), as if the teacher pressed it
// while the window works, and notes the spinner's cell at every call.
class KeyDuringWork : public Keyboard {
  public:
    KeyDuringWork(std::unique_ptr<Keyboard> inner, const ScreenGrid& screen, int keyAtPoll)
        : inner_(std::move(inner)), screen_(screen), keyAtPoll_(keyAtPoll) {}
    std::optional<Key> poll() override {
        spinner.push_back(static_cast<char>(screen_.at(24, 47).ch));
        if (static_cast<int>(spinner.size()) == keyAtPoll_) return ch('x');
        return inner_->poll();
    }
    std::optional<Key> wait(std::optional<std::uint32_t> untilTick) override {
        return inner_->wait(untilTick);
    }
    bool waitTyped(std::uint32_t untilTick) override { return inner_->waitTyped(untilTick); }
    void flush() override { inner_->flush(); }
    void setTypematic(int d, int r) override { inner_->setTypematic(d, r); }

    std::string spinner;  // the cell of row 24, column 47 before each test

  private:
    std::unique_ptr<Keyboard> inner_;
    const ScreenGrid& screen_;
    int keyAtPoll_;
};

KeyDuringWork* installKeyDuringWork(ProgramRunner& run, int keyAtPoll) {
    VirtualPlatform& p = run.platform();
    auto keyboard =
        std::make_unique<KeyDuringWork>(std::move(p.keyboard), p.console->screen(), keyAtPoll);
    KeyDuringWork* raw = keyboard.get();
    p.keyboard = std::move(keyboard);
    return raw;
}

TEST(ClassStatsWindow, SpinnerStepsOncePerTestAndTheValueReplacesIt) {
    KeyDuringWork* keyboard = nullptr;
    StatsWindow w(fourStudents(), 65,
                  [&](ProgramRunner& run) { keyboard = installKeyDuringWork(run, 0); });
    // Before test 1 the line is still blank; then one step of "▌▀▐▄" per test.
    EXPECT_EQ(keyboard->spinner, std::string(" \xDD\xDF\xDE"));
    EXPECT_EQ(w.run.text(24, 47, 3), "+1 ");
}

TEST(ClassStatsWindow, AKeyDuringTheCoefficientGivesNotAvailableAndTheWindowStaysUsable) {
    StatsWindow w(fourStudents(), 65, [](ProgramRunner& run) { installKeyDuringWork(run, 3); });
    ProgramRunner& run = w.run;
    EXPECT_EQ(run.text(24, 21, 39), insideRow(LABELS[6], "N/A")) << run.screenText();
    // The rest is still computed and shown, and the key was not taken as a command.
    EXPECT_EQ(run.text(32, 21, 39), insideRow(LABELS[14], "1"));
    EXPECT_FALSE(run.ended());
    run.press(ESC);
    EXPECT_TRUE(run.ended());
}

TEST(ClassStatsWindow, EscRestoresTheScreenWithTheExitClickOtherKeysAreIgnored) {
    StatsWindow w(fourStudents(), 65);
    ProgramRunner& run = w.run;
    run.platform().clearSounds();
    run.press(ENTER);
    run.press(ch('q'));
    EXPECT_EQ(run.platform().bells(), 0);
    run.press(alt('F'));  // the window printed to a file
    ASSERT_NE(run.screenText().find("[Print Screen To A File]"), std::string::npos)
        << run.screenText();
    run.type("STATS.TXT");
    run.press(ENTER);
    run.press(ENTER);
    EXPECT_FALSE(run.ended());
    std::ifstream printed(run.platform().driveFolder('C') / "STATS.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(printed)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("78%"), std::string::npos) << text;
    EXPECT_EQ(run.text(21, 47, 3), "78%");
    run.platform().clearSounds();
    run.press(ESC);
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(run.platform().tones(), (std::vector<Tone>{{8000, 1}}));
    for (int r = 1; r <= SCREEN_ROWS; ++r) {
        ASSERT_EQ(run.row(r), std::string(SCREEN_COLS, ' ')) << r << "\n" << run.screenText();
        for (int c = 1; c <= SCREEN_COLS; ++c)
            ASSERT_EQ(run.attr(r, c), WHITE_ON_BLUE) << r << "," << c;
    }
    EXPECT_FALSE(run.ctx().classRecord.changesMade);
}

TEST(ClassStatsWindow, BrightTextColourDrawnAtEachOpeningBrightWhiteInMonochrome) {
    ProgramRunner run;
    run.ctx().classRecord = *fourStudents();
    constexpr std::uint32_t OPENINGS = 12;
    run.start([](ProgramContext& ctx) {
        for (std::uint32_t seed = 0; seed < OPENINGS; ++seed) showClassStats(ctx, seed);
    });
    std::set<int> colours;
    for (std::uint32_t i = 0; i < OPENINGS; ++i) {
        const std::uint8_t attr = run.attr(18, 30);
        EXPECT_GE(attr, 10);  // bright, on black
        EXPECT_LE(attr, 15);
        EXPECT_EQ(run.attr(32, 47), attr);
        EXPECT_EQ(run.attr(16, 20) & 0xF0, 0);
        colours.insert(attr);
        run.press(ESC);
    }
    EXPECT_GT(colours.size(), 1u);

    ProgramRunner mono;
    mono.ctx().monochrome = true;
    ColourTable monoColours;
    monoColours.values = MONOCHROME_COLOURS;
    setColours(mono.ctx(), monoColours);
    mono.ctx().classRecord = *fourStudents();
    mono.start([](ProgramContext& ctx) { showClassStats(ctx); });
    EXPECT_EQ(mono.attr(18, 30), 0x0F);
    EXPECT_EQ(mono.attr(24, 47), 0x0F);
}

}  // namespace
}  // namespace svnx
