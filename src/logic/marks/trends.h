// A student's average as it stood after each test (cumulative averages), the trend over the
// teacher's trend period, and the "So.Far" test that carries old averages into a new class.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "logic/classfile/class_record.h"

namespace svnx {

// c(0..lastTest): element 0 is 0; element i is the student's average over tests 1..i in slot
// order, in the class's averaging mode; a test without a score leaves it as it was. Elements
// after lastTest are 0.
using CumulativeAverages = std::array<std::int16_t, TEST_SLOTS>;

CumulativeAverages studentCumulativeAverages(const ClassRecord& record, int student, int lastTest);

// c(test) - c(test - trendPeriod) in percentage points. The caller makes sure that
// test - trendPeriod is 0 or more.
std::int16_t studentTrend(const ClassRecord& record, int student, int test, int trendPeriod);

inline constexpr std::string_view FORWARDED_TEST_NAME = "So.Far";
inline constexpr std::string_view FORWARDED_TEST_DESCRIPTION = "Student averages from ";

// Turns the kept student averages into test 1 of a class started from an old roster. The
// record has just been cleared with the roster, averages, letter grades, totalWeight and
// testCount kept; every test slot is empty. today is the date as yy-mm-dd. Does nothing when
// the old class had no tests (testCount 0).
void buildForwardedTest(ClassRecord& record, std::string_view oldClassName, std::string_view today);

}  // namespace svnx
