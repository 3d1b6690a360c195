#pragma once

#include <string>

// What the desktop sees of the window program while it opens a register and
// closes it again, measured from outside by a pinger of each system's own.
// Times are seconds since the program was started; a negative one never came.

enum class Phase { Opening, Idle, Closing };

// Per phase, the longest that a window of the program left a ping waiting.
// A wait counts in the phase its ping was sent in.
struct PingWaits {
    double longest[3] = {0, 0, 0};
    int pings[3] = {0, 0, 0};
    // Waits that ended because the window left the screen or the program
    // ended, not because it answered.
    int cutShort[3] = {0, 0, 0};

    void Note(Phase phase, double seconds, bool answered);
};

struct OpenCloseFigures {
    double firstWindow = -1;  // something of the program's on the screen
    double ready = -1;        // its main window on the screen and answering
    double closeAsked = -1;   // the main window asked to close
    double ended = -1;        // the process gone
    PingWaits waits;
    std::string exitStatus;  // in the system's words
};

void PrintFigures(const OpenCloseFigures& figures);
