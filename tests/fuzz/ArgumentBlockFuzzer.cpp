// Any words through the block main hands down to WinMain (the input split at
// NUL bytes), and any bytes read as such a block: never a read past its end,
// and every word comes back as it went in.
#include <cstdint>
#include <string>
#include <vector>

#include "ArgumentBlock.h"
#include "Require.h"

namespace {

std::vector<std::string> RoundTrip(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    return ReadArgumentBlock(MakeArgumentBlock(static_cast<int>(argv.size()), argv.data()).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> words;
    std::string current;
    for (char c : bytes) {
        if (c == '\0') {
            words.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (size > 0) words.push_back(current);
    Require(RoundTrip(words) == words, "every word comes back in its place");

    // The input as a block, ended as a made block ends: its last word's NUL,
    // then the block's own. Held in memory of exactly that size, so a read
    // past it is seen.
    std::vector<char> block(bytes.begin(), bytes.end());
    block.push_back('\0');
    block.push_back('\0');
    const std::vector<std::string> read = ReadArgumentBlock(block.data());
    Require(RoundTrip(read) == read, "what a block holds, made into one again, reads the same");
    return 0;
}
