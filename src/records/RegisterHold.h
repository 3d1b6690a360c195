#pragma once

#include <string>

// One program at a time works on a register. The hold is a system lock on a
// small file beside the register ("Student.dat.lock" for "Student.dat", beside
// the file a symbolic link leads to), so every name that reaches the same file
// meets the same lock. The lock file is never read and goes when the hold is
// given back; the system gives the lock back when the process ends however it
// ends, so a crash leaves nothing that blocks the next start. A link or
// anything but a plain file at the lock's name is left alone: no hold then.
enum class HoldStatus {
    Taken,          // this object holds the register until it is destroyed or released
    HeldElsewhere,  // another program (or another hold in this one) has it
    Unavailable,    // no lock could be made (a read-only directory, a link or a
                    // directory at the lock's name); nothing is held
};

struct HoldResult {
    HoldStatus status = HoldStatus::Unavailable;
    std::string reason;  // the system's words when the status is Unavailable

    // What every program that writes a register makes of a hold: another
    // holder means hands off; no hold at all means that nothing keeps a
    // second program away, which a window may live with (it checks the file
    // before it overwrites it) but an unattended write may not.
    bool HeldByOther() const { return status == HoldStatus::HeldElsewhere; }
    bool Unguarded() const { return status == HoldStatus::Unavailable; }
};

class RegisterHold {
public:
    RegisterHold() = default;
    ~RegisterHold();
    RegisterHold(const RegisterHold&) = delete;
    RegisterHold& operator=(const RegisterHold&) = delete;

    // Takes the hold on the register stored in `fileName`, giving back any
    // hold this object had. Never waits for another holder.
    HoldResult Take(const std::string& fileName);
    void Release();
    bool Held() const { return lock_ != kNoLock; }

    // The lock file that guards the register in `fileName`.
    static std::string LockFileFor(const std::string& resolvedFileName);

private:
    static constexpr long long kNoLock = -1;
    long long lock_ = kNoLock;  // the system's handle of the locked file
    std::string lockFile_;      // its name, removed on release
};
