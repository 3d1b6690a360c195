#pragma once

#include "TControl.h"

// A plain container drawn with a lowered or raised edge.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent);

    void SetLowered(bool lowered);
};
