#pragma once

#include "TControl.h"

class TLabel : public TControl {
public:
    explicit TLabel(TWinControl* parent);

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
};
