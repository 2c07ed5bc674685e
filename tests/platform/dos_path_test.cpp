/*
 * Checks the DOS path rules as pure text work: which names and wildcard patterns are valid, how a
 * pattern matches a name, how a drive letter splits off, and how a path read against a current
 * directory becomes a list of components. Nothing here touches a disk; literals go in and the
 * results are compared. The last test leans on the same naming rules, since a bad name or an
 * unwanted wildcard inside a path comes back as a DOS error.
 */
#include "platform/host/dos_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace svnx::dospath {
namespace {

TEST(DosPath, ValidNames) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The limits are eight characters, one dot and three more: "12345678.123" just fits, while
    // "123456789" and "NAME.1234" are each one over. A dot needs something on both sides, and the
    // bytes of a non-ASCII letter are refused.
    const Case cases[] = {
        {"CHE-3A1!.SVD", true}, {"che-3a1!.svd", true},
        {"^^TEMP^^.SVD", true}, {"^LESSON^.$$$", true},
        {"README", true},       {"A", true},
        {"{X}~'`@.#%&", true},  {"12345678.123", true},
        {"123456789", false},   {"NAME.1234", false},
        {"A.B.C", false},       {".HIDDEN", false},
        {"NAME.", false},       {"", false},
        {"A B.TXT", false},     {"A+B.TXT", false},
        {"A*.TXT", false},      {"CAF\xC3\xA9.TXT", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidName(c.name), c.valid) << c.name;
    }
    EXPECT_TRUE(isValidPattern("*.*"));
    EXPECT_TRUE(isValidPattern("M???.SVD"));
    EXPECT_FALSE(isValidPattern("*.*.*"));
}

TEST(DosPath, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.*", "CHE-3A1!.SVD", true},
        {"*.*", "README", true},
        {"*.SVD", "MATH.SVD", true},
        {"*.SVD", "MATH.SV", false},
        {"*.svd", "MATH.SVD", true},
        {"*", "README", true},
        {"*", "NOTES.TXT", false},
        {"M???.SVD", "MATH.SVD", true},
        {"M???.SVD", "MAT.SVD", true},  // ? also matches the blank padding
        {"M???.SVD", "MATHS.SVD", false},
        {"MATH.*", "MATH", true},
        {"A*B.TXT", "AXYZ.TXT", true},  // * ends its field
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.SVD", "..", false},
        {"*.", "README", true},
        {"NOTES.TXT", "NOTES.TXT", true},
        {"NOTES.TXT", "NOTES.TX", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

TEST(DosPath, DriveSplit) {
    // The letter comes back in upper case. Zero means no drive was given, which includes a digit
    // before the colon.
    EXPECT_EQ(splitDrive("c:\\SVNX").drive, 'C');
    EXPECT_EQ(splitDrive("c:\\SVNX").rest, "\\SVNX");
    EXPECT_EQ(splitDrive("A:").rest, "");
    EXPECT_EQ(splitDrive("FILE.TXT").drive, 0);
    EXPECT_EQ(splitDrive("1:\\X").drive, 0);
}

TEST(DosPath, AbsoluteComponents) {
    using V = std::vector<std::string>;
    const V cwd = {"SVNX", "DATA"};
    // Eight 7-character directories make a 64-character directory, the most DOS keeps.
    V atLimit(8, "ABCDEFG");
    V overLimit = atLimit;
    // One more letter makes 65 characters. The file name added by text() does not count towards
    // the limit.
    overLimit.back() = "ABCDEFGH";
    const auto text = [](const V& components) { return directoryText(components) + "\\F.TXT"; };
    const auto withFile = [](V components) {
        components.push_back("F.TXT");
        return components;
    };
    struct Case {
        std::string path;
        bool pattern;
        DosError error;
        V components;
    };
    // The place of the fault picks the error: a bad last component gives FileNotFound, a bad
    // earlier one PathNotFound. ".." at the root stays there, so from SVNX\DATA the first two of
    // four climb and the others do nothing.
    const Case cases[] = {
        {"\\", false, DosError::None, {}},
        {"", false, DosError::None, cwd},
        {"x.svd", false, DosError::None, {"SVNX", "DATA", "X.SVD"}},
        {"\\svnx\\Data\\", false, DosError::None, {"SVNX", "DATA"}},
        {"/svnx/data/x.svd", false, DosError::None, {"SVNX", "DATA", "X.SVD"}},
        {"..\\X", false, DosError::None, {"SVNX", "X"}},
        {".\\.\\X", false, DosError::None, {"SVNX", "DATA", "X"}},
        {"..\\..\\..\\..\\ETC\\PASSWD", false, DosError::None, {"ETC", "PASSWD"}},
        {"\\..\\..", false, DosError::None, {}},
        {"*.SVD", true, DosError::None, {"SVNX", "DATA", "*.SVD"}},
        {"*.SVD", false, DosError::FileNotFound, {}},
        {"*\\X", true, DosError::PathNotFound, {}},
        {"LONGFILENAME.TXT", false, DosError::FileNotFound, {}},
        {"LONGDIRECTORY\\X", false, DosError::PathNotFound, {}},
        {"A\\\\B", false, DosError::PathNotFound, {}},
        {"...", false, DosError::FileNotFound, {}},
        {text(atLimit), false, DosError::None, withFile(atLimit)},
        {text(overLimit), false, DosError::PathNotFound, {}},
    };
    for (const Case& c : cases) {
        const auto result = absoluteComponents(c.path, cwd, c.pattern);
        EXPECT_EQ(result.error, c.error) << c.path;
        // After an error the value is not compared; the empty lists in those rows are fillers.
        if (c.error == DosError::None) {
            EXPECT_EQ(result.value, c.components) << c.path;
        }
    }
    EXPECT_EQ(directoryText({}), "\\");
    EXPECT_EQ(directoryText(cwd), "\\SVNX\\DATA");
}

}  // namespace
}  // namespace svnx::dospath
