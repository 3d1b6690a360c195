#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh directory for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The UTF-8 path of `name` inside the directory.
    std::string File(const std::string& name) const;
    // Names of everything in the directory, sorted.
    std::vector<std::string> Entries() const;
    // Those of them that begin with `prefix`.
    std::vector<std::string> EntriesStartingWith(const std::string& prefix) const;

private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::string& bytes);
