#pragma once

#include <functional>

#include "TControl.h"

enum class Glyph { None, CheckMark, Cancel };

// A push button with a small picture beside its caption. A "&" in the caption
// marks the letter that clicks it with Alt.
class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TWinControl* parent);

    AnsiString Caption() const;
    void SetCaption(const AnsiString& caption);
    void SetGlyph(Glyph glyph);
    // The form's cancel button: Esc anywhere in the form clicks it.
    void SetCancel(bool cancel);
    bool Cancel() const { return cancel_; }

    // Runs OnClick as a user's click would.
    void Click();

    std::function<void(TObject* sender)> OnClick;

private:
    bool cancel_ = false;
};
