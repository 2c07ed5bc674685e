/*
 * Checks the rules behind the list of user directories: what is listed, what a pick from the list
 * means, and what happens to a typed name. Positions in the list count from 1, and whether the
 * "NEW-USER" entry is shown decides what position 1 stands for.
 */
#include "logic/classfile/user_directory_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace svnx {
namespace {

TEST(UserDirectoryRules, TheListIsSortedAfterNewUserAndStopsAt300) {
    EXPECT_EQ(userDirectoryList({"JONESA", "BROWNB"}, true),
              (std::vector<std::string>{"NEW-USER", "BROWNB", "JONESA"}));
    EXPECT_EQ(userDirectoryList({"JONESA", "BROWNB"}, false),
              (std::vector<std::string>{"BROWNB", "JONESA"}));
    std::vector<std::string> many;
    // Four digits throughout make text order equal to number order. The limit of 300 includes
    // "NEW-USER", leaving 299 names: U1000 to U1298.
    for (int i = 0; i < 400; ++i) many.push_back("U" + std::to_string(1000 + i));
    const std::vector<std::string> listed = userDirectoryList(many, true);
    ASSERT_EQ(listed.size(), 300u);
    EXPECT_EQ(listed[1], "U1000");
    EXPECT_EQ(listed.back(), "U1298");
}

TEST(UserDirectoryRules, PicksAndNewNames) {
    // Position 0 means nothing was picked and asks to quit, just as Esc does at a valid position.
    EXPECT_EQ(userDirectoryPick(0, false, true), UserDirectoryPick::AskToQuit);
    EXPECT_EQ(userDirectoryPick(2, true, true), UserDirectoryPick::AskToQuit);
    EXPECT_EQ(userDirectoryPick(1, false, true), UserDirectoryPick::CreateNew);
    EXPECT_EQ(userDirectoryPick(1, false, false), UserDirectoryPick::Existing);
    EXPECT_EQ(userDirectoryPick(2, false, true), UserDirectoryPick::Existing);

    const std::vector<std::string> listed{"NEW-USER", "JONESA"};
    struct Case {
        std::string name;
        bool esc;
        NewDirectoryStep step;
    };
    // An empty name gives up with or without Esc, whereas Esc on a typed name returns to typing.
    const std::vector<Case> cases{
        {"", false, NewDirectoryStep::GiveUp},
        {"", true, NewDirectoryStep::GiveUp},
        {"SMITHJ", true, NewDirectoryStep::TypeAgain},
        {"JONESA", false, NewDirectoryStep::AlreadyListed},
        {"SMITHJ", false, NewDirectoryStep::Create},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newDirectoryStep(c.name, c.esc, listed), c.step) << c.name << " esc " << c.esc;
}

}  // namespace
}  // namespace svnx
