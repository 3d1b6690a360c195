#pragma once

#include <string>

#include "StudentRecord.h"

// A used slot as the Add command would make it.
StudentRecord Student(int no, const char* name, int age);

// `n` records as a file image, with everything a load and save must carry
// unchanged: every third slot (2, 5, ...) is empty but keeps non-zero bytes,
// used bytes run from 1 to 7, filler and reserved bytes are non-zero, and
// slot 1 holds a name that fills all 100 bytes with no NUL.
std::string FileImage(int n);

// The 212 bytes of one record.
std::string FileImageOf(const StudentRecord& record);
