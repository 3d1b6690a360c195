#pragma once

#include <memory>
#include <string>

#include "AnsiString.h"

class TWinControl;

// The backend's widget behind a control; each backend defines it.
struct NativeControl;

class TObject {
public:
    virtual ~TObject() = default;
};

// A control of a form: it has a name, a place on its parent and a native widget.
class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TWinControl* Parent() const { return parent_; }

    // Position relative to the parent's client area and size, in pixels.
    void SetBounds(int left, int top, int width, int height);

    NativeControl& Native() const { return *native_; }

protected:
    TControl(TWinControl* parent, std::unique_ptr<NativeControl> native);

private:
    std::string name_;
    TWinControl* parent_;
    std::unique_ptr<NativeControl> native_;
};

// A control that can hold the keyboard focus or other controls.
class TWinControl : public TControl {
public:
    void SetFocus();
    bool Focused() const;

protected:
    using TControl::TControl;
};
