// `journal FILE --apply REGISTER -o OUT`: brings back what a journal holds
// as a register. Each slot image is what its slot held after the change, so
// the images put into their slots in order give the register as the window
// had it: from the register the journal was begun on, and as well from any
// file a save of that window wrote (the changes it holds come out the same).
// Nothing is written unless every change can be put in: a damaged journal,
// one for another size of register, or a change to a slot the register has
// not, is refused before the hold on OUT is even taken.
#include <cstdint>
#include <string>

#include "CStudent.h"
#include "Commands.h"
#include "JournalOpen.h"
#include "Messages.h"
#include "Output.h"
#include "Printable.h"
#include "ProgressLine.h"
#include "RegisterFile.h"
#include "RegisterHold.h"
#include "RegisterTarget.h"
#include "SafeSave.h"
#include "SameFile.h"

namespace {

// The safe save puts the new file in the place of the one at OUT: never
// REGISTER's, nor the journal's that holds the work.
bool RefusedForSource(const JournalApplyOptions& options, Output& err, const Messages& say) {
    const std::string out = Printable(options.outFile);
    if (SameFile(options.registerFile, options.outFile)) {
        err << "studentdat: " << say(Text::ApplyIsRegister, {out, Printable(options.registerFile)})
            << '\n';
        return true;
    }
    if (SameFile(options.journalFile, options.outFile)) {
        err << "studentdat: " << say(Text::ApplyIsJournal, {out}) << '\n';
        return true;
    }
    return false;
}

}  // namespace

int RunJournalApply(const JournalApplyOptions& options, Output& out, Output& err,
                    const Messages& say, ProgressLine& progress) {
    const std::string journalName = Printable(options.journalFile);
    const std::string registerName = Printable(options.registerFile);
    const std::string outName = Printable(options.outFile);
    const auto notWritten = [&] {
        err << "studentdat: " << say(Text::NotWritten, {outName}) << '\n';
        return kFailure;
    };
    const RegisterTarget target{options.outFile, options.replace, Text::OutputHasJournal};
    if (RefusedForSource(options, err, say) || !MayWrite(target, err, say)) return kFailure;

    JournalReader reader;
    if (OpenJournal(reader, options.journalFile, err, say) != JournalOpening::Entries) {
        return notWritten();
    }
    CStudent table(0);
    if (!LoadRegister(options.registerFile, table, err, say,
                      progress.Follow(say(Text::ProgressReadingRegister)))) {
        return notWritten();
    }
    if (reader.Header().slotCount != table.count) {
        err << "studentdat: "
            << say(Text::JournalSlotCount,
                   {journalName, reader.Header().slotCount, registerName, table.count})
            << '\n';
        return notWritten();
    }

    long long changes = 0;
    JournalReader::Next next;
    journal::Entry entry;
    while ((next = reader.Read(entry)) == JournalReader::Next::Entry) {
        if (entry.kind != journal::EntryKind::Changes) continue;
        for (const journal::SlotImage& image : entry.changes) {
            if (image.slot < 0 || image.slot >= table.count) {
                err << "studentdat: "
                    << say(Text::JournalSlotOutside, {journalName, reader.EntriesRead(), image.slot,
                                                      registerName, table.count})
                    << '\n';
                return notWritten();
            }
            table.Put(image.slot, image.record);
            ++changes;
        }
    }
    if (!SayJournalEnd(reader, next, options.journalFile, err, say)) return notWritten();

    RegisterHold hold;
    if (!HoldForWriting(hold, target, err, say) || RefusedForSource(options, err, say)) {
        return kFailure;
    }
    const auto size = static_cast<std::size_t>(table.count) * sizeof(StudentRecord);
    const FileProgress writing = progress.Follow(say(Text::ProgressWritingRegister));
    // A new file takes REGISTER's access: a copy of a private register is as
    // private. A file replaced keeps its own.
    const SaveResult saved = options.replace
                                 ? SaveFileSafely(options.outFile, table.data, size, {}, writing)
                                 : SaveNewFileSafely(options.outFile, table.data, size,
                                                     options.registerFile, {}, writing);
    if (saved.nameTaken) {
        err << "studentdat: " << say(Text::AlreadyExists, {outName}) << '\n';
        return kFailure;
    }
    if (!saved) {
        err << "studentdat: " << say(Text::CannotWrite, {outName, Printable(saved.reason)}) << '\n';
        return kFailure;
    }
    out << "studentdat: "
        << say(Text::JournalApplied, {changes, journalName, registerName, outName}) << '\n';
    return out.Flush() ? kSuccess : kFailure;
}
