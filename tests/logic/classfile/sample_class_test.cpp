/*
 * Checks the embedded sample class against the code that builds it and the code that calculates
 * marks. The first test compares bytes, so a change to the builder or the file format calls for a
 * new data file. The second decodes the file, recalculates a copy and expects the stored figures
 * again.
 */
#include "logic/classfile/sample_class.h"

#include <gtest/gtest.h>

#include <vector>

#include "logic/classfile/class_file_format.h"
#include "logic/classfile/embedded_data.h"
#include "logic/classfile/setup_record.h"
#include "logic/marks/recalculation.h"

namespace svnx {
namespace {

TEST(SampleClass, TheShippedFileIsTheOneTheBuilderWrites) {
    const auto shipped = embeddedFile(SAMPLE_CLASS_FILE);
    const std::vector<std::uint8_t> built = sampleClassFile();
    // The sizes must match before the comparison below, which takes its length from built alone
    // and would otherwise read past a shorter file.
    ASSERT_EQ(shipped.size(), built.size()) << "run make_sample_class to refresh the data file";
    EXPECT_TRUE(std::equal(built.begin(), built.end(), shipped.begin()))
        << "run make_sample_class to refresh the data file";
}

TEST(SampleClass, StoredAveragesAreTheCalculatorsOwn) {
    const ClassFileResult loaded = decodeClassFile(embeddedFile(SAMPLE_CLASS_FILE));
    ASSERT_EQ(loaded.error, ClassFileError::None);
    const ClassRecord& stored = *loaded.record;
    EXPECT_EQ(stored.onlineCount, 25);
    EXPECT_EQ(stored.testCount, 12);
    EXPECT_EQ(stored.totalWeight, 100.0f);

    // Recalculation changes the record in place, so it works on a copy and stored keeps the
    // figures from the file.
    auto recalculated = std::make_unique<ClassRecord>(stored);
    deriveAllMarks(*recalculated, SetupRecord{});
    EXPECT_EQ(recalculated->totalMarks, stored.totalMarks);
    for (int s = 1; s < STUDENT_SLOTS; ++s)
        EXPECT_EQ(recalculated->students[s].average, stored.students[s].average) << "student " << s;
    for (int t = 1; t < TEST_SLOTS; ++t)
        EXPECT_EQ(recalculated->tests[t].average, stored.tests[t].average) << "test " << t;

    // The class shows what a teacher's class shows: averages, missing and excused marks.
    int missing = 0, excused = 0;
    for (int t = 1; t <= stored.testCount; ++t)
        for (int s = 1; s <= stored.onlineCount; ++s) {
            // Each comparison adds 1 when true.
            missing += stored.rawScores(s, t) == NO_SCORE;
            excused += stored.rawScores(s, t) == EXCUSED;
        }
    EXPECT_GT(missing, 0);
    EXPECT_GT(excused, 0);
    for (int s = 1; s <= stored.onlineCount; ++s) EXPECT_GE(stored.students[s].average, 0) << s;
}

}  // namespace
}  // namespace svnx
