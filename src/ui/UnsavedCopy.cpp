#include "UnsavedCopy.h"

#include "DatedName.h"
#include "SafeSave.h"

std::string UnsavedCopyName(const std::string& dataFile, std::time_t when, int attempt) {
    return DatedName(dataFile + ".unsaved-", when, attempt);
}

UnsavedCopy SaveUnsavedCopy(const CStudent& table, const std::string& dataFile,
                            const CopyBeforePlace& beforePlace, const FileProgress& progress) {
    const std::time_t now = UnsavedCopyTime();
    const std::size_t size = sizeof(StudentRecord) * static_cast<std::size_t>(table.count);
    UnsavedCopy copy;
    // A name is taken only if nothing has it, a link included, at the moment
    // the copy gets it: whatever is there stays as it is. The copy is as
    // private as the register it stands beside.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        copy.name = UnsavedCopyName(dataFile, now, attempt);
        BeforePlace told;
        if (beforePlace) told = [&](const FileStamp& written) { beforePlace(copy.name, written); };
        copy.saved = SaveNewFileSafely(copy.name, table.data, size, dataFile, told, progress);
        if (!copy.saved.nameTaken) break;
    }
    return copy;
}
