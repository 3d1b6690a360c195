/*
 * Keeps a table in memory and a journal beside it, and passes each change to both, so that tests
 * can stop at any point and look at what is left on disk. Starting loads the file and replays an
 * earlier journal before a new one begins; only Save writes the table back to the register.
 */
#include "WindowSession.h"

#include <cstring>

#include "JournalRecovery.h"
#include "ToolFiles.h"

namespace {

const std::time_t kNow = 1700000000;

}  // namespace

WindowSession::WindowSession(const std::string& dataFile) : dataFile_(dataFile) {
    const LoadResult loaded = table_.Load(dataFile_);
    // Recovery must come before the new journal begins, which takes its result along with the
    // recovered table.
    const JournalRecovery recovery = RecoverJournal(dataFile_, loaded, table_, *journal_, kNow);
    BeginWindowJournal(dataFile_, loaded, table_, recovery, *journal_, kNow);
}

void WindowSession::Add(int no, const std::string& name, int age) {
    const std::int32_t slot = table_.Add(StudentWithBytes(no, name, age));
    journal_->Record({{slot, table_.data[slot]}});
}

void WindowSession::Delete(int no) {
    const std::int32_t slot = table_.Find(no);
    // An empty record in the slot stands for the deletion, so the slot has to be looked up before
    // Remove.
    journal_->Record({{slot, StudentRecord()}});
    table_.Remove(slot);
}

void WindowSession::Rename(int no, const std::string& name) {
    const std::int32_t slot = table_.Find(no);
    StudentRecord& record = table_.data[slot];
    // Clearing the whole array first keeps the end of a longer old name from staying behind a
    // shorter new one.
    std::memset(record.name, 0, sizeof(record.name));
    std::memcpy(record.name, name.data(), name.size());
    journal_->Record({{slot, record}});
}

bool WindowSession::Save() {
    // The journal gets the stamp of the written file from inside Save, and WorkKept follows only
    // when the save succeeded.
    const SaveResult saved = table_.Save(
        dataFile_, [&](const FileStamp& written) { journal_->MarkSaved(dataFile_, written); });
    if (saved) journal_->WorkKept();
    return static_cast<bool>(saved);
}

std::string WindowSession::Table() const {
    // Raw records for every slot, empty ones included, so the result can be compared with a file
    // image.
    return std::string(reinterpret_cast<const char*>(table_.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table_.count));
}
