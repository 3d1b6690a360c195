#include "SafeSave.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "OsFile.h"
#include "TFILE.h"

namespace {

const char kNewFileMark[] = ".new-";

SaveResult Failure(std::string reason) {
    return SaveResult{false, std::move(reason), {}};
}

// A new file in the target's own directory, so that the final rename never
// crosses file systems. The random part keeps leftovers of a crashed save
// from blocking the next one.
FILE* CreateSiblingFile(const std::string& target, std::string& name, osfile::Error& error) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + kNewFileMark + std::to_string(random() % 1000000000u);
        error = osfile::Error{};
        if (FILE* stream = osfile::CreateNew(name, error)) return stream;
        if (!error.alreadyExists) return nullptr;
    }
    return nullptr;
}

// True for the name of a new file that a save of `target` made and never
// renamed: the save was killed or the system went down part-way.
bool IsLeftoverOf(const std::string& target, const std::string& path) {
    const std::string prefix = target + kNewFileMark;
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(path.begin() + static_cast<std::ptrdiff_t>(prefix.size()), path.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Only one program saves a register at a time (it holds the register), so
// any such file is dead. They are removed, never read.
void RemoveLeftovers(const std::string& target) {
    for (const std::string& path : osfile::SiblingsOf(target)) {
        if (IsLeftoverOf(target, path)) osfile::Remove(path);
    }
}

}  // namespace

SaveResult SaveFileSafely(const std::string& name, const void* bytes, std::size_t size) {
    return SaveFileSafely(name, [bytes, size](FILE* stream, std::string& reason) {
        osfile::Error error;
        if (size == 0 || osfile::Write(stream, bytes, size, 1, error) == 1) return true;
        reason = error.text;
        return false;
    });
}

SaveResult SaveFileSafely(const std::string& name, const SafeSaveWriter& write) {
    osfile::SaveTarget target;
    osfile::Error error;
    if (!osfile::ResolveSaveTarget(name, target, error)) return Failure(error.text);
    if (target.exists && !target.regular) return Failure(name + " is not a regular file");
    // Writing to a file the user may not write to fails; replacing it must too.
    if (target.exists && !osfile::MayWrite(target.path, error)) return Failure(error.text);

    std::string newName;
    TFILE file(CreateSiblingFile(target.path, newName, error));
    if (!file.fp) return Failure(error.text);

    // The owner first: changing it may clear permission bits.
    if (target.exists) osfile::SetOwner(file.fp, target.owner, target.group);
    const bool written =
        (!target.exists || osfile::SetPermissions(file.fp, target.permissions, file.error)) &&
        write(file.fp, file.error.text) && file.Flush() && file.Sync() && file.Close() &&
        osfile::Replace(newName, target.path, file.error);
    if (!written) {
        if (file.fp) file.Close();
        osfile::Remove(newName);
        return Failure(file.error.text);
    }
    osfile::SyncDirectoryOf(target.path);
    RemoveLeftovers(target.path);
    return SaveResult{true, {}, StampOf(target.path)};
}
