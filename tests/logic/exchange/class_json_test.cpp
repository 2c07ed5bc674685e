/*
 * Sends classes from class file bytes to JSON and back, and checks that JSON a class cannot hold
 * is refused with an exact message. The round trips compare the bytes that went in with those that
 * throughJson gives back. Most refusals start from the sample class's own JSON with one piece
 * replaced, so they depend on the spacing and member order that classToJson writes and on the
 * sample's names and marks.
 */
#include "logic/exchange/class_json.h"

#include <gtest/gtest.h>

#include <random>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/sample_class.h"
#include "random_class.h"

namespace svnx {
namespace {

// Decodes the file, turns the record into JSON and back, and encodes the result. A step that gives
// no record yields an empty vector, so the caller's byte comparison fails as well. The checks are
// EXPECT because a fatal gtest assertion can stand only in a function returning void.
std::vector<std::uint8_t> throughJson(const std::vector<std::uint8_t>& file) {
    const ClassFileResult loaded = decodeClassFile(file);
    EXPECT_EQ(loaded.error, ClassFileError::None);
    if (!loaded.record) return {};
    const ClassJsonResult back = classFromJson(classToJson(*loaded.record));
    for (const ExchangeProblem& p : back.problems) ADD_FAILURE() << problemText(p);
    if (!back.record) return {};
    return encodeClassFile(*back.record);
}

TEST(ClassJson, TheSampleClassComesBackByteForByte) {
    const std::vector<std::uint8_t> file = sampleClassFile();
    EXPECT_EQ(throughJson(file), file);
}

TEST(ClassJson, RandomClassesComeBackByteForByte) {
    std::mt19937 random(20261214);
    for (int i = 0; i < 60; ++i) {
        const std::vector<std::uint8_t> file = encodeClassFile(*test::randomStoredClass(random));
        // Decoding is checked first, so a generated class that the loader refuses shows up here
        // and not as a fault of the JSON.
        ASSERT_EQ(decodeClassFile(file).error, ClassFileError::None) << "class " << i;
        ASSERT_EQ(throughJson(file), file) << "class " << i;
    }
}

TEST(ClassJson, MarksAreNumbersNullAndEx) {
    auto record = std::make_unique<ClassRecord>();
    clearClassRecord(*record);
    record->onlineCount = 1;
    record->testCount = 3;
    // Byte 0x82 is é in code page 437; the escape ends at the l, which is no hexadecimal digit.
    record->students[1].name = "Ab\x82l";
    for (int t = 1; t <= 3; ++t) record->tests[t].maxScore = 10;
    record->rawScores(1, 1) = 7.5f;
    record->rawScores(1, 2) = EXCUSED;
    const std::string json = classToJson(*record);
    EXPECT_NE(json.find("\"name\": \"Abél\""), std::string::npos);
    // Test 3 was given no score after the record was cleared, hence the null in third place.
    EXPECT_NE(json.find("\"scores\": [7.5, \"EX\", null]"), std::string::npos);
}

// The sample class's JSON with one piece of text replaced.
std::string sampleJsonWith(std::string_view from, std::string_view to) {
    std::string json = classToJson(*buildSampleClass());
    // Takes the first match, so one place changes even where several students have the same
    // member.
    const std::size_t at = json.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) json.replace(at, from.size(), to);
    return json;
}

TEST(ClassJson, WhatAClassCannotHoldIsRefusedWithItsPlace) {
    struct Case {
        std::string name;
        std::string json;
        std::string message;
    };
    const std::string longName(23, 'x');
    std::string tooMany =
        "{\"format\": \"svnx-class\", \"version\": 1, \"schoolName\": \"\", "
        "\"schoolPhone\": \"\", \"courseDescription\": \"\", \"totalWeight\": 0, "
        "\"totalMarks\": 0, \"tests\": [], \"students\": [";
    // 91 is one more than a class holds. With no tests, the empty scores arrays have the right
    // length, which leaves the number of students as the fault.
    for (int i = 0; i < 91; ++i)
        tooMany += std::string(i ? "," : "") +
                   "{\"name\": \"\", \"category1\": \"\", \"category2\": \"\", \"absences\": 0, "
                   "\"unauthorisedAbsences\": 0, \"lates\": 0, \"average\": null, \"scores\": []}";
    tooMany +=
        "], \"offlineStudents\": [], \"otherSlots\": {\"students\": [], \"tests\": [], "
        "\"scores\": []}}";
    // Dropping the first mark leaves 11 scores for 12 tests. In the last case 18.5 becomes 181,
    // which is beyond 9 times the maximum as long as the sample's first test has a maximum of 20
    // or less (9 x 20 = 180).
    const Case cases[] = {
        {"not JSON", "{\"format\": ", "the JSON text ends where a value should be"},
        {"another format", sampleJsonWith("svnx-class", "gradebook"),
         "not a class exported by this program (\"format\" is not \"svnx-class\")"},
        {"a name too long", sampleJsonWith("\"Abernethy, Claire\"", "\"" + longName + "\""),
         "\"name\" is 23 characters long; the class file holds 22"},
        {"a character outside code page 437", sampleJsonWith("Abernethy", "Œbernethy"),
         "\"name\" holds U+0152, which code page 437 does not have"},
        {"an unknown member", sampleJsonWith("\"lates\"", "\"late\""),
         "unknown member \"late\" in a student"},
        {"a score missing", sampleJsonWith("\"scores\": [18.5, ", "\"scores\": ["),
         "\"scores\" must be an array of 12 scores, one for each test"},
        {"a mark neither number, null nor EX",
         sampleJsonWith("\"scores\": [18.5", "\"scores\": [\"x\""),
         "a score must be a number, null (no score) or \"EX\" (excused)"},
        {"a count beyond 16 bits", sampleJsonWith("\"absences\": 1,", "\"absences\": 40000,"),
         "\"absences\" must be a whole number from -32768 to 32767"},
        // Byte 13, a carriage return, shows as the note sign.
        {"a line break in the school name", sampleJsonWith("Lakeview", "Lake♪view"),
         "\"schoolName\" holds a line break"},
        {"more than 90 students", tooMany, "\"students\" has 91 entries; a class holds at most 90"},
        {"a mark no teacher could enter", sampleJsonWith("\"scores\": [18.5", "\"scores\": [181"),
         "a test weight outside 0 to 100, or a score beyond 9 times its test's maximum: values "
         "the program does not accept"},
    };
    for (const Case& c : cases) {
        const ClassJsonResult result = classFromJson(c.json);
        EXPECT_FALSE(result.record) << c.name;
        ASSERT_FALSE(result.problems.empty()) << c.name;
        EXPECT_EQ(result.problems[0].message, c.message) << c.name;
    }
    // The place of a problem is the line and column of the value.
    const ClassJsonResult placed = classFromJson("{\n  \"format\": 7}");
    ASSERT_FALSE(placed.problems.empty());
    EXPECT_EQ(placed.problems[0].row, 1);
    const ClassJsonResult bad = classFromJson(sampleJsonWith("\"lates\": 0,", "\"lates\": -,"));
    ASSERT_EQ(bad.problems.size(), 1u);
    // The bound is loose because the exact row depends on how much of the sample comes before the
    // replaced value.
    EXPECT_GT(bad.problems[0].row, 10);
    EXPECT_EQ(bad.problems[0].message, "a number without digits");
}

}  // namespace
}  // namespace svnx
