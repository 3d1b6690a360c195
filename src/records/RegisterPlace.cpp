/*
 * Turns a data file's name into the path its save would write, reporting failure or falling back.
 */
#include "RegisterPlace.h"

#include "OsFile.h"

bool FindRegisterPlace(const std::string& dataFile, std::string& place, std::string& reason) {
    // As a save finds the file it replaces.
    osfile::SaveTarget target;
    osfile::Error error;
    if (!osfile::ResolveSaveTarget(dataFile, target, error)) {
        reason = error.text;
        return false;
    }
    // A name with no file yet resolves too, so `target.exists` is not checked.
    place = target.path;
    return true;
}

std::string RegisterPlace(const std::string& dataFile) {
    std::string place;
    std::string ignored;
    return FindRegisterPlace(dataFile, place, ignored) ? place : dataFile;
}
