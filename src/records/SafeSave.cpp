#include "SafeSave.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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

// Writes the new file's contents with `write` beside `path` and hands the
// file to `place`, which gives it the name `path`. When `model` exists, the
// new file takes its permissions, owner and group (as far as the system lets
// this process give them). On any failure the new file is gone.
template <typename Place>
SaveResult WriteBeside(const std::string& path, const osfile::SaveTarget& model,
                       const SafeSaveWriter& write, Place place, const BeforePlace& beforePlace) {
    osfile::Error error;
    std::string newName;
    TFILE file(CreateSiblingFile(path, newName, error));
    if (!file.fp) return Failure(error.text);

    // The owner first: changing it may clear permission bits.
    if (model.exists) osfile::SetOwner(file.fp, model.owner, model.group);
    // The stamp comes from the new file itself: read by name after the
    // rename, it could be of a file another program put there meanwhile.
    // Should it not be readable, the next look at the name sees a change,
    // which asks the user rather than overwrites.
    FileStamp stamp;
    bool written =
        (!model.exists || osfile::SetPermissions(file.fp, model.permissions, file.error)) &&
        write(file.fp, file.error.text) && file.Flush() && file.Sync();
    if (written) {
        osfile::FixModifiedTime(file.fp);
        osfile::StampOfStream(file.fp, stamp);
    }
    written = written && file.Close();
    if (written && beforePlace) beforePlace(stamp);
    written = written && place(newName, path, file.error);
    if (!written) {
        if (file.fp) file.Close();
        // Where a failed replace has already taken the old file away, the
        // new one is all there is, and it stays.
        if (file.error.sourceKept) {
            file.error.text += " (" + newName + ")";
        } else {
            osfile::Remove(newName);
        }
        SaveResult failed = Failure(file.error.text);
        failed.nameTaken = file.error.alreadyExists;
        return failed;
    }
    osfile::SyncDirectoryOf(path);
    RemoveSaveLeftovers(path);
    return SaveResult{true, {}, stamp};
}

// The cached bytes of the file a save replaces, dropped piece by piece as
// the new file's are written: the new file takes their memory, rather than
// as much again, which on a system short of free memory is much of a large
// save's time. The old file stays whole on the disk until it is replaced.
class OldFileCache {
public:
    explicit OldFileCache(const std::string& name)
        : cache_(name.empty() ? -1 : osfile::OpenCache(name)) {}
    ~OldFileCache() {
        // Whatever of it the new file did not cover.
        osfile::DropCached(cache_, dropped_, 0);
        osfile::CloseCache(cache_);
    }
    OldFileCache(const OldFileCache&) = delete;
    OldFileCache& operator=(const OldFileCache&) = delete;

    void DropUpTo(std::uint64_t end) {
        osfile::DropCached(cache_, dropped_, static_cast<std::int64_t>(end) - dropped_);
        dropped_ = static_cast<std::int64_t>(end);
    }

private:
    const long long cache_;
    std::int64_t dropped_ = 0;
};

// Writes in pieces of 1 MiB, so that a long write can tell how far it has
// come. `replaced` names the file the new one is to replace, if any.
SafeSaveWriter BytesWriter(const void* bytes, std::size_t size, const FileProgress& progress,
                           const std::string& replaced) {
    return [bytes, size, progress, replaced](FILE* stream, std::string& reason) {
        const std::size_t kPiece = std::size_t{1} << 20;
        const auto* next = static_cast<const unsigned char*>(bytes);
        OldFileCache oldCache(replaced);
        for (std::size_t done = 0; done < size;) {
            const std::size_t piece = std::min(kPiece, size - done);
            osfile::Error error;
            if (osfile::Write(stream, next + done, piece, 1, error) != 1) {
                reason = error.text;
                return false;
            }
            done += piece;
            oldCache.DropUpTo(done);
            if (progress) progress(done, size);
        }
        return true;
    };
}

}  // namespace

void RemoveSaveLeftovers(const std::string& path) {
    // Only one program saves a register at a time (it holds the register),
    // so any such file is dead. They are removed, never read.
    for (const std::string& sibling : osfile::SiblingsOf(path)) {
        if (IsLeftoverOf(path, sibling)) osfile::Remove(sibling);
    }
}

SaveResult SaveFileSafely(const std::string& name, const void* bytes, std::size_t size,
                          const BeforePlace& beforePlace, const FileProgress& progress) {
    return SaveFileSafely(name, BytesWriter(bytes, size, progress, name), beforePlace);
}

SaveResult SaveFileSafely(const std::string& name, const SafeSaveWriter& write,
                          const BeforePlace& beforePlace) {
    osfile::SaveTarget target;
    osfile::Error error;
    if (!osfile::ResolveSaveTarget(name, target, error)) return Failure(error.text);
    if (target.exists && !target.regular) return Failure(name + " is not a regular file");
    // Writing to a file the user may not write to fails; replacing it must too.
    if (target.exists && !osfile::MayWrite(target.path, error)) return Failure(error.text);
    return WriteBeside(target.path, target, write, osfile::Replace, beforePlace);
}

SaveResult SaveNewFileSafely(const std::string& name, const void* bytes, std::size_t size,
                             const std::string& like, const BeforePlace& beforePlace,
                             const FileProgress& progress) {
    return SaveNewFileSafely(name, BytesWriter(bytes, size, progress, {}), like, beforePlace);
}

SaveResult SaveNewFileSafely(const std::string& name, const SafeSaveWriter& write,
                             const std::string& like, const BeforePlace& beforePlace) {
    // The file it stands for, through any links, as a save of it would find
    // it; should it not be seen, the new file keeps what the system gave it.
    // Its owner stays this process's: the copy is this user's work.
    osfile::SaveTarget model;
    osfile::Error ignored;
    if (like.empty() || !osfile::ResolveSaveTarget(like, model, ignored) || !model.regular) {
        model = osfile::SaveTarget{};
    }
    model.owner = -1;
    // The name itself, never what a link there leads to: the new file only
    // takes the name if nothing has it at that moment.
    return WriteBeside(name, model, write, osfile::PlaceNew, beforePlace);
}
