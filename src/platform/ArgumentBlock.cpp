#include "ArgumentBlock.h"

#include <cstring>

namespace {

constexpr char kWordMark = '+';

}  // namespace

std::string MakeArgumentBlock(int count, const char* const* words) {
    std::string block;
    for (int i = 0; i < count; ++i) {
        block += kWordMark;
        block += words[i];
        block += '\0';
    }
    // The string's own terminator is the block's end: c_str() and data()
    // hand it on with the rest.
    return block;
}

std::vector<std::string> ReadArgumentBlock(const char* block) {
    std::vector<std::string> words;
    if (block == nullptr) return words;
    while (*block == kWordMark) {
        ++block;
        const std::size_t length = std::strlen(block);
        words.emplace_back(block, length);
        block += length + 1;
    }
    return words;
}
