#pragma once

#include <memory>

#include "AnsiString.h"
#include "LongWork.h"

class TForm;

// A small window that shows long work going on: the program's title, what
// is being done, a bar and the file's name. Its close box only asks: the
// window stays until its owner destroys it. Drawn by each backend.
class TProgressWindow {
public:
    // Hidden until shown. `owner`, the program's main form when there is
    // one, lends it its font, and it stands over the owner once that is on
    // the screen.
    TProgressWindow(const AnsiString& title, const WorkNotice& notice, TForm* owner);
    ~TProgressWindow();
    TProgressWindow(const TProgressWindow&) = delete;
    TProgressWindow& operator=(const TProgressWindow&) = delete;

    void Show();
    // 0 to 100.
    void SetPercent(int percent);
    // Whether the user has tried to close it since it showed.
    bool CloseAsked() const;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};
