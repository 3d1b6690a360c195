/*
 * Writes the message as one line to standard error, flushed at once.
 */
#include <cstdio>

#include "Report.h"

void ReportUnattended(const AnsiString& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}
