#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

#include "FileOutcome.h"
#include "FileProgress.h"
#include "FileStamp.h"

// Told the stamp of a new file once it is written and synced, just before it
// takes its name: what a journal notes so that, after a crash at any moment
// from here on, the next start can tell whether the file took its name.
using BeforePlace = std::function<void(const FileStamp& written)>;

// Replaces the contents of file `name` with `size` bytes, all or nothing: the
// bytes go to a new file beside it, which takes the old file's place only once
// it is written, flushed and synced. On any failure the old file is untouched
// and the new one is gone. `progress` hears of each piece written.
SaveResult SaveFileSafely(const std::string& name, const void* bytes, std::size_t size,
                          const BeforePlace& beforePlace = {}, const FileProgress& progress = {});

// The same, with the new file's contents written by `write` to the open
// stream, for contents too large to hold in memory at once. `write` returns
// false, with its reason, when it could not write them all.
using SafeSaveWriter = std::function<bool(FILE* stream, std::string& reason)>;
SaveResult SaveFileSafely(const std::string& name, const SafeSaveWriter& write,
                          const BeforePlace& beforePlace = {});

// Like the first, for a file that must be new: `name` is given to the written file
// only if nothing, not even a link, has that name; otherwise the save fails
// with `nameTaken` set and nothing anywhere has changed. When `like` names a
// file that exists, the new file takes its permissions and, where this
// process may give it, its group, so that a copy of a private file is as
// private as the file.
SaveResult SaveNewFileSafely(const std::string& name, const void* bytes, std::size_t size,
                             const std::string& like = {}, const BeforePlace& beforePlace = {},
                             const FileProgress& progress = {});
// The same, with the contents written by `write`.
SaveResult SaveNewFileSafely(const std::string& name, const SafeSaveWriter& write,
                             const std::string& like = {}, const BeforePlace& beforePlace = {});

// Removes what saves of the file at `path` (links already followed) left
// beside it when they were killed or the system went down part-way: new
// files that never took its name, each as large as the file, which on a
// nearly full disk would stand in the way of the next save. A save under
// way looks the same, so only the holder of the file (see RegisterHold)
// calls this, and every save once it has saved.
void RemoveSaveLeftovers(const std::string& path);
