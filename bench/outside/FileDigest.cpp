#include "FileDigest.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// A multiply-and-rotate mix over 8-byte words: not a cryptographic hash, but
// any changed, moved or missing byte changes it, and it runs at memory speed
// over a register of gigabytes.
std::uint64_t Mix(std::uint64_t sum, std::uint64_t word) {
    sum ^= word * 0x9E3779B97F4A7C15ull;
    sum = (sum << 27) | (sum >> 37);
    return sum * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
}

}  // namespace

FileDigest DigestOf(const std::filesystem::path& file) {
    FileDigest digest;
    std::ifstream in(file, std::ios::binary);
    if (!in) return digest;
    std::vector<char> buffer(std::size_t{1} << 20);
    std::uint64_t sum = 0x243F6A8885A308D3ull;
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        std::size_t at = 0;
        for (; at + 8 <= got; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, buffer.data() + at, 8);
            sum = Mix(sum, word);
        }
        if (at < got) {
            // Only the file's last piece can end inside a word.
            std::uint64_t word = 0;
            std::memcpy(&word, buffer.data() + at, got - at);
            sum = Mix(sum, word ^ (got - at));
        }
        digest.size += got;
    }
    if (in.bad()) return digest;
    digest.read = true;
    digest.sum = Mix(sum, digest.size);
    return digest;
}

bool PrintRegisterCheck(const FileDigest& before, const FileDigest& after) {
    if (!before.read || !after.read) {
        std::printf("  %-34s could not be read %s\n", "register",
                    before.read ? "afterwards" : "beforehand");
        return false;
    }
    if (after == before) {
        std::printf("  %-34s intact (%" PRIu64 " bytes, same checksum)\n", "register", after.size);
        return true;
    }
    std::printf("  %-34s CHANGED: %" PRIu64 " bytes, checksum %016" PRIx64 "; before %" PRIu64
                " bytes, %016" PRIx64 "\n",
                "register", after.size, after.sum, before.size, before.sum);
    return false;
}
