#include "RegisterHold.h"

#include <utility>

#include "OsFile.h"
#include "RegisterPlace.h"
#include "SafeSave.h"

RegisterHold::~RegisterHold() {
    Release();
}

std::string RegisterHold::LockFileFor(const std::string& resolvedFileName) {
    return resolvedFileName + ".lock";
}

HoldResult RegisterHold::Take(const std::string& fileName) {
    Release();
    // Through a symbolic link the lock goes beside the file itself, where
    // every name for it leads.
    std::string place;
    std::string reason;
    if (!FindRegisterPlace(fileName, place, reason)) {
        return HoldResult{HoldStatus::Unavailable, reason};
    }
    const std::string lockFile = LockFileFor(place);
    osfile::Error error;
    if (!osfile::TakeLock(lockFile, lock_, error)) {
        lock_ = kNoLock;
        if (error.locked) return HoldResult{HoldStatus::HeldElsewhere, {}};
        return HoldResult{HoldStatus::Unavailable, error.text};
    }
    lockFile_ = lockFile;
    // No save of this register can be under way now: what killed saves left
    // goes before it can fill the disk the next save needs. They lie beside
    // the file a link leads to, as the lock does.
    RemoveSaveLeftovers(place);
    return HoldResult{HoldStatus::Taken, {}};
}

void RegisterHold::Release() {
    if (lock_ != kNoLock) osfile::ReleaseLock(std::exchange(lock_, kNoLock), lockFile_);
}
