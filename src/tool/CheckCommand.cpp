// `check`: what is odd in a register, one line per finding, naming its slot.
// It reads the file as it is, tail included, and never writes it. The first
// findings are shown, then how many more there were, so that a broken file
// gives a report one can read.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Cp949Cache.h"
#include "Messages.h"
#include "NameText.h"
#include "OsFile.h"
#include "Output.h"
#include "Printable.h"
#include "ProgressLine.h"
#include "RegisterHold.h"
#include "RegisterJournal.h"
#include "RegisterSize.h"
#include "TFILE.h"

namespace {

constexpr long long kShownFindings = 100;
// The progress line hears of the slots this often, so that reading its clock
// costs nothing beside reading the slots.
constexpr std::int64_t kSlotsPerProgress = 4096;

// Counts the findings and writes the first of them.
class Findings {
public:
    Findings(Output& out, const Messages& say) : out_(out), say_(say) {}

    void Add(Text text, std::initializer_list<TextValue> values = {}) {
        if (++count_ > kShownFindings) return;
        out_ << say_(text, values) << '\n';
    }
    long long Count() const { return count_; }

private:
    Output& out_;
    const Messages& say_;
    long long count_ = 0;
};

bool AllZero(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    return std::all_of(at, at + size, [](unsigned char b) { return b == 0; });
}

// Findings of one slot that need no other slot.
void CheckSlot(std::int32_t slot, const StudentRecord& record, Cp949Cache& codec,
               Findings& findings) {
    if (record.used == 0) {
        if (!AllZero(&record, sizeof(record))) findings.Add(Text::FindingEmptyNotZero, {slot});
        return;
    }
    if (record.used != 1) findings.Add(Text::FindingUsedByte, {slot, int{record.used}});
    if (record.no == 0) findings.Add(Text::FindingNumberZero, {slot});
    if (record.age == 0) findings.Add(Text::FindingAgeZero, {slot});
    if (std::memchr(record.name, '\0', sizeof(record.name)) == nullptr) {
        findings.Add(Text::FindingNoNul, {slot});
    }
    if (!DecodeName(record, codec).valid) findings.Add(Text::FindingNotCp949, {slot});
}

// A journal beside the register: a window's changes that are not in the
// file yet. Whether that window still runs decides what becomes of them, and
// the hold tells: it is held by the window as long as the window lives.
// Taken, it is given back at once, so that a window may start; meanwhile its
// lock file is beside the register, and what killed saves left there goes,
// as with every holder.
void AddJournalFinding(const std::string& file, Findings& findings) {
    const std::string journal = Printable(JournalName(file));
    RegisterHold hold;
    const HoldResult held = hold.Take(file);
    hold.Release();
    switch (held.status) {
        case HoldStatus::HeldElsewhere:
            return findings.Add(Text::FindingLiveJournal, {journal});
        case HoldStatus::Taken:
            return findings.Add(Text::FindingJournal, {journal});
        case HoldStatus::Unavailable:
            break;
    }
    findings.Add(Text::FindingJournalUnknown, {journal, Printable(held.reason)});
}

}  // namespace

int RunCheck(const CheckOptions& options, Output& out, Output& err, const Messages& say,
             ProgressLine& progress) {
    const std::string name = Printable(options.file);
    TFILE file(options.file, "rb");
    const std::int64_t length = file.fp ? file.Size() : -1;
    if (!file.fp || length < 0) {
        err << "studentdat: "
            << (file.error.notFound ? say(Text::NoSuchFile, {name})
                                    : say(Text::CannotRead, {name, Printable(file.error.text)}))
            << '\n';
        return kUsage;
    }
    if (!osfile::IsRegularFile(file.fp)) {
        err << "studentdat: " << say(Text::NotRegularFile, {name}) << '\n';
        return kUsage;
    }
    const std::int64_t records = length / static_cast<std::int64_t>(sizeof(StudentRecord));
    // The window refuses to load such a file, so there is nothing to check.
    if (records > kMostCountableSlots) {
        err << "studentdat: " << say(Text::TooManyRecords, {name, records, kMostCountableSlots})
            << '\n';
        return kUsage;
    }
    Findings findings(out, say);

    // One record at a time, numbers kept for the duplicates.
    std::vector<std::pair<std::int32_t, std::int32_t>> numbers;  // number, slot
    StudentRecord record;
    Cp949Cache codec;
    const std::string phase = say(Text::ProgressChecking);
    for (std::int64_t slot = 0; slot < records; ++slot) {
        if (slot % kSlotsPerProgress == 0) {
            progress.Show(phase, static_cast<std::uint64_t>(slot),
                          static_cast<std::uint64_t>(records));
        }
        if (file.Read(&record, sizeof(record), 1) != 1) {
            err << "studentdat: " << say(Text::CannotRead, {name, Printable(file.error.text)})
                << '\n';
            return kUsage;
        }
        const auto index = static_cast<std::int32_t>(slot);
        CheckSlot(index, record, codec, findings);
        if (record.used != 0) numbers.emplace_back(record.no, index);
    }

    std::sort(numbers.begin(), numbers.end());
    std::size_t first = 0;  // of the run of equal numbers at hand
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        if (numbers[i].first != numbers[first].first) {
            first = i;
            continue;
        }
        findings.Add(Text::FindingDuplicate,
                     {numbers[i].second, numbers[i].first, numbers[first].second});
    }

    const std::int64_t tail = length - records * static_cast<std::int64_t>(sizeof(StudentRecord));
    if (tail != 0) findings.Add(Text::FindingTail, {records, tail});
    if (JournalBeside(options.file)) AddJournalFinding(options.file, findings);
    if (findings.Count() == 0) {
        out << say(Text::NothingToReport, {name, records}) << '\n';
    } else if (findings.Count() > kShownFindings) {
        out << say(Text::MoreFindings, {findings.Count() - kShownFindings, findings.Count()})
            << '\n';
    }
    return out.Flush() && findings.Count() == 0 ? kSuccess : kFailure;
}
