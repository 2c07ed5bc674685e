// Random classes for the exchange round trips (seeded, so every run sees the same classes),
// and how a failed test shows a problem.
#pragma once

#include <memory>
#include <random>
#include <string>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "logic/classfile/class_record.h"
#include "logic/classfile/setup_record.h"
#include "logic/exchange/exchange_text.h"
#include "logic/marks/marks_calculator.h"
#include "logic/marks/recalculation.h"
#include "logic/text/text_helpers.h"

namespace svnx {
// A refused input's problem as a failed test shows it.
inline void PrintTo(const ExchangeProblem& problem, std::ostream* out) {
    *out << problemText(problem);
}
}  // namespace svnx

namespace svnx::test {

namespace detail {

inline int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Printable characters of code page 437: ASCII and the accented letters, signs and lines.
inline std::string printableText(std::mt19937& random, int length) {
    static constexpr std::string_view EXTRA =
        "\x80\x81\x82\x84\x87\x8E\x94\x99\x9A\xA4\xA5\xE1\xE0\xB3";
    std::string text;
    for (int i = 0; i < length; ++i) {
        if (between(random, 0, 5) == 0)
            text.push_back(
                EXTRA[static_cast<std::size_t>(between(random, 0, int(EXTRA.size()) - 1))]);
        else
            text.push_back(static_cast<char>(between(random, 0x21, 0x7E)));
    }
    return text;
}

inline std::string anyBytes(std::mt19937& random, int length, bool header) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        char c = static_cast<char>(between(random, 0, 255));
        if (header && (c == '\r' || c == '\n')) c = 'x';
        text.push_back(c);
    }
    return text;
}

inline float oneDecimal(std::mt19937& random, int tenthsHigh) {
    return static_cast<float>(between(random, 0, tenthsHigh)) / 10.0f;
}

}  // namespace detail

using detail::anyBytes;
using detail::between;
using detail::oneDecimal;
using detail::printableText;

// A class a teacher could have made: printable code page 437 names (accented letters too),
// distinct names, maxima 1..999, marks of one decimal up to 9 times the maximum, excused and
// missing marks, attendance 0..999, weights of one decimal totalling at most 100. The marks
// are derived with the default setup.
inline std::unique_ptr<ClassRecord> randomTeacherClass(std::mt19937& random, int online,
                                                       int offline, int tests) {
    auto r = std::make_unique<ClassRecord>();
    clearClassRecord(*r);
    r->schoolName = printableText(random, between(random, 0, 50));
    r->schoolPhone = printableText(random, between(random, 0, 14));
    r->courseDescription = printableText(random, between(random, 0, 60));
    r->onlineCount = static_cast<std::int16_t>(online);
    r->offlineCount = static_cast<std::int16_t>(offline);
    r->testCount = static_cast<std::int16_t>(tests);
    float weightLeft = 100.0f;
    for (int t = 1; t <= tests; ++t) {
        TestEntry& test = r->tests[t];
        test.name = printableText(random, between(random, 1, 6));
        test.maxScore = static_cast<std::int16_t>(between(random, 1, 999));
        test.weight = std::min(weightLeft, oneDecimal(random, 40));
        weightLeft = roundTotalWeight(weightLeft - test.weight);
        r->totalWeight = totalWeightAfterChange(r->totalWeight, 0.0f, test.weight);
    }
    std::set<std::string> names;
    auto fillStudent = [&](int s) {
        StudentEntry& student = r->students[s];
        // Distinct whatever their letter case, as the roster reader compares them; "Last,
        // First" often holds a comma.
        do {
            student.name = printableText(random, between(random, 1, 20));
            student.name[static_cast<std::size_t>(
                between(random, 0, static_cast<int>(student.name.size()) - 1))] = ',';
        } while (!names.insert(upperCase(student.name)).second);
        student.category1 = printableText(random, between(random, 0, 12));
        student.category2 = printableText(random, between(random, 0, 12));
        student.absences = static_cast<std::int16_t>(between(random, 0, 999));
        student.unauthorisedAbsences = static_cast<std::int16_t>(between(random, 0, 999));
        student.lates = static_cast<std::int16_t>(between(random, 0, 999));
        for (int t = 1; t <= tests; ++t) {
            const int kind = between(random, 0, 9);
            r->rawScores(s, t) = kind == 0   ? NO_SCORE
                                 : kind == 1 ? EXCUSED
                                             : oneDecimal(random, r->tests[t].maxScore * 90);
        }
    };
    for (int s = 1; s <= online; ++s) fillStudent(s);
    for (int s = FIRST_OFFLINE_SLOT; s < FIRST_OFFLINE_SLOT + offline; ++s) fillStudent(s);
    deriveAllMarks(*r, SetupRecord{});
    return r;
}

// Any class the class file can hold and the loader accepts: any bytes in the text fields, any
// 16-bit averages and counts, any singles the value check lets through, and leftovers in the
// slots the class does not use (slot 0 included).
inline std::unique_ptr<ClassRecord> randomStoredClass(std::mt19937& random) {
    auto r = std::make_unique<ClassRecord>();
    clearClassRecord(*r);
    r->schoolName = anyBytes(random, between(random, 0, 50), true);
    r->schoolPhone = anyBytes(random, between(random, 0, 60), true);
    r->courseDescription = anyBytes(random, between(random, 0, 60), true);
    r->onlineCount = static_cast<std::int16_t>(between(random, 0, MAX_ONLINE));
    r->offlineCount = static_cast<std::int16_t>(between(random, 0, MAX_OFFLINE));
    r->testCount = static_cast<std::int16_t>(between(random, 0, MAX_TESTS));
    r->totalWeight = oneDecimal(random, 1000);
    r->totalMarks = between(random, -100000, 100000);
    auto int16 = [&] { return static_cast<std::int16_t>(between(random, -32768, 32767)); };
    const bool leftovers = between(random, 0, 1) == 1;
    for (int t = 1; t < TEST_SLOTS; ++t) {
        if (t > r->testCount && !(leftovers && between(random, 0, 9) == 0)) continue;
        TestEntry& test = r->tests[t];
        test.name = anyBytes(random, between(random, 0, 6), false);
        test.description = anyBytes(random, between(random, 0, 44), false);
        test.date = anyBytes(random, between(random, 0, 8), false);
        test.weight = std::uniform_real_distribution<float>(0.0f, 100.0f)(random);
        test.maxScore = between(random, 0, 3) == 0 ? NO_VALUE : int16();
        test.average = int16();
    }
    for (int s = 1; s < STUDENT_SLOTS; ++s) {
        const bool used = s <= r->onlineCount ||
                          (s >= FIRST_OFFLINE_SLOT && s < FIRST_OFFLINE_SLOT + r->offlineCount);
        if (!used && !(leftovers && between(random, 0, 9) == 0)) continue;
        StudentEntry& student = r->students[s];
        student.name = anyBytes(random, between(random, 0, 22), false);
        student.category1 = anyBytes(random, between(random, 0, 12), false);
        student.category2 = anyBytes(random, between(random, 0, 12), false);
        // The loader brings attendance counts into 0..999, so only those come back unchanged.
        student.absences = static_cast<std::int16_t>(between(random, 0, 999));
        student.unauthorisedAbsences = static_cast<std::int16_t>(between(random, 0, 999));
        student.lates = static_cast<std::int16_t>(between(random, 0, 999));
        student.average = int16();
    }
    // Scores: within what the loader accepts for the class's cells, anything elsewhere.
    for (int t = 0; t < TEST_SLOTS; ++t)
        for (int s = 0; s < STUDENT_SLOTS; ++s) {
            const bool cell =
                t >= 1 && t <= r->testCount &&
                ((s >= 1 && s <= r->onlineCount) ||
                 (s >= FIRST_OFFLINE_SLOT && s < FIRST_OFFLINE_SLOT + r->offlineCount));
            const int kind = between(random, 0, 9);
            if (cell) {
                const float max = r->tests[t].maxScore >= 1 ? r->tests[t].maxScore : 1.0f;
                r->rawScores(s, t) = kind == 0   ? NO_SCORE
                                     : kind == 1 ? EXCUSED
                                     : kind == 2
                                         ? -0.0f
                                         : std::uniform_real_distribution<float>(0.0f, max)(random);
            } else if (leftovers && kind == 0) {
                r->rawScores(s, t) = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
            }
        }
    return r;
}

}  // namespace svnx::test
