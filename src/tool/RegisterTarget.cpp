/*
 * Decides whether a command may write the register; each refusal is said on `err` before false is
 * returned. MayWrite only looks at what is on disk, while HoldForWriting takes the hold first and
 * ends with MayWrite, since a journal or a file may have appeared after an earlier check.
 */
#include "RegisterTarget.h"

#include "FileStamp.h"
#include "Output.h"
#include "Printable.h"
#include "RegisterHold.h"
#include "RegisterJournal.h"

bool MayWrite(const RegisterTarget& target, Output& err, const Messages& say) {
    const std::string name = Printable(target.file);
    // The journal's name follows links as the hold and the save do, so that
    // no name for the register misses it.
    if (JournalBeside(target.file)) {
        err << "studentdat: "
            << say(target.journalText, {name, Printable(JournalName(target.file))}) << '\n';
        return false;
    }
    // `replace` waives only this test; a journal has already refused the write above.
    if (!target.replace && StampOf(target.file).exists) {
        err << "studentdat: " << say(Text::AlreadyExists, {name}) << '\n';
        return false;
    }
    return true;
}

bool HoldForWriting(RegisterHold& hold, const RegisterTarget& target, Output& err,
                    const Messages& say) {
    const std::string name = Printable(target.file);
    const HoldResult held = hold.Take(target.file);
    if (held.HeldByOther()) {
        err << "studentdat: " << say(Text::HeldByWindow, {name}) << '\n';
        return false;
    }
    if (held.Unguarded()) {
        err << "studentdat: " << say(Text::HoldUnavailable, {name, Printable(held.reason)}) << '\n';
        return false;
    }
    // A refusal here does not give the hold back: `hold` is the caller's.
    return MayWrite(target, err, say);
}
