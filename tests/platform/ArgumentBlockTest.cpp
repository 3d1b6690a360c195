// main's words, handed down to WinMain in one block and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArgumentBlock.h"

namespace {

TEST(ArgumentBlockTest, EveryWordComesBackInItsPlace) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"StudentRegister"},
        {"/usr/bin/StudentRegister", "--help"},
        // Empty words anywhere, and a word made of the mark itself.
        {"StudentRegister", "", "--help"},
        {"", ""},
        {"StudentRegister", "+", "++x", ""},
        {"학생 명부", "--documents"},
    };
    for (const std::vector<std::string>& words : cases) {
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        const std::string block = MakeArgumentBlock(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(ReadArgumentBlock(block.c_str()), words);
    }
    EXPECT_TRUE(ReadArgumentBlock(nullptr).empty());
    EXPECT_TRUE(ReadArgumentBlock("").empty());
}

}  // namespace
