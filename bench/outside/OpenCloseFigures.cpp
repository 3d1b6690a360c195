/*
 * Collects how long pings waited in each phase of a run and prints the run's times in aligned
 * columns. Note adds up the waits as they come; PrintFigures reads them at the end. A negative
 * time stands for a moment that never came.
 */
#include "OpenCloseFigures.h"

#include <algorithm>
#include <cstdio>

namespace {

// Indexed by the same numbers as the arrays in PingWaits, so the order must follow Phase.
const char* const kPhaseNames[] = {"opening", "idle", "closing"};

void PrintTime(const char* what, double seconds) {
    if (seconds < 0) {
        std::printf("  %-34s never\n", what);
    } else {
        std::printf("  %-34s %8.3f s\n", what, seconds);
    }
}

}  // namespace

// A ping cut short still counts in `pings` and can set the longest wait.
void PingWaits::Note(Phase phase, double seconds, bool answered) {
    const int i = static_cast<int>(phase);
    longest[i] = std::max(longest[i], seconds);
    ++pings[i];
    if (!answered) ++cutShort[i];
}

void PrintFigures(const OpenCloseFigures& figures) {
    PrintTime("first window on the screen", figures.firstWindow);
    PrintTime("main window answering", figures.ready);
    PrintTime("close asked", figures.closeAsked);
    PrintTime("process ended", figures.ended);
    if (figures.ready >= 0) PrintTime("open (start to answering)", figures.ready);
    // Both moments must be known: subtracting a -1 from 5 s would show a close of 6 s.
    if (figures.closeAsked >= 0 && figures.ended >= 0) {
        PrintTime("close (asked to ended)", figures.ended - figures.closeAsked);
    }
    for (int i = 0; i < 3; ++i) {
        char what[64];
        std::snprintf(what, sizeof what, "longest unanswered ping, %s", kPhaseNames[i]);
        std::printf("  %-34s %8.3f s  (%d pings", what, figures.waits.longest[i],
                    figures.waits.pings[i]);
        if (figures.waits.cutShort[i] > 0) {
            std::printf(", %d never answered before the window went", figures.waits.cutShort[i]);
        }
        std::printf(")\n");
    }
    std::printf("  %-34s %s\n", "exit status", figures.exitStatus.c_str());
}
