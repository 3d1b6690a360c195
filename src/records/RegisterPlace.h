#pragma once

#include <string>

// Where the files that go with a register are made: beside the file that
// `dataFile` names, through any symbolic links, so that every name for one
// register meets the same hold, the same journal and the same files set
// aside. The one rule for all of them.
//
// False, with the system's words, when the links cannot be followed.
bool FindRegisterPlace(const std::string& dataFile, std::string& place, std::string& reason);
// The same, or `dataFile` itself when the links cannot be followed.
std::string RegisterPlace(const std::string& dataFile);
