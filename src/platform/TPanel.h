#pragma once

#include "TControl.h"

// A plain container drawn with a lowered or raised edge.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

    void SetLowered(bool lowered);
    // Makes the panel its window's status bar: screen readers find it in
    // that role and read it out when asked.
    void SetStatusBar();
};
