#pragma once

#include <memory>
#include <string>

#include "CStudent.h"
#include "RegisterJournal.h"

// A window's life on a register, driven as the window drives the records
// code: its start (the journal's recovery, then its own journal), its
// commands, its save; dropped without Close, it is a crash that leaves the
// journal with the work it confirmed.
class WindowSession {
public:
    explicit WindowSession(const std::string& dataFile);

    // Names are code page 949 bytes.
    void Add(int no, const std::string& name, int age);
    void Delete(int no);
    void Rename(int no, const std::string& name);
    bool Save();
    void Close() { journal_->End(); }

    // The register as the window has it.
    std::string Table() const;
    const std::string& JournalFile() const { return journal_->Name(); }

private:
    std::string dataFile_;
    CStudent table_{0};
    std::unique_ptr<RegisterJournal> journal_ = std::make_unique<RegisterJournal>();
};
