// `journal FILE`: what a window's journal holds, one change a line, as the
// entries come, so that memory holds one entry whatever the journal's size.
// As text, each slot image says what its slot holds afterwards, and each
// save which file held every change up to it. As CSV, each image that holds
// a student is a row that `import` reads, in the journal's order: what the
// changes put in their slots, not a register.
#include <cstdint>
#include <string>

#include "Commands.h"
#include "Cp949Cache.h"
#include "CsvRows.h"
#include "JournalOpen.h"
#include "Messages.h"
#include "NameText.h"
#include "Output.h"
#include "Printable.h"

namespace {

class Listing {
public:
    Listing(const JournalListOptions& options, Output& out, Output& err, const Messages& say)
        : options_(options), out_(out), err_(err), say_(say) {}

    void Begin() {
        if (options_.format != ListFormat::Csv) return;
        // As export writes it, so that a spreadsheet reads the names as UTF-8.
        if (options_.byteOrderMark) out_ << "\xEF\xBB\xBF";
        out_ << kCsvHeaderRow;
    }

    void Add(std::int64_t entry, const journal::SlotImage& image) {
        if (options_.format == ListFormat::Csv) return AddRow(entry, image);
        if (image.record.used == 0) {
            out_ << say_(Text::JournalEmptied, {entry, image.slot}) << '\n';
            return;
        }
        const StudentRecord& record = image.record;
        out_ << say_(Text::JournalHolds, {entry, image.slot, record.no,
                                          OneLine(DecodeName(record, codec_).utf8), record.age})
             << '\n';
    }

    void AddSaved(std::int64_t entry, const std::string& file) {
        if (options_.format == ListFormat::Csv) return;
        out_ << say_(Text::JournalSaved, {entry, Printable(file)}) << '\n';
    }

    void End() {
        if (emptied_ == 0) return;
        err_ << "studentdat: " << say_(Text::JournalEmptiedLeftOut, {emptied_}) << '\n';
    }

private:
    // An emptied slot has no student to make a row of: import refuses a row
    // without a number, a name and an age, and one such row would keep the
    // whole file out. So it is left out, and counted.
    void AddRow(std::int64_t entry, const journal::SlotImage& image) {
        const StudentRecord& record = image.record;
        if (record.used == 0) {
            ++emptied_;
            return;
        }
        row_.clear();
        if (!AppendCsvRow(image.slot, record, codec_, row_)) {
            err_ << "studentdat: " << say_(Text::JournalReplacement, {entry, image.slot}) << '\n';
        }
        out_ << row_;
    }

    const JournalListOptions& options_;
    Output& out_;
    Output& err_;
    const Messages& say_;
    Cp949Cache codec_;
    std::string row_;
    long long emptied_ = 0;
};

}  // namespace

int RunJournalList(const JournalListOptions& options, Output& out, Output& err,
                   const Messages& say) {
    JournalReader reader;
    const JournalOpening opening = OpenJournal(reader, options.file, err, say);
    if (opening == JournalOpening::Refused) return kFailure;
    Listing listing(options, out, err, say);
    listing.Begin();
    JournalReader::Next next = JournalReader::Next::End;
    journal::Entry entry;
    while (opening == JournalOpening::Entries &&
           (next = reader.Read(entry)) == JournalReader::Next::Entry) {
        const std::int64_t number = reader.EntriesRead();
        if (entry.kind == journal::EntryKind::Saved) {
            listing.AddSaved(number, entry.file);
        } else if (entry.kind == journal::EntryKind::Changes) {
            for (const journal::SlotImage& image : entry.changes) listing.Add(number, image);
        }
    }
    listing.End();
    const bool whole = SayJournalEnd(reader, next, options.file, err, say);
    if (!out.Flush()) {
        err << "studentdat: " << say(Text::ListingNotWritten) << '\n';
        return kFailure;
    }
    return whole ? kSuccess : kFailure;
}
