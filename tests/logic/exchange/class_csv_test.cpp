/*
 * Checks that a class written as CSV can be read back with the same content, and that a faulty
 * file leaves the class untouched. classCsvRows gives the table as cells and classToCsv the text,
 * both for a range of tests; importCsvRoster reads such text into a class, adds its students and
 * new tests, and derives the marks. Export and import take the same SetupRecord, which supplies
 * the category titles. The import reports through RosterImport, whose problems carry a row, a
 * column and a message.
 */
#include "logic/exchange/class_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/sample_class.h"
#include "logic/exchange/csv_text.h"
#include "logic/marks/recalculation.h"
#include "random_class.h"

namespace svnx {
namespace {

std::unique_ptr<ClassRecord> emptyClass() {
    auto record = std::make_unique<ClassRecord>();
    clearClassRecord(*record);
    return record;
}

TEST(ClassCsv, TheSampleClassIsWrittenWithItsHeadingsMaximaAndMarks) {
    const std::vector<std::vector<std::string>> rows =
        classCsvRows(*buildSampleClass(), SetupRecord{}, 1, 3);
    // Three leading rows, for headings, maxima and weights, come before the 25 students. The empty
    // cells in the second and third rows keep them as wide as the header, since the import refuses
    // rows of another width.
    ASSERT_EQ(rows.size(), 3u + 25u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "Homeroom", "Student No.", "Average",
                                                 "Grade", "Absences", "Unauthorised absences",
                                                 "Lates", "Lab1", "Quiz1", "Lab2"}));
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"Maximum", "", "", "", "", "", "", "", "20", "10", "25"}));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"Weight", "", "", "", "", "", "", "", "5", "5", "5"}));
    // Average 83 is an A in the default format (80-100).
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Abernethy, Claire", "214", "26041187", "83", "A",
                                                 "1", "0", "0", "18.5", "7.5", "24"}));
}

TEST(ClassCsv, RandomClassesComeBackThroughCsv) {
    std::mt19937 random(4181);
    // Half of the classes with a setup whose categories have no titles.
    SetupRecord titled;
    SetupRecord untitled;
    untitled.category1Title.clear();
    untitled.category2Title.clear();
    // The first class fills both tables to their limits. The later ones are of random size and may
    // have no tests at all, which must also survive the round trip.
    for (int i = 0; i < 40; ++i) {
        const SetupRecord& setup = i % 2 ? untitled : titled;
        const int online = i == 0 ? MAX_ONLINE : std::uniform_int_distribution<int>(1, 40)(random);
        const int tests = i == 0 ? MAX_TESTS : std::uniform_int_distribution<int>(0, 20)(random);
        const auto original = test::randomTeacherClass(random, online, 2, tests);
        // The range may reach past the class's last test; the equal testCount checked below shows
        // that no extra columns come back.
        const std::string csv = classToCsv(*original, setup, 1, MAX_TESTS);

        auto copy = emptyClass();
        const RosterImport imported = importCsvRoster(*copy, setup, csv);
        for (const ExchangeProblem& p : imported.problems) ADD_FAILURE() << problemText(p);
        ASSERT_TRUE(imported.problems.empty()) << "class " << i;
        ASSERT_EQ(copy->onlineCount, original->onlineCount);
        ASSERT_EQ(copy->testCount, original->testCount);
        for (int t = 1; t <= tests; ++t) {
            EXPECT_EQ(copy->tests[t].name, original->tests[t].name);
            EXPECT_EQ(copy->tests[t].maxScore, original->tests[t].maxScore);
            // Compared exactly, not within a tolerance, so the text must hold enough digits to
            // give the same float again.
            EXPECT_EQ(copy->tests[t].weight, original->tests[t].weight);
        }
        EXPECT_EQ(copy->totalWeight, original->totalWeight);
        for (int s = 1; s <= online; ++s) {
            const StudentEntry& a = original->students[s];
            const StudentEntry& b = copy->students[s];
            EXPECT_EQ(b.name, a.name);
            EXPECT_EQ(b.category1, a.category1);
            EXPECT_EQ(b.category2, a.category2);
            EXPECT_EQ(b.absences, a.absences);
            EXPECT_EQ(b.unauthorisedAbsences, a.unauthorisedAbsences);
            EXPECT_EQ(b.lates, a.lates);
            EXPECT_EQ(b.average, a.average) << "the marks are derived again alike";
            for (int t = 1; t <= tests; ++t)
                ASSERT_EQ(copy->rawScores(s, t), original->rawScores(s, t))
                    << "class " << i << " student " << s << " test " << t;
        }
    }
}

TEST(ClassCsv, ARosterFillsTheClassesTestsAndAddsItsOwn) {
    // The sample class with 2.5% of weight left for a new test.
    auto record = buildSampleClass();
    // The total is set by hand to agree with the changed weight, as the import adds to it: 97.5 +
    // 2.5 reaches exactly the 100 that is still allowed.
    record->tests[12].weight = 15.0f;
    record->totalWeight = 97.5f;
    deriveAllMarks(*record, SetupRecord{});
    const int before = record->onlineCount;
    // Written with a byte-order mark, semicolons, decimal commas and separate Last and First
    // columns, which the import joins as "Last, First". The maximum and weight of Lab1 are left
    // empty because the class has that test already; Essay is new and must bring its own.
    const std::string csv =
        "\xEF\xBB\xBFLast;First;Homeroom;Lab1;Essay\r\n"
        "Maximum;;;;40\r\n"
        "Weight;;;;2,5\r\n"
        "Zoë;Ann;12A;18,5;B\r\n"
        "Núñez;José;12B;EX;\r\n";
    const RosterImport imported = importCsvRoster(*record, SetupRecord{}, csv);
    for (const ExchangeProblem& p : imported.problems) ADD_FAILURE() << problemText(p);
    ASSERT_EQ(record->onlineCount, before + 2);
    ASSERT_EQ(record->testCount, 13);
    // Reported names stay in UTF-8 as in the file, while the names stored in the class are in code
    // page 437, where ë is the byte 0x89.
    EXPECT_EQ(imported.addedStudents, (std::vector<std::string>{"Zoë, Ann", "Núñez, José"}));
    EXPECT_EQ(imported.addedTests, (std::vector<std::string>{"Essay"}));
    const int zoe = before + 1;
    EXPECT_EQ(record->students[zoe].name, "Zo\x89, Ann");
    // The "e" is written as \x65 because a hexadecimal escape takes in every hex digit after it,
    // so \xA4 followed by a plain e would be read as one longer number.
    EXPECT_EQ(record->students[zoe + 1].name, "N\xA3\xA4\x65z, Jos\x82");
    EXPECT_EQ(record->rawScores(zoe, 1), 18.5f);
    // "B" in the middle mode stands for (65 + 79) / 2 = 72%: 28.8 of 40.
    EXPECT_EQ(record->rawScores(zoe, 13), 28.8f);
    // EX and an empty cell are kept apart: the first is stored as EXCUSED, the second as no mark.
    EXPECT_EQ(record->rawScores(zoe + 1, 1), EXCUSED);
    EXPECT_EQ(record->rawScores(zoe + 1, 13), NO_SCORE);
    EXPECT_EQ(record->tests[13].weight, 2.5f);
    EXPECT_EQ(record->totalWeight, 100.0f);
    EXPECT_EQ(record->rawScores(1, 13), NO_SCORE) << "the class's students have no mark on it";
}

TEST(ClassCsv, HostileFilesAreRefusedWholeWithEveryProblemByRow) {
    struct Case {
        std::string name;
        std::string csv;
        // Each problem gives row, column and message. Rows are counted as CSV records with the
        // header as row 1, not as lines of text: a quoted name broken over two lines still leaves
        // the next student in row 3. Column 0 means the whole row, and row 0 the whole file.
        std::vector<ExchangeProblem> problems;
    };
    std::string tenThousand = "Name\n";
    // The sample class has 25 online students, so 65 more fit, in rows 2 to 66. Row 67 is the
    // first one too many, and it is reported once, not again for the thousands of rows after it.
    for (int i = 0; i < 10000; ++i) tenThousand += "Student " + std::to_string(i) + "\n";
    const std::string hundred(100, 'a');
    // Some limits behind the messages: a mark may reach 9 times the maximum, so 91 is just over
    // the 90 allowed for a maximum of 10. The sample's weights already total 100, so 5 more makes
    // 105. Duplicate names are found regardless of case, as with "doe" and "Doe".
    const Case cases[] = {
        {"an unclosed quote",
         "Name\n\"Doe, Jo\n",
         {{2, 1, "the quoted field that begins here is never closed"}}},
        {"a quote inside a field",
         "Name\nO\"Neil\n",
         {{2, 1,
           "a quote inside a field that does not begin with one (a field holding quotes must "
           "be quoted, its quotes doubled)"}}},
        {"a line break inside a quoted name",
         "Name,Lates\n\"Doe,\r\nJo\",1\n\"Tab\tby\",2\n",
         {{2, 1, "the name \"Doe,  Jo\" holds a line break"},
          {3, 1, "the name \"Tab by\" holds a control character (U+0009)"}}},
        {"a byte-order mark and \";\"",
         "\xEF\xBB\xBFName;Quiz\r\n\"Doe; Jo\";1;2\r\n",
         {{2, 0, "the row has 3 fields; the header has 2"}}},
        {"quotes doubled wrongly",
         "Name;Lates\n\"Doe \"Jo\"\";1\n",
         {{2, 1, "text after the closing quote of a quoted field"}}},
        {"ragged rows",
         "Name,Homeroom\nA\nB,1,2\nC,3\n",
         {{2, 0, "the row has 1 fields; the header has 2"},
          {3, 0, "the row has 3 fields; the header has 2"}}},
        {"10,000 rows",
         tenThousand,
         {{67, 0, "the class would have more than 90 online students"}}},
        {"not UTF-8",
         "Name\nJos\xE9\n",
         {{2, 1, "byte 0xE9 is not UTF-8 text (save the file as CSV UTF-8)"}}},
        {"a name of 100 characters",
         "Name\n" + hundred + "\n",
         {{2, 1, "the name \"" + hundred + "\" is 100 characters long; it may have at most 22"}}},
        {"outside code page 437",
         "Name\n\"Œuf, Zoë\"\nŁukasz\n",
         {{2, 1, "the name \"Œuf, Zoë\" holds \"Œ\" (U+0152), which code page 437 does not have"},
          {3, 1, "the name \"Łukasz\" holds \"Ł\" (U+0141), which code page 437 does not have"}}},
        {"duplicates",
         "Name\nDoe\nRoe\ndoe\n\"Abernethy, Claire\"\n",
         {{4, 1, "the name \"doe\" is already in row 2"},
          {5, 1, "the name \"Abernethy, Claire\" is already in the class"}}},
        {"a first name without a last", "Last,First\n,Jo\n", {{2, 1, "the student has no name"}}},
        {"no name column",
         "Homeroom\n12\n",
         {{1, 0, "the header has no Name column (nor Last and First columns)"}}},
        {"a long test name and category",
         "Name,Homeroom,Chapter7\nDoe,123456789ABCD,1\n",
         {{1, 3, "the test name \"Chapter7\" is 8 characters long; it may have at most 6"},
          {2, 2, "the category \"123456789ABCD\" is 13 characters long; it may have at most 12"}}},
        {"marks out of range",
         "Name,Quiz,Essay\nMaximum,10,\nDoe,91,7\nRoe,abc,\n",
         {{3, 2, "the mark \"91\" is more than 9 times the maximum 10"},
          {3, 3, "the test \"Essay\" has no maximum score (give it in a Maximum row)"},
          {4, 2,
           "\"abc\" is not a mark: a number, EX (excused), a letter grade or empty (no mark)"}}},
        {"weights beyond 100",
         "Name,Quiz\nWeight,5\nDoe,\n",
         {{2, 0, "the weights of the tests would total 105%; they may total 100% at most"}}},
        {"attendance out of range",
         "Name,Absences,Lates\nDoe,1000,-1\n",
         {{2, 2, "\"1000\" is not a count from 0 to 999"},
          {2, 3, "\"-1\" is not a count from 0 to 999"}}},
        {"a maximum the class has otherwise",
         "Name,Lab1\nMaximum,30\nDoe,1\n",
         {{2, 2, "the maximum \"30\" differs from the class's 20 for this test"}}},
        {"an empty file", "", {{0, 0, "the file is empty"}}},
    };
    const SetupRecord setup;
    const auto sample = buildSampleClass();
    // Comparing encoded files checks everything the file format stores in one step, so a partly
    // applied import would show up without listing the fields.
    const std::vector<std::uint8_t> unchanged = encodeClassFile(*sample);
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one import cannot influence the next.
        auto record = std::make_unique<ClassRecord>(*sample);
        const RosterImport imported = importCsvRoster(*record, setup, c.csv);
        EXPECT_EQ(imported.problems, c.problems) << c.name;
        EXPECT_TRUE(imported.addedStudents.empty()) << c.name;
        EXPECT_EQ(encodeClassFile(*record), unchanged) << c.name << ": the class changed";
    }
}

}  // namespace
}  // namespace svnx
