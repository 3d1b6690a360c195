#pragma once

#include <functional>
#include <string>
#include <vector>

class TForm;

// The progress window of long work, read the way a screen reader reads it,
// and acted on as a user or the system acts on it. One implementation per
// backend.

struct ShownProgress {
    std::string title;
    std::vector<std::string> texts;  // what it says, top to bottom
    bool bar = false;                // it has a progress bar
};

// Runs `action`; each progress window that shows meanwhile is read, and
// `whileShown` runs once as it first shows.
std::vector<ShownProgress> WatchProgress(
    const std::function<void()>& action,
    const std::function<void(const ShownProgress&)>& whileShown = {});
// Clicks the close box of the progress window that is showing.
void CloseProgressWindow();
// Ends the desktop session as the system does, and returns once the program
// has handled it: on Windows the session's end messages to `form`, on Linux
// the SIGTERM a session's end sends.
void EndSessionNow(TForm* form);
