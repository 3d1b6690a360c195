/*
 * Turns a failed look at a name into the default stamp, which does not exist.
 */
#include "FileStamp.h"

#include "OsFile.h"

FileStamp StampOf(const std::string& fileName) {
    FileStamp stamp;
    if (!osfile::StampOfName(fileName, stamp)) stamp = FileStamp{};
    return stamp;
}
