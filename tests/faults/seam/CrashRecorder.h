#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "FileStamp.h"

// What the file calls of a test leave in one folder, call by call, for
// programs linked with the recording file layer (records_recording): enough
// to build every state a crash after any call could leave (CrashStates.h).
//
// The model: a file's bytes are on the disk as of its last Sync or SyncData;
// the folder's entries as of its last SyncDirectoryOf (before the first, as
// they were when the recording began). What came after may or may not be
// there when the power goes.
namespace crash {

// One version of a file: its bytes, and the modification time it had then.
struct Version {
    std::string bytes;
    std::int64_t modified = 0;

    bool operator==(const Version& other) const {
        return bytes == other.bytes && modified == other.modified;
    }
};

// A file of the folder, whatever its names.
struct File {
    std::uint64_t device = 0;  // as the recording saw it
    std::uint64_t inode = 0;
    Version current;  // what reached the file
    Version durable;  // what its last sync put on the disk

    bool operator==(const File& other) const {
        return device == other.device && inode == other.inode && current == other.current &&
               durable == other.durable;
    }
};

// The folder's entries: each name and the file (its number in Point::files) it names.
using Entries = std::map<std::string, int>;
// The entries one call changed: a name given a file, or taken away (kGone).
// A rename changes two names in one step: the disk has both or neither.
using EntryChange = std::map<std::string, int>;
constexpr int kGone = -1;

// The folder right after one call.
struct Point {
    std::string call;                  // the call just made
    Entries durable;                   // the entries as of the folder's last sync
    std::vector<EntryChange> pending;  // the changes since, in order
    std::map<int, File> files;         // every file those entries name
};

// Starts recording the folder `folder` (an absolute path); what is in it now
// is taken as on the disk. Lock files ("*.lock") are left out: they hold
// nothing, and a start makes its own.
void Start(const std::string& folder);
void Stop();
// The points so far; the first is the folder as the recording began. A call
// that changed nothing adds none.
const std::vector<Point>& Points();
// The number of the latest point: a moment a test marks.
std::size_t Now();

// Told by the recording file layer after each call that may change the
// folder's files or entries, or make them durable.
void Changed(const char* call);
void Synced(const char* call, FILE* stream);
void FolderSynced(const std::string& name);

// A file made to stand for a recorded one: its stamp reads as the recorded
// file's, as a file that survived a crash keeps its identity.
void StandIn(std::uint64_t device, std::uint64_t inode, const File& recorded);
void ForgetStandIns();
// Called by the recording file layer on every stamp it reads.
void Translate(FileStamp& stamp);

}  // namespace crash
