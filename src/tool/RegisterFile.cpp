/*
 * Loads a register for reading and reports on the error output what stands in the way, and
 * separately notes a journal lying beside the file. Both functions leave the exit to the caller.
 */
#include "RegisterFile.h"

#include "Messages.h"
#include "Output.h"
#include "Printable.h"
#include "RegisterJournal.h"

bool LoadRegister(const std::string& file, CStudent& table, Output& err, const Messages& say,
                  const FileProgress& progress) {
    const LoadResult loaded = table.Load(file, progress);
    switch (loaded.status) {
        case LoadStatus::Loaded:
            return true;
        case LoadStatus::Missing:
            err << "studentdat: " << say(Text::NoSuchFile, {Printable(file)}) << '\n';
            return false;
        case LoadStatus::Failed:
        case LoadStatus::Stopped:  // never asked to here
            break;
    }
    // Reached for any status other than loaded or missing. The reason is escaped like the file
    // name, so the report stays on one line.
    err << "studentdat: " << say(Text::CannotRead, {Printable(file), Printable(loaded.reason)})
        << '\n';
    return false;
}

void SayIfJournalBeside(const std::string& file, Output& err, const Messages& say) {
    if (!JournalBeside(file)) return;
    err << "studentdat: "
        << say(Text::JournalNotInFile, {Printable(file), Printable(JournalName(file))}) << '\n';
}
