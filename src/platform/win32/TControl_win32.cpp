/*
 * Ties each TControl to its window, so that messages the form receives reach the control they
 * concern. The constructor stores the control as a property of its window; RouteChildMessage finds
 * it there and calls Posted, Command or Notify on its native part, which subclasses override.
 * PostToControl puts work off by a message that comes back the same way. Bounds are kept in layout
 * pixels, from which ScaleControls places the controls again for a new DPI.
 */
#include "Dpi_win32.h"
#include "NativeControl_win32.h"

namespace {

const wchar_t kControlProperty[] = L"StudentRegister.Control";

// Posted to a form for one of its controls, named by lParam.
const UINT kPostedToControl = WM_APP + 1;

// Counts the children the parent already has: with two, the next gets 1002. Starting at 1000 keeps
// clear of IDCANCEL, which the form takes as Esc.
int NextChildId(HWND parent) {
    int children = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        ++children;
    }
    return 1000 + children;
}

BOOL CALLBACK ScaleControl(HWND hwnd, LPARAM dpi) {
    // The list view's header and in-place editor are children too, but no control's own.
    TControl* control = ControlOf(hwnd);
    if (!control) return TRUE;
    // The form must hold its font for the new DPI by now. The control gets it before ScaleTo,
    // where a label measures its text with it.
    const LRESULT font = SendMessageW(GetParent(hwnd), WM_GETFONT, 0, 0);
    if (font) SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    control->Native().ScaleTo(static_cast<UINT>(dpi));
    return TRUE;
}

}  // namespace

void NativeControl::ScaleTo(UINT dpi) {
    const RECT& layout = layoutBounds;
    MoveWindow(hwnd, Scaled(layout.left, dpi), Scaled(layout.top, dpi),
               Scaled(layout.right - layout.left, dpi), Scaled(layout.bottom - layout.top, dpi),
               TRUE);
}

TControl::TControl(TWinControl* parent, std::unique_ptr<NativeControl> native)
    : parent_(parent), native_(std::move(native)) {
    Attach(native_->hwnd, this);
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    // The layout's numbers are kept, so that the control can be placed again
    // when the window moves to a monitor of another scale.
    native_->layoutBounds = RECT{left, top, left + width, top + height};
    // The qualified call only moves the window: what an override adds, such as redrawing a
    // button's glyph, is left out.
    native_->NativeControl::ScaleTo(DpiOf(native_->hwnd));
}

void TWinControl::SetFocus() {
    ::SetFocus(Native().hwnd);
}

bool TWinControl::Focused() const {
    return GetFocus() == Native().hwnd;
}

const wchar_t* ProgramWindowClass(const wchar_t* name, WNDPROC procedure, bool withIcon) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // A class name is registered once; later calls find it and ignore the other arguments.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) {
        WNDCLASSEXW added{};
        added.cbSize = sizeof(added);
        added.lpfnWndProc = procedure;
        added.hInstance = GetModuleHandleW(nullptr);
        if (withIcon) added.hIcon = LoadIconW(added.hInstance, MAKEINTRESOURCEW(1));
        added.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        added.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        added.lpszClassName = name;
        RegisterClassExW(&added);
    }
    return name;
}

HWND CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, TWinControl* parent) {
    HWND parentWindow = HandleOf(parent);
    HWND hwnd = CreateWindowExW(
        exStyle, windowClass, L"", style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parentWindow,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId(parentWindow))),
        GetModuleHandleW(nullptr), nullptr);
    // The font is taken at creation, so the form's SetFont has to come first: it sends nothing to
    // controls that exist.
    const LRESULT font = SendMessageW(parentWindow, WM_GETFONT, 0, 0);
    if (font) SendMessageW(hwnd, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return hwnd;
}

void ScaleControls(HWND form, UINT dpi) {
    EnumChildWindows(form, ScaleControl, static_cast<LPARAM>(dpi));
}

void Attach(HWND hwnd, TControl* control) {
    // A window property, not GWLP_USERDATA, which some control classes use themselves.
    SetPropW(hwnd, kControlProperty, control);
}

TControl* ControlOf(HWND hwnd) {
    return hwnd ? static_cast<TControl*>(GetPropW(hwnd, kControlProperty)) : nullptr;
}

void PostToControl(HWND hwnd) {
    // For a form's own window the root is the form itself, so its announcements come back this way
    // too.
    PostMessageW(GetAncestor(hwnd, GA_ROOT), kPostedToControl, 0, reinterpret_cast<LPARAM>(hwnd));
}

bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == kPostedToControl) {
        // A control destroyed since has no control property left.
        TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (control) control->Native().Posted();
        result = 0;
        return true;
    }
    // A zero lParam means no control sent it, as with the dialog manager's Esc, which is left to
    // the form.
    if (message == WM_COMMAND && lParam) {
        TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        if (!control) return false;
        control->Native().Command(HIWORD(wParam));
        result = 0;
        return true;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        TControl* control = ControlOf(header->hwndFrom);
        return control && control->Native().Notify(header, result);
    }
    return false;
}
