#pragma once

#include <string>
#include <vector>

// The words of a command line in one NUL-terminated block of chars, the
// shape of WinMain's `commandLine`: how main hands its argv down to WinMain
// on Linux. Each word is written after a '+' and ended by a NUL; a NUL where
// the next '+' would be ends the block. The mark keeps an empty word: a bare
// NUL-separated list would end at the first "" that the user typed.
//
// {"StudentRegister", "", "--help"} -> "+StudentRegister\0+\0+--help\0" and a last NUL.

// The block of the `count` words at `words` (main's argc and argv). A word
// holds no NUL, so each is whole.
std::string MakeArgumentBlock(int count, const char* const* words);

// The words of a block made by MakeArgumentBlock; none for a null block.
std::vector<std::string> ReadArgumentBlock(const char* block);
