#include "SafeSave.h"

#include <random>

#include "OsFile.h"
#include "TFILE.h"

namespace {

SaveResult Failure(std::string reason) {
    return SaveResult{false, std::move(reason)};
}

// A new file in the target's own directory, so that the final rename never
// crosses file systems. The random part keeps leftovers of a crashed save
// from blocking the next one.
FILE* CreateSiblingFile(const std::string& target, std::string& name, osfile::Error& error) {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".new-" + std::to_string(random() % 1000000000u);
        error = osfile::Error{};
        if (FILE* stream = osfile::CreateNew(name, error)) return stream;
        if (!error.alreadyExists) return nullptr;
    }
    return nullptr;
}

}  // namespace

SaveResult SaveFileSafely(const std::string& name, const void* bytes, std::size_t size) {
    osfile::SaveTarget target;
    osfile::Error error;
    if (!osfile::ResolveSaveTarget(name, target, error)) return Failure(error.text);
    if (target.exists && !target.regular) return Failure(name + " is not a regular file");

    std::string newName;
    TFILE file(CreateSiblingFile(target.path, newName, error));
    if (!file.fp) return Failure(error.text);

    const bool written =
        (!target.exists || osfile::SetPermissions(file.fp, target.permissions, file.error)) &&
        (size == 0 || file.Write(bytes, size, 1) == 1) && file.Flush() && file.Sync() &&
        file.Close() && osfile::Replace(newName, target.path, file.error);
    if (!written) {
        if (file.fp) file.Close();
        osfile::Remove(newName);
        return Failure(file.error.text);
    }
    osfile::SyncDirectoryOf(target.path);
    return SaveResult{};
}
