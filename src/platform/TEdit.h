#pragma once

#include "TControl.h"

// A one-line edit box with no length limit.
class TEdit : public TWinControl {
public:
    explicit TEdit(TWinControl* parent);

    AnsiString Text() const;
    void SetText(const AnsiString& text);
};
