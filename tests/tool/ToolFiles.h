#pragma once

#include <string>
#include <utility>
#include <vector>

#include "StudentRecord.h"

// Registers and texts for the tool's tests.

// The code page 949 bytes of a UTF-8 text the codec can hold.
std::string Cp949(const std::string& utf8);

// A used slot as the window's Add makes it, its name given as code page 949 bytes.
StudentRecord StudentWithBytes(int no, const std::string& nameBytes, int age);

// The file image of `slots` slots, with the given records in the given slots.
std::string RegisterImage(int slots, const std::vector<std::pair<int, StudentRecord>>& records);

// The text of `file` without a UTF-8 byte-order mark at its start.
std::string WithoutMark(std::string text);
