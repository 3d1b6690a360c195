#include "RegisterHold.h"

#include <utility>

#include "OsFile.h"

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
    osfile::SaveTarget target;
    osfile::Error error;
    if (!osfile::ResolveSaveTarget(fileName, target, error)) {
        return HoldResult{HoldStatus::Unavailable, error.text};
    }
    if (!osfile::TakeLock(LockFileFor(target.path), lock_, error)) {
        lock_ = kNoLock;
        if (error.locked) return HoldResult{HoldStatus::HeldElsewhere, {}};
        return HoldResult{HoldStatus::Unavailable, error.text};
    }
    return HoldResult{HoldStatus::Taken, {}};
}

void RegisterHold::Release() {
    if (lock_ != kNoLock) osfile::ReleaseLock(std::exchange(lock_, kNoLock));
}
