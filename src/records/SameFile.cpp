/*
 * Stamps both names and compares device as well as file number, which can repeat across volumes.
 */
#include "SameFile.h"

#include "FileStamp.h"

bool SameFile(const std::string& a, const std::string& b) {
    const FileStamp first = StampOf(a);
    const FileStamp second = StampOf(b);
    return first.exists && second.exists && first.device == second.device &&
           first.file == second.file;
}
