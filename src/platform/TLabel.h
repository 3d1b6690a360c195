#pragma once

#include "TControl.h"

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    // The control this label names: a screen reader reads the label's text
    // as that control's name.
    void SetFocusControl(TWinControl* control);
};
