// A power cut at any moment of a window's session loses nothing it confirmed.
// The session (start, each kind of command, a close that saves or keeps the
// register beside) runs the window's own records calls, in the window's
// order, on the recording file layer; then every state a crash after each of
// its file calls could leave (CrashStates.h) is made in a folder of its own
// and started on as the window starts, then closed as the window closes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CStudent.h"
#include "CrashRecorder.h"
#include "CrashStates.h"
#include "FileStamp.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "OsFile.h"
#include "RecordFixtures.h"
#include "RegisterHold.h"
#include "RegisterJournal.h"
#include "TempDir.h"
#include "UnsavedCopy.h"

namespace {

namespace fs = std::filesystem;
using Outcome = JournalRecovery::Outcome;

const char kDataFile[] = "Student.dat";
const char kCopyPrefix[] = "Student.dat.unsaved-";
const char kKeptJournalPrefix[] = "Student.dat.journal-";
constexpr std::size_t kNever = static_cast<std::size_t>(-1);

std::string TableBytes(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

// A folder for a recording or for one crash state: on a memory file system
// where there is one, as thousands of syncs cost nothing there.
class Folder {
public:
    Folder() {
        const fs::path root =
            access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (root / "register-crash-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
        path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Works in `folder` while it lives: the window names its files relative to
// the folder it runs in, and the journal notes them so.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : before_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(before_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

std::vector<std::string> NamesStartingWith(const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
    }
    return names;
}

// TForm1::ReadRegister: the journal found is replayed, or this window's begins.
JournalRecovery Start(CStudent& students, RegisterJournal& journal, const LoadResult& loaded) {
    const std::time_t now = std::time(nullptr);
    const JournalRecovery recovery = RecoverJournal(kDataFile, loaded, students, journal, now);
    BeginWindowJournal(kDataFile, loaded, students, recovery, journal, now);
    return recovery;
}

// TForm1::KeepRegister: to "Student.dat" when it may be overwritten,
// otherwise beside it; each file noted in the journal before it takes its name.
bool KeepRegister(const CStudent& students, RegisterJournal& journal, bool overwrite) {
    const auto note = [&journal](const std::string& file, const FileStamp& written) {
        journal.MarkSaved(file, written);
    };
    if (overwrite &&
        students.Save(kDataFile, [&](const FileStamp& written) { note(kDataFile, written); })) {
        journal.WorkKept();
        return true;
    }
    const UnsavedCopy copy = SaveUnsavedCopy(students, kDataFile, note);
    if (copy.saved) journal.WorkKept();
    return copy.saved.ok;
}

// The window's commands, each changing the table and journalling it as its
// handler does (StudentCommands.cpp, ListRename.cpp); true once Record returned.
struct Command {
    const char* what;
    std::function<bool(CStudent&, RegisterJournal&)> run;
};

bool AddStudent(CStudent& students, RegisterJournal& journal, int no, const char* name) {
    const StudentRecord record = Student(no, name, 21);
    if (students.Find(no) != -1) return false;
    const std::int32_t slot = students.Add(record);
    return slot != -1 && journal.Record({{slot, students.data[slot]}});
}

// The first used slot from `from` on, going by `step`; -1 when none.
std::int32_t FirstUsedSlot(const CStudent& students, std::int32_t from, int step) {
    for (std::int32_t slot = from; slot >= 0 && slot < students.count; slot += step) {
        if (students.data[slot].used != 0) return slot;
    }
    return -1;
}

// On a register read from a file and on an empty one alike.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"add 901", [](CStudent& s, RegisterJournal& j) { return AddStudent(s, j, 901, "Lee"); }},
        // A name edited in the list: the row's own slot.
        {"rename the first student",
         [](CStudent& s, RegisterJournal& j) {
             const std::int32_t slot = FirstUsedSlot(s, 0, 1);
             if (slot == -1) return false;
             StudentRecord& record = s.data[slot];
             std::memset(record.name, 0, sizeof(record.name));
             std::memcpy(record.name, "Park", 4);
             return j.Record({{slot, record}});
         }},
        // By number; the journal has the slot as it will be before it is cleared.
        {"delete the last student",
         [](CStudent& s, RegisterJournal& j) {
             const std::int32_t last = FirstUsedSlot(s, s.count - 1, -1);
             const std::int32_t slot = last == -1 ? -1 : s.Find(s.data[last].no);
             if (slot == -1) return false;
             const bool recorded = j.Record({{slot, StudentRecord()}});
             s.Remove(slot);
             return recorded;
         }},
        {"add 902", [](CStudent& s, RegisterJournal& j) { return AddStudent(s, j, 902, "Choi"); }},
    };
    return commands;
}

// Another program's safe save of a register of its own over "Student.dat".
std::string ReplaceAsAnotherProgram() {
    const std::string bytes = FileImage(4);
    osfile::Error error;
    FILE* stream = osfile::CreateNew("other.tmp", error);
    const bool written = stream &&
                         osfile::Write(stream, bytes.data(), bytes.size(), 1, error) == 1 &&
                         osfile::Flush(stream, error) && osfile::Sync(stream, error);
    if (stream) osfile::Close(stream, error);
    if (!written || !osfile::Replace("other.tmp", kDataFile, error)) {
        throw std::runtime_error("another program could not save: " + error.text);
    }
    osfile::SyncDirectoryOf(kDataFile);
    return bytes;
}

enum class Scenario {
    SaveAtClose,
    KeepBeside,      // another program replaces "Student.dat" after the second command
    AfterACrash,     // the first two commands were journalled by a window that crashed
    FirstRun,        // no "Student.dat" yet: the window starts with an empty table
    JournalRemoved,  // another program removes the journal after the second command
    Compacted,       // the journal outgrows the register at the third command and is rewritten
};

// For Scenario::Compacted: the journal's bytes beyond the register's own size
// (7 slots) past which it is rewritten: past a header and two entries.
constexpr std::int64_t kSmallGrowth = 64 + 2 * 232 + 100 - 7 * 216;

// What a recorded session did, with the points where it marked its moments.
struct Session {
    std::vector<std::string> tables;     // before the first command, then after each
    std::vector<std::size_t> begun;      // the last point before each command
    std::vector<std::size_t> confirmed;  // the point where each command's Record returned
    std::string otherFile;               // what another program put at "Student.dat"
    std::size_t workKept = kNever;       // where the save at close returned
    // Where another program removed the journal, and the command after it:
    // between the two no program can keep what the journal held.
    std::size_t journalRemoved = kNever;
    std::size_t commandAfterRemoval = 0;
    bool firstRun = false;  // no "Student.dat" when it began
    std::vector<crash::Point> points;
};

// A window that ran the first `commands` commands and went down while
// appending the next: its journal ends in a torn entry. The tables it went through.
std::vector<std::string> LeaveACrashedWindow(std::size_t commands) {
    std::vector<std::string> tables;
    RegisterHold hold;
    hold.Take(kDataFile);
    CStudent students(100);
    const LoadResult loaded = students.Load(kDataFile);
    RegisterJournal journal;
    Start(students, journal, loaded);
    tables.push_back(TableBytes(students));
    for (std::size_t i = 0; i < commands; ++i) {
        EXPECT_TRUE(Commands()[i].run(students, journal)) << Commands()[i].what;
        tables.push_back(TableBytes(students));
    }
    journal.End();  // its work not kept: the journal stays
    const std::string torn = journal::EncodeChanges({{0, Student(999, "Torn", 30)}});
    std::ofstream(JournalName(kDataFile), std::ios::binary | std::ios::app)
        << torn.substr(0, torn.size() / 2);
    return tables;
}

// The session of TForm1: FormCreate, the commands, FormClose.
Session RecordSession(Scenario scenario) {
    Session session;
    session.firstRun = scenario == Scenario::FirstRun;
    const Folder folder;
    const InFolder in(folder.Path());
    if (scenario != Scenario::FirstRun) WriteBytes(kDataFile, FileImage(7));
    // The commands whose work was confirmed before the recording began.
    const std::size_t before = scenario == Scenario::AfterACrash ? 2 : 0;
    if (before > 0) session.tables = LeaveACrashedWindow(before);
    crash::Start(folder.Path());
    {
        RegisterHold hold;
        EXPECT_EQ(hold.Take(kDataFile).status, HoldStatus::Taken);
        CStudent students(100);
        const LoadResult loaded = students.Load(kDataFile);
        EXPECT_EQ(loaded.status,
                  scenario == Scenario::FirstRun ? LoadStatus::Missing : LoadStatus::Loaded);
        RegisterJournal journal(scenario == Scenario::Compacted ? kSmallGrowth
                                                                : RegisterJournal::kGrowthMargin);
        const JournalRecovery recovery = Start(students, journal, loaded);
        EXPECT_EQ(recovery.outcome, before > 0 ? Outcome::Replayed : Outcome::None);
        EXPECT_EQ(recovery.changes, static_cast<int>(before));
        if (before == 0) session.tables.push_back(TableBytes(students));
        EXPECT_EQ(TableBytes(students), session.tables.back());
        for (std::size_t i = 0; i < Commands().size(); ++i) {
            if (i < before) {
                session.begun.push_back(0);
                session.confirmed.push_back(0);
                continue;
            }
            if (scenario == Scenario::KeepBeside && i == 2) {
                session.otherFile = ReplaceAsAnotherProgram();
            }
            if (scenario == Scenario::JournalRemoved && i == 2) {
                osfile::Remove(JournalName(kDataFile));
                session.journalRemoved = crash::Now();
                session.commandAfterRemoval = i;
            }
            session.begun.push_back(crash::Now());
            EXPECT_TRUE(Commands()[i].run(students, journal)) << Commands()[i].what;
            session.confirmed.push_back(crash::Now());
            session.tables.push_back(TableBytes(students));
        }
        // The window's close looks at the file first: changed, it is not overwritten.
        const bool overwrite = StampOf(kDataFile) == loaded.stamp;
        EXPECT_EQ(overwrite, scenario != Scenario::KeepBeside);
        EXPECT_TRUE(KeepRegister(students, journal, overwrite));
        std::string rewritten;
        EXPECT_EQ(journal.TakeRewrittenNotice(rewritten), scenario == Scenario::JournalRemoved);
        session.workKept = crash::Now();
        journal.End();
    }
    crash::Stop();
    session.points = crash::Points();
    return session;
}

// The table a journal kept beside gives, replayed onto the register it was
// written against.
std::string ReplayedOnto(const std::string& bytes, std::string table) {
    journal::Header header;
    if (!journal::DecodeHeader(bytes.data(), bytes.size(), header)) return {};
    journal::Entry entry;
    for (std::size_t at = journal::kHeaderSize;;) {
        const std::size_t taken = journal::DecodeEntry(bytes.data() + at, bytes.size() - at, entry);
        if (taken == 0) break;
        for (const journal::SlotImage& image : entry.changes) {
            const std::size_t offset = sizeof(StudentRecord) * static_cast<std::size_t>(image.slot);
            if (offset >= table.size()) return {};
            std::memcpy(&table[offset], &image.record, sizeof(StudentRecord));
        }
        at += taken;
    }
    return table;
}

const char* NameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::None:
            return "None";
        case Outcome::Removed:
            return "Removed";
        case Outcome::Replayed:
            return "Replayed";
        case Outcome::ReplayedInPlace:
            return "ReplayedInPlace";
        case Outcome::KeptBeside:
            return "KeptBeside";
        case Outcome::Damaged:
            return "Damaged";
        case Outcome::Waiting:
            return "Waiting";
        case Outcome::LeftAlone:
            return "LeftAlone";
        case Outcome::Unusable:
            return "Unusable";
    }
    return "?";
}

// What the start-ups over every state came to.
struct Tally {
    std::size_t states = 0;
    std::map<Outcome, std::size_t> outcomes;
    std::vector<std::string> failures;
};

// Starts on the crash state in the current folder as TForm1::FormCreate
// does, and closes as a window closed at once would; what went wrong, or
// empty. `point` is where the crash came.
std::string StartAfterCrash(const Session& session, std::size_t point, Tally& tally) {
    // The tables the start may give: each change confirmed before the crash,
    // and the one in flight whole or not at all.
    std::size_t done = 0;
    while (done < session.confirmed.size() && session.confirmed[done] <= point) ++done;
    std::vector<std::string> allowed{session.tables[done]};
    if (done < session.begun.size() && point > session.begun[done]) {
        allowed.push_back(session.tables[done + 1]);
    }
    // Gone with the journal another program removed, until the next command
    // has written it anew.
    if (point >= session.journalRemoved && done <= session.commandAfterRemoval) {
        allowed.push_back(session.tables.front());
    }
    const auto holdsWork = [&](const std::string& table) {
        return std::find(allowed.begin(), allowed.end(), table) != allowed.end();
    };
    const bool copyKept = !session.otherFile.empty() && point >= session.workKept;

    // Only a first run may find no file: nothing removes it.
    const bool present = fs::exists(kDataFile);
    const std::string file = present ? ReadBytes(kDataFile) : std::string();
    const bool byOther = !session.otherFile.empty() && file == session.otherFile;
    if (!present && !session.firstRun) return "Student.dat is gone";
    if (present && file != session.tables.front() && file != session.tables.back() && !byOther) {
        return "Student.dat is none of the files written to it (" + std::to_string(file.size()) +
               " bytes)";
    }

    RegisterHold hold;
    if (hold.Take(kDataFile).status != HoldStatus::Taken) return "the register cannot be held";
    CStudent students(100);
    const LoadResult loaded = students.Load(kDataFile);
    if (loaded.status != (present ? LoadStatus::Loaded : LoadStatus::Missing)) {
        return "Student.dat does not load: " + loaded.reason;
    }
    RegisterJournal journal;
    const JournalRecovery recovery = Start(students, journal, loaded);
    ++tally.outcomes[recovery.outcome];
    const std::string table = TableBytes(students);
    const std::string outcome = std::string(" (start: ") + NameOf(recovery.outcome) + ")";

    if (recovery.outcome == Outcome::Unusable) return "the journal is refused: " + recovery.reason;
    // Only a register another program replaced makes the journal go beside it.
    if (recovery.outcome == Outcome::KeptBeside && !byOther) {
        return "the journal is set aside though Student.dat is the file it was written against";
    }
    bool found = holdsWork(table);
    if (recovery.outcome == Outcome::KeptBeside) {
        if (recovery.keptName.empty()) {
            return "the journal could not be set aside: " + recovery.reason;
        }
        found = found || holdsWork(ReplayedOnto(ReadBytes(recovery.keptName), session.tables[0]));
    }
    bool copyWhole = false;
    for (const std::string& copy : NamesStartingWith(kCopyPrefix)) {
        const std::string bytes = ReadBytes(copy);
        found = found || holdsWork(bytes);
        copyWhole = copyWhole || bytes == session.tables.back();
    }
    if (copyKept && !copyWhole) return "the copy kept beside is lost" + outcome;
    // Its work is in the copy: the start must not offer it as unsaved work.
    if (copyKept && recovery.outcome != Outcome::None && recovery.outcome != Outcome::Removed) {
        return "the journal of work kept beside is not removed" + outcome;
    }
    if (!found) return "confirmed work is lost" + outcome;
    if (!journal.Writing()) return "no journal goes on after the start: " + journal.Failure();

    // Closed at once: what it recovered goes to "Student.dat", the journal goes.
    if (!KeepRegister(students, journal, StampOf(kDataFile) == loaded.stamp)) {
        return "the close after the start kept nothing" + outcome;
    }
    journal.End();
    hold.Release();
    if (ReadBytes(kDataFile) != table) return "the close did not save what the start recovered";
    if (fs::exists(JournalName(kDataFile))) {
        return "a journal is left after a close that kept the work";
    }
    return {};
}

Tally ExploreCrashes(const Session& session) {
    Tally tally;
    for (std::size_t point = 0; point < session.points.size(); ++point) {
        const crash::Point& at = session.points[point];
        for (const CrashState& state : CrashStatesAt(at)) {
            ++tally.states;
            const Folder folder;
            std::string failure;
            {
                const InFolder in(folder.Path());
                Materialise(state, at, folder.Path());
                failure = StartAfterCrash(session, point, tally);
                crash::ForgetStandIns();
            }
            if (!failure.empty()) {
                tally.failures.push_back("after call " + std::to_string(point) + " (" + at.call +
                                         ")" + (state.description.empty() ? "" : ", ") +
                                         state.description + ": " + failure);
            }
        }
    }
    return tally;
}

std::string Report(const Tally& tally) {
    std::string text = std::to_string(tally.failures.size()) + " of " +
                       std::to_string(tally.states) + " crash states fail";
    for (std::size_t i = 0; i < tally.failures.size() && i < 12; ++i) {
        text += "\n  " + tally.failures[i];
    }
    return text;
}

void Print(const char* session, const Session& recorded, const Tally& tally) {
    std::cout << session << ": " << recorded.points.size() << " points, " << tally.states
              << " crash states explored; starts:";
    for (const auto& [outcome, count] : tally.outcomes) {
        std::cout << " " << NameOf(outcome) << " " << count;
    }
    std::cout << std::endl;
}

TEST(CrashStateTest, EveryConfirmedChangeSurvivesAPowerCutBeforeAndDuringTheSave) {
    const Session session = RecordSession(Scenario::SaveAtClose);
    const Tally tally = ExploreCrashes(session);
    Print("save at close", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    // The states reach both halves of the recovery: a journal replayed, and
    // one whose work a save already holds.
    EXPECT_GT(tally.outcomes.count(Outcome::Replayed), 0u);
    EXPECT_GT(tally.outcomes.count(Outcome::Removed), 0u);
}

TEST(CrashStateTest, WorkKeptBesideAReplacedRegisterSurvivesAPowerCut) {
    const Session session = RecordSession(Scenario::KeepBeside);
    const Tally tally = ExploreCrashes(session);
    Print("copy kept beside", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    EXPECT_GT(tally.outcomes.count(Outcome::KeptBeside), 0u);
    EXPECT_GT(tally.outcomes.count(Outcome::Removed), 0u);
}

TEST(CrashStateTest, WorkReplayedAfterACrashSurvivesTheNextPowerCut) {
    const Session session = RecordSession(Scenario::AfterACrash);
    const Tally tally = ExploreCrashes(session);
    Print("after a crash", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    EXPECT_GT(tally.outcomes.count(Outcome::Replayed), 0u);
}

TEST(CrashStateTest, AFirstRunLosesNothingToAPowerCut) {
    const Session session = RecordSession(Scenario::FirstRun);
    const Tally tally = ExploreCrashes(session);
    Print("first run", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    EXPECT_GT(tally.outcomes.count(Outcome::Replayed), 0u);
}

TEST(CrashStateTest, AJournalRemovedMidSessionIsWrittenAnewAndLosesNothingToAPowerCut) {
    const Session session = RecordSession(Scenario::JournalRemoved);
    const Tally tally = ExploreCrashes(session);
    Print("journal removed", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    EXPECT_GT(tally.outcomes.count(Outcome::Replayed), 0u);
}

TEST(CrashStateTest, AJournalRewrittenAsItOutgrowsTheRegisterLosesNothingToAPowerCut) {
    const Session session = RecordSession(Scenario::Compacted);
    const Tally tally = ExploreCrashes(session);
    Print("journal rewritten", session, tally);
    EXPECT_TRUE(tally.failures.empty()) << Report(tally);
    EXPECT_GT(tally.outcomes.count(Outcome::Replayed), 0u);
}

}  // namespace
