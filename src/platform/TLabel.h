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
    // A screen reader reads each new caption as it is set, without the focus
    // moving to the label (a live region). A caption set to the text it
    // already shows is no news and is not read again.
    void SetLive();
};
