// The memory a start takes to bring back a large journal: run once with
// --make to write a register and the journal of a window that changed it
// and was killed, then again, in a fresh process, to load and replay them.
// Prints the start's peak resident memory against the register's size.
// Usage: journal_start_memory --make DIR SLOTS CHANGES | journal_start_memory DIR
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <string>

#include "CStudent.h"
#include "JournalFormat.h"
#include "JournalRecovery.h"
#include "RegisterFiles.h"
#include "RegisterJournal.h"

namespace {

void Make(const std::string& dir, int slots, int changes) {
    const std::string file = dir + "/Student.dat";
    WriteRegister(file, slots, slots / 2);
    CStudent table(0);
    const LoadResult loaded = table.Load(file);
    journal::Header header;
    header.slotCount = slots;
    header.base = loaded.stamp;
    header.contentKnown = true;
    header.content = loaded.content;
    std::ofstream out(JournalName(file), std::ios::binary);
    out << journal::EncodeHeader(header);
    for (int i = 0; i < changes; ++i) {
        const auto slot = static_cast<std::int32_t>((i * 7919LL) % slots);
        StudentRecord record = table.data[slot];
        record.used = 1;
        record.no = slots + i;
        std::strcpy(record.name, "renamed");
        out << journal::EncodeChanges({{slot, record}});
    }
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0) {
        Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: journal_start_memory --make DIR SLOTS CHANGES | DIR\n");
        return 2;
    }
    const std::string file = std::string(argv[1]) + "/Student.dat";
    CStudent table(0);
    const LoadResult loaded = table.Load(file);
    RegisterJournal journal;
    const JournalRecovery recovery =
        RecoverJournal(file, loaded, table, journal, std::time(nullptr));
    journal.Abandon();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double registerMiB = static_cast<double>(loaded.stamp.size) / (1 << 20);
    std::printf("replayed %d changes; peak %.0f MiB, register %.0f MiB, above it %.0f MiB\n",
                recovery.changes, peak, registerMiB, peak - registerMiB);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "journal_start_memory: %s\n", error.what());
    return 1;
}
