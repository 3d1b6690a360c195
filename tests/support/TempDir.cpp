/*
 * Gives each test its own directory under the system's temporary one and removes it when the
 * object goes. Names pass in and out as UTF-8 strings, and the listings are sorted because
 * directory order is unspecified.
 */
#include "TempDir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            fs::temp_directory_path() / ("register-test-" + std::to_string(seed()));
        // Returns false when the directory already exists, so a name in use leads to another draw
        // instead of a shared directory.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure there and does not throw it out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const {
    return (path_ / fs::u8path(name)).u8string();
}

std::vector<std::string> TempDir::Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) {
        names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> TempDir::EntriesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const std::string& name : Entries()) {
        // Searching back from position 0 can match at the start only.
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

std::string ReadBytes(const std::string& file) {
    std::ifstream in(fs::u8path(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream out(fs::u8path(file), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
