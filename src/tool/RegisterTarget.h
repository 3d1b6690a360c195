#pragma once

#include <string>

#include "Messages.h"

class Output;
class RegisterHold;

// The register a command writes, and what every such command refuses: to
// write over a journal's work (a window would replay its changes over what
// is written; `journalText` says so in the command's words), to replace a
// file unasked, and to write a register that a window holds or that cannot
// be held against other programs at all.
struct RegisterTarget {
    std::string file;
    bool replace = false;
    Text journalText = Text::HasJournal;
};

// Asked before any work, so that a refusal comes at once and costs nothing.
// False, said on `err`, when the register must not be written.
bool MayWrite(const RegisterTarget& target, Output& err, const Messages& say);

// Takes the hold on the register for the write, then asks again what
// MayWrite asked, now that no other program of ours can make or change it.
bool HoldForWriting(RegisterHold& hold, const RegisterTarget& target, Output& err,
                    const Messages& say);
