#include "UnsavedCopy.h"

#include "FileStamp.h"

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
    const std::time_t now = std::time(nullptr);
    UnsavedCopy copy;
    for (int attempt = 1; attempt <= 100; ++attempt) {
        copy.name = UnsavedCopyName(dataFile, now, attempt);
        if (!StampOf(copy.name).exists) break;
    }
    copy.saved = table.Save(copy.name);
    return copy;
}
