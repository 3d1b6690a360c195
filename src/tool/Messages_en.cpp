// studentdat's texts in English.
#include "Messages.h"

// Gives the pattern for a text, with its {N} still in it; Messages fills them in. The pointer is
// to a string literal, so it stays valid for the whole run and nobody frees it. The switch has no
// default, which lets a compiler that checks switches over enums name an enumerator left out here.
// A new text needs a case here and in KoreanText, with each value at the same index in both,
// because a caller gives its values without regard to the language.
const char* EnglishText(Text text) {
    switch (text) {
        case Text::ProgramHelp:
            return "Shows, checks, exports and imports the student register file Student.dat, "
                   "and lists and brings back what a window's journal holds.";
        case Text::FileHelp:
            return "the register file (default: Student.dat in the current directory)";
        case Text::ShowHelp:
            return "List the students, one line each";
        case Text::ExportHelp:
            return "Write the students as CSV (the default) or JSON";
        // Main empties the description of the option's IsMember check, so CLI11 adds no list of
        // choices to the help: this sentence has to name both, and the default that Main sets.
        case Text::FormatHelp:
            return "csv (the default) or json";
        case Text::ExportOutputHelp:
            return "the file to write (default: standard output)";
        // Shared by export and journal, so the wording must fit both; the flag is negative, and
        // Main turns it round into byteOrderMark.
        case Text::NoBomHelp:
            return "leave out the UTF-8 byte-order mark at the start of a CSV file";
        case Text::ImportHelp:
            // The Hangul words are column names to type in the header row, not translations, so
            // they stay in the English text too.
            return "Make a register from a CSV file with the columns number, name, age and an "
                   "optional slot (or 학번, 성명 or 이름, 나이), named in its header row";
        case Text::CsvHelp:
            return "the CSV file to read: UTF-8 or code page 949, separated by commas, "
                   "semicolons or tabs";
        case Text::ImportOutputHelp:
            return "the register to write (default: Student.dat)";
        // {0} is kMostSlots, the same limit that Main gives to the Range check, so the help and
        // the check cannot drift apart.
        case Text::SlotsHelp:
            return "the number of slots, at most {0} (default: 100, or as many as the rows need)";
        case Text::ReplaceHelp:
            return "replace the file if it exists";
        case Text::EncodingHelp:
            return "the CSV file's encoding, utf-8 or cp949 (default: guessed from the file)";
        case Text::CheckHelp:
            return "Report what is odd in a register; exit status 0: nothing, 1: findings, "
                   "2: the file cannot be read";
        case Text::JournalHelp:
            return "List what a window's journal holds, one change a line, or put its changes "
                   "into a register (--apply)";
        case Text::JournalFileHelp:
            return "the journal: Student.dat.journal beside a register, or one set aside "
                   "(Student.dat.journal-YYYYMMDD-HHMMSS)";
        case Text::ListFormatHelp:
            return "text (the default) or csv, with the columns slot,number,name,age that import "
                   "reads";
        // Main makes --apply and -o need each other, so the result has a named target; FILE is
        // still the journal, and this option names the register.
        case Text::ApplyHelp:
            return "put the journal's changes into this register and write the result to -o "
                   "(never to this file)";
        case Text::ApplyOutputHelp:
            return "the new register to write (with --apply)";
        case Text::HelpFlagHelp:
            return "Print this help message and exit";
        case Text::VersionFlagHelp:
            return "Print the version and exit";
        case Text::UsageLabel:
            return "Usage";
        case Text::OptionsLabel:
            return "OPTIONS";
        case Text::CommandLabel:
            return "COMMAND";
        case Text::PositionalsLabel:
            return "Positionals";
        // OptionsHeading and CommandsHeading are the group names Main gives CLI11, which hides
        // whatever is in a group with an empty name: neither may become empty.
        case Text::OptionsHeading:
            return "Options";
        case Text::CommandsHeading:
            return "Commands";
        case Text::RequiredLabel:
            return "REQUIRED";
        case Text::TextLabel:
            return "TEXT";
        case Text::NumberLabel:
            return "INT";
        case Text::NeedsLabel:
            return "Needs";
        case Text::ExcludesLabel:
            return "Excludes";
        // CLI11's own message is already in English, so it passes through unchanged; KoreanText
        // puts a sentence round it.
        case Text::BadCommandLine:
            return "{0}";
        case Text::HelpHint:
            return "Run with --help for more information.";
        case Text::NotEnoughMemory:
            return "not enough memory";

        case Text::NoSuchFile:
            return "{0}: no such file";
        // {1} is the cause: for a journal it is the reader's Failure(), said both when opening
        // fails and when a later read does.
        case Text::CannotRead:
            return "cannot read {0}: {1}";
        case Text::NotRegularFile:
            return "cannot read {0}: not a regular file";
        case Text::TooManyRecords:
            return "cannot read {0}: it holds {1} records, more than a register may have ({2})";

        case Text::SlotHeading:
            return "slot";
        case Text::NumberHeading:
            return "number";
        case Text::NameHeading:
            return "name";
        case Text::AgeHeading:
            return "age";
        // {1} comes twice, first as the place of the changes and then inside a command to type;
        // the one value given fills both.
        case Text::JournalNotInFile:
            return "{0} does not hold a window's latest changes yet: they are in {1} "
                   "(studentdat journal {1} lists them)";

        case Text::ExportedReplacement:
            return "slot {0}: the name is not valid code page 949; bad bytes are exported as "
                   "U+FFFD";
        case Text::ExportIsRegister:
            return "{0} is the register itself; export elsewhere";
        case Text::CannotWrite:
            return "cannot write {0}: {1}";
        case Text::CannotWriteStandardOutput:
            return "the export could not be written to standard output";

        case Text::FindingEmptyNotZero:
            return "slot {0}: empty (used 0) but holds non-zero bytes";
        case Text::FindingUsedByte:
            return "slot {0}: used byte is {1}, not 0 or 1";
        case Text::FindingNumberZero:
            return "slot {0}: used, with number 0";
        case Text::FindingAgeZero:
            return "slot {0}: used, with age 0";
        // The NUL takes one of the 100 bytes, which leaves 99 for the name, the limit NameTooLong
        // gives.
        case Text::FindingNoNul:
            return "slot {0}: the name has no NUL in its 100 bytes";
        case Text::FindingNotCp949:
            return "slot {0}: the name is not valid code page 949";
        case Text::FindingDuplicate:
            return "slot {0}: number {1} is also in slot {2}";
        case Text::FindingTail:
            return "slot {0}: a tail of {1} bytes, shorter than a record";
        // This and the next two tell apart whether a window has the register open: no, yes, or
        // impossible to tell, with the cause in {1}. The advice differs, since changes left behind
        // come back on opening, while a live window's reach the file when it saves.
        case Text::FindingJournal:
            return "{0}: changes a window did not save; opening the register in the window "
                   "brings them back";
        case Text::FindingLiveJournal:
            return "{0}: changes of the window that has the register open now; they reach the file "
                   "when it saves";
        case Text::FindingJournalUnknown:
            return "{0}: changes a window has not saved; whether a window has the register open "
                   "cannot be told ({1})";
        case Text::NothingToReport:
            return "{0}: {1} slots, nothing to report";
        // {0} counts only the findings not listed and {1} all of them: with 20 listed out of 50,
        // "and 30 more findings, 50 in all".
        case Text::MoreFindings:
            return "and {0} more findings, {1} in all";

        case Text::AlreadyExists:
            return "{0} already exists; give --replace to replace it";
        case Text::HeldByWindow:
            return "{0} is open in the student register window; close the window first";
        // --replace covers an existing file, but not changes still in a journal, which the file
        // does not hold; so the text names the way to bring them back first.
        case Text::HasJournal:
            return "{0} has changes that a window did not save ({1}); open {0} in the student "
                   "register window to bring them back, close it, then import (--replace does "
                   "not go over them)";
        case Text::HoldUnavailable:
            return "{0} cannot be held against other programs while it is written ({1}); it "
                   "was not written";
        case Text::CsvReadFailed:
            return "cannot read {0}; {1} was not written";
        case Text::CsvChanged:
            return "{0} changed while it was read; {1} was not written";
        case Text::NotWritten:
            return "{0} was not written";
        case Text::Written:
            return "{0} students in {1} slots written to {2}";
        case Text::MoreBadRows:
            return "and {0} more bad rows, {1} in all";

        // The texts from here to QuoteInsideField do not name the file they are about and have no
        // final stop, so they can follow a place and be joined to one another.
        case Text::NotUtf8:
            return "not UTF-8 text";
        case Text::NotCp949Text:
            return "not code page 949 text";
        case Text::NeitherEncoding:
            return "neither UTF-8 nor code page 949 text";
        case Text::EmptyFile:
            return "the file is empty; it needs a header row naming number, name and age";
        case Text::UnknownColumn:
            return "unknown column \"{0}\" (the columns are number, name, age and an optional "
                   "slot, or 학번, 성명 or 이름, 나이; separated by commas, semicolons or tabs)";
        case Text::ColumnTwice:
            return "the column \"{0}\" is named twice";
        case Text::MissingColumns:
            return "the header has no column for: {0}";
        case Text::NumberColumn:
            return "number";
        case Text::NameColumn:
            return "name";
        case Text::AgeColumn:
            return "age";
        case Text::FieldCount:
            return "the row has {0} fields, the header {1}";
        case Text::ValueWithoutHeader:
            return "field {0} holds \"{1}\", but its column has no header";
        case Text::SlotNotNumber:
            return "the slot \"{0}\" is not a slot number";
        case Text::SlotNegative:
            return "the slot {0} is negative";
        case Text::SlotOutsideTable:
            return "the slot {0} is outside the table's {1} slots";
        // Differs from SlotOutsideTable: there {1} is the size of the table at hand, here the
        // largest the window loads.
        case Text::SlotTooLarge:
            return "the slot {0} is too large: the window loads registers of at most {1} slots";
        case Text::TooManyRows:
            return "the file has {0} rows; the window loads registers of at most {1} slots";
        case Text::FileChanged:
            return "the file changed while it was read";
        case Text::SlotTaken:
            return "the slot {0} is already taken by line {1}";
        case Text::NoEmptySlot:
            return "no empty slot is left in the table's {0} slots";
        case Text::DuplicateNumber:
            return "the number {0} is already on line {1}";
        // Refuses what FindingNumberZero reports in a register: 0 is no student number.
        case Text::BadNumber:
            return "the number \"{0}\" is not a student number (a whole number other than 0)";
        case Text::EmptyName:
            return "the name is empty";
        case Text::NameNotCp949:
            return "the name \"{0}\" has a character that code page 949 cannot hold";
        // 99 is the 100-byte field less its NUL. A Hangul syllable takes 2 bytes in code page 949,
        // so 49 of them (98 bytes) fit and 50 (100 bytes) do not.
        case Text::NameTooLong:
            return "the name is {0} bytes in code page 949, more than 99";
        case Text::BadAge:
            return "the age \"{0}\" is not an age (a whole number other than 0)";
        // The space belongs to the text, as Messages adds none around it.
        case Text::ReasonSeparator:
            return "; ";
        case Text::RowTooLong:
            return "the row is longer than {0} bytes";
        case Text::QuoteNeverClosed:
            return "a quoted field is never closed";
        case Text::TextAfterQuote:
            return "a quoted field goes on after its closing quote";
        case Text::QuoteInsideField:
            return "a quote inside a field that does not start with one";

        case Text::JournalHolds:
            return "entry {0}: slot {1} holds number {2}, name {3}, age {4}";
        case Text::JournalEmptied:
            return "entry {0}: slot {1} emptied";
        case Text::JournalSaved:
            return "entry {0}: {1} was saved with every change up to here";
        // The one ending with a message after which SayJournalEnd still returns true: the cut-off
        // entry was never confirmed, so no confirmed change is missing.
        case Text::JournalTorn:
            return "{0}: entry {1} was cut off as it was written (the window stopped while "
                   "writing it); it was never confirmed and is left out";
        // Whole entries follow the bad one, so this is not a last write cut short: confirmed
        // changes may be missing, and SayJournalEnd returns false.
        case Text::JournalDamaged:
            return "{0}: entry {1} is damaged, and whole entries follow it: from there on "
                   "nothing can be trusted";
        case Text::JournalHeaderDamaged:
            return "{0}: the journal's header is damaged; none of its entries can be read";
        case Text::NotAJournal:
            return "{0} is not a journal of the student register";
        // OpenJournal returns NoChanges with this, not Refused: the file is a journal, with
        // nothing in it to list.
        case Text::JournalNoChanges:
            return "{0} holds no changes: the window that began it confirmed none";
        case Text::JournalReplacement:
            return "entry {0}, slot {1}: the name is not valid code page 949; bad bytes are "
                   "written as U+FFFD";
        // The CSV has no way to show an emptied slot, as its rows are students, so {0} tells how
        // many changes the listing lacks.
        case Text::JournalEmptiedLeftOut:
            return "the changes that emptied a slot are left out of the CSV ({0} of them): a row "
                   "is a student, and import refuses a row without one; --apply makes the "
                   "register with those slots emptied";
        case Text::ListingNotWritten:
            return "the listing could not be written to standard output";
        case Text::JournalSlotCount:
            return "{0} is the journal of a register of {1} slots, and {2} has {3}";
        case Text::JournalSlotOutside:
            return "{0}: entry {1} changes slot {2}, which {3}'s {4} slots do not include";
        case Text::ApplyIsRegister:
            return "{0} is the register {1} itself; write the new register elsewhere";
        case Text::ApplyIsJournal:
            return "{0} is the journal itself; write the new register elsewhere";
        // Like HasJournal, but the file is only a target the user picked, so writing elsewhere is
        // offered as a way out.
        case Text::OutputHasJournal:
            return "{0} has changes that a window did not save ({1}); open {0} in the student "
                   "register window to bring them back and close it, or write elsewhere "
                   "(--replace does not go over them)";
        case Text::JournalApplied:
            return "{0} changes from {1} put into {2}, written to {3}";

        // The progress texts have no placeholders and no line break, as the line is wiped and
        // redrawn in place.
        case Text::ProgressReadingRegister:
            return "reading the register";
        case Text::ProgressExporting:
            return "exporting the students";
        case Text::ProgressChecking:
            return "checking the register";
        case Text::ProgressCsvText:
            return "checking the CSV file's text";
        case Text::ProgressCsvRows:
            return "reading the CSV file's rows";
        case Text::ProgressPlacing:
            return "putting the students in their slots";
        case Text::ProgressWritingRegister:
            return "writing the register";
    }
    // Reached only for a value that is no enumerator. It must not be null, because Messages makes
    // a string_view of it.
    return "";
}
