#pragma once

#include <map>
#include <string>
#include <vector>

#include "CrashRecorder.h"

// The states a crash right after a recorded call could leave in the folder.
//
// A file not synced since it was last written holds what its last sync put
// on the disk, or everything written since, or something between: the new
// bytes up to a 512-byte boundary and the old ones after it, or a length
// that grew with the new blocks still zero. An entry change the folder was
// not synced after may be there or not, each independently of the others:
// a file made and never synced in its folder may be gone, a rename or a
// removal undone.
struct CrashState {
    crash::Entries entries;                  // each name and its file
    std::map<int, crash::Version> contents;  // what each of those files holds
    std::string description;                 // for messages: what was kept and what was lost
};

std::vector<CrashState> CrashStatesAt(const crash::Point& point);

// Makes `state` in the empty folder `folder`: each file with its bytes and
// its modification time, standing in for the recorded file (crash::StandIn).
void Materialise(const CrashState& state, const crash::Point& point, const std::string& folder);
