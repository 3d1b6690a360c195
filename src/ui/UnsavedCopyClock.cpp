// The program's clock for the names of the copies kept beside the register.
// Alone in its file: a test program that defines UnsavedCopyTime itself
// never pulls this one from the library.
#include "UnsavedCopy.h"

std::time_t UnsavedCopyTime() {
    return std::time(nullptr);
}
