/*
 * Opens a journal and puts into words, on the error output, why its entries cannot be read or how
 * they end. OpenJournal comes first; once the caller has read on to a result other than an entry,
 * that result goes to SayJournalEnd, which decides whether the changes read are complete.
 */
#include "JournalOpen.h"

#include "Messages.h"
#include "Output.h"
#include "Printable.h"

JournalOpening OpenJournal(JournalReader& reader, const std::string& file, Output& err,
                           const Messages& say) {
    const std::string name = Printable(file);
    // These values already describe Failed, so that case only breaks, and the others set just what
    // differs.
    Text why = Text::CannotRead;
    JournalOpening opening = JournalOpening::Refused;
    switch (reader.OpenFollowing(file)) {
        case JournalReader::Opened::Journal:
            return JournalOpening::Entries;
        case JournalReader::Opened::Unwritten:
            why = Text::JournalNoChanges;
            opening = JournalOpening::NoChanges;
            break;
        case JournalReader::Opened::Damaged:
            why = Text::JournalHeaderDamaged;
            break;
        case JournalReader::Opened::Foreign:
            why = Text::NotAJournal;
            break;
        case JournalReader::Opened::Failed:
            break;
    }
    // Failure() is handed over in each case, but of these texts only CannotRead has a {1} to show
    // it.
    err << "studentdat: " << say(why, {name, Printable(reader.Failure())}) << '\n';
    return opening;
}

bool SayJournalEnd(const JournalReader& reader, JournalReader::Next end, const std::string& file,
                   Output& err, const Messages& say) {
    const std::string name = Printable(file);
    switch (end) {
        case JournalReader::Next::Entry:
        case JournalReader::Next::End:
            return true;
        case JournalReader::Next::Torn:
            // The torn entry is the one after those read: with 4 read, it is entry 5.
            err << "studentdat: " << say(Text::JournalTorn, {name, reader.EntriesRead() + 1})
                << '\n';
            return true;
        case JournalReader::Next::Damaged:
            err << "studentdat: " << say(Text::JournalDamaged, {name, reader.DamagedEntry()})
                << '\n';
            return false;
        case JournalReader::Next::Failed:
            break;
    }
    err << "studentdat: " << say(Text::CannotRead, {name, Printable(reader.Failure())}) << '\n';
    return false;
}
