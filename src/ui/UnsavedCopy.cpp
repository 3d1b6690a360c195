#include "UnsavedCopy.h"

#include "SafeSave.h"

std::string UnsavedCopyName(const std::string& dataFile, std::time_t when, int attempt) {
    char stamp[32] = {};
    // One thread only, so the shared result of localtime is safe here.
    if (const std::tm* local = std::localtime(&when)) {
        std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", local);
    }
    std::string name = dataFile + ".unsaved-" + stamp;
    if (attempt > 1) name += "-" + std::to_string(attempt);
    return name;
}

UnsavedCopy SaveUnsavedCopy(const CStudent& table, const std::string& dataFile) {
    const std::time_t now = UnsavedCopyTime();
    const std::size_t size = sizeof(StudentRecord) * static_cast<std::size_t>(table.count);
    UnsavedCopy copy;
    // A name is taken only if nothing has it, a link included, at the moment
    // the copy gets it: whatever is there stays as it is. The copy is as
    // private as the register it stands beside.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        copy.name = UnsavedCopyName(dataFile, now, attempt);
        copy.saved = SaveNewFileSafely(copy.name, table.data, size, dataFile);
        if (!copy.saved.nameTaken) break;
    }
    return copy;
}
