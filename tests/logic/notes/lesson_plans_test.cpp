/*
 * Checks how lesson plans are named, numbered, listed, started from a template and read back as
 * text. A plan's number is its file extension, 001 to 500, and the numbers already taken decide
 * which one a new plan gets. In the list and in a plan's first line the name fills 14 columns,
 * which leaves 52 for the description within the 66 columns that the text reader keeps.
 */
#include "logic/notes/lesson_plans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(LessonPlans, FileNamesAndTheNumbersThatArePlans) {
    EXPECT_EQ(planFileName("CHE-3A1!", 7), "CHE-3A1!.007");
    EXPECT_EQ(planFileName("BIO", 500), "BIO.500");
    // Exactly three digits from 001 to 500 count, so .000, .501 and the short .01 are refused
    // along with extensions that are not numbers.
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {{"CHE-3A1!.001", 1},
                 {"CHE-3A1!.500", 500},
                 {"CHE-3A1!.000", std::nullopt},
                 {"CHE-3A1!.501", std::nullopt},
                 {"CHE-3A1!.SVD", std::nullopt},
                 {"CHE-3A1!.STP", std::nullopt},
                 {"CHE-3A1!.01", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(planNumberOf(c.name), c.number) << c.name;
}

TEST(LessonPlans, NextNumberIsTheLowestFree) {
    EXPECT_EQ(nextPlanNumber({}), 1);
    EXPECT_EQ(nextPlanNumber({1, 2, 4}), 3);
    EXPECT_EQ(nextPlanNumber({4, 2, 1}), 3);
    EXPECT_EQ(nextPlanNumber({2, 3}), 1);
    // With all 500 numbers taken the answer is 501, one past the range that planNumberOf accepts,
    // so it signals a full course.
    std::vector<int> all(500);
    for (int i = 0; i < 500; ++i) all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(nextPlanNumber(all), 501);
}

TEST(LessonPlans, ListHasTheNewPlanEntryThenThePlansInOrder) {
    EXPECT_EQ(buildPlanList("BIO", {}).entries,
              (std::vector<std::string>{
                  "NU-PLAN!.001  [Enter a lesson description here, 52 spaces maximum]"}));
    // Input order does not matter: plans come out sorted by number, and 3 is offered because it is
    // the lowest gap. Entry 0 is the new plan, matched by a 0 in numbers so that both vectors
    // share an index. courseListLines leaves that entry out.
    const PlanList list = buildPlanList(
        "BIO", {{4, "BIO.004       Cells"}, {1, "BIO.001       Atoms"}, {2, "BIO.002"}});
    EXPECT_EQ(list.entries,
              (std::vector<std::string>{
                  "NU-PLAN!.003  [Enter a lesson description here, 52 spaces maximum]",
                  "BIO       .001Atoms", "BIO       .002", "BIO       .004Cells"}));
    EXPECT_EQ(list.numbers, (std::vector<int>{0, 1, 2, 4}));
    EXPECT_EQ(courseListLines("Biology 11  ", list),
              (std::vector<std::string>{"-= Biology 11 =-", "BIO       .001Atoms", "BIO       .002",
                                        "BIO       .004Cells"}));
}

TEST(LessonPlans, TemplateOfANewPlan) {
    const std::vector<std::string> lines =
        newPlanLines("BIO.003", "Cell walls", "Ms Smith", "12-13-26");
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "BIO.003       Cell walls");
    // The line comes to 66 columns: 17 for the teacher, 32 blanks and 17 for the date.
    EXPECT_EQ(lines[1], "Teacher: Ms Smith" + std::string(32, ' ') + "Created: 12-13-26");
    EXPECT_EQ(lines[3], "UNIT:  ");
    EXPECT_EQ(lines[5], "NUMBER OF DAYS:        DATES: -- to --");
    EXPECT_EQ(lines[8], "GOALS & OBJECTIVES");
    EXPECT_EQ(lines[11], "METHODS");
    EXPECT_EQ(lines[14], "MATERIALS");
    EXPECT_EQ(lines[17], "EVALUATION METHODS");
    EXPECT_EQ(lines[20], "LESSON SUMMARY");
    for (int n : {2, 4, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19})
        EXPECT_EQ(lines[static_cast<std::size_t>(n)], "") << n;
    // A description longer than 52 characters is cut.
    EXPECT_EQ(newPlanLines("BIO.003", std::string(60, 'd'), "", "x")[0].size(), 14u + 52);
}

TEST(LessonPlans, NumberAnswers) {
    // An answer needs all three digits, so 7 and 07 are refused while 007 gives 7.
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {{"007", 7},
                 {"7", std::nullopt},
                 {"07", std::nullopt},
                 {"000", std::nullopt},
                 {"501", std::nullopt},
                 {"500", 500},
                 {"1a2", std::nullopt},
                 {" 12", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(planNumberAnswer(c.text), c.number) << c.text;
}

TEST(LessonPlans, PlanTextIsReadWithinTheEditorsLimits) {
    const PlanText crlf = readPlanText(bytesOf("one\r\ntwo\r\n\r\nfour\r\n"));
    EXPECT_EQ(crlf.lines, (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_FALSE(crlf.cut);
    // The last text has no line end here and still counts as a line, whereas the closing CRLF
    // above adds no empty one. Bytes above 127 are kept as they are.
    const PlanText lf = readPlanText(bytesOf("one\ntwo \xE9t\xE9"));
    EXPECT_EQ(lf.lines, (std::vector<std::string>{"one", "two \xE9t\xE9"}));
    EXPECT_FALSE(lf.cut);
    const PlanText wide = readPlanText(bytesOf(std::string(70, 'w') + "\r\n"));
    EXPECT_EQ(wide.lines, (std::vector<std::string>{std::string(66, 'w')}));
    EXPECT_TRUE(wide.cut);
    std::string many;
    // Lines past the 464th are dropped, and cut reports that text was lost.
    for (int i = 0; i < 470; ++i) many += "l\r\n";
    const PlanText tall = readPlanText(bytesOf(many));
    EXPECT_EQ(tall.lines.size(), 464u);
    EXPECT_TRUE(tall.cut);
    EXPECT_TRUE(readPlanText({}).lines.empty());
    const std::vector<std::string> lines{"a", "", "b"};
    EXPECT_EQ(planFileText(lines), "a\r\n\r\nb\r\n");
}

}  // namespace
}  // namespace svnx
