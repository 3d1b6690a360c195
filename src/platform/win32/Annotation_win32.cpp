// windows.h, through Annotation_win32.h, must come before commctrl.h.
#include "Annotation_win32.h"

#include <commctrl.h>

#include "AccPropServices_win32.h"

namespace {

// UI Automation's LiveSetting property; dynamic annotation takes a UI
// Automation property by its GUID, which mingw-w64's headers lack (the value
// is that of Microsoft's uiautomationclient.h).
const GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
const LONG kLiveSettingPolite = 1;

const UINT_PTR kClearAnnotationsId = 1;

// The store does not forget a window's annotations when the window goes:
// Microsoft asks that they be cleared as it is destroyed.
LRESULT CALLBACK ClearAnnotationsOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR) {
    if (message == WM_DESTROY) {
        if (IAccPropServices* services = NewAccPropServices()) {
            MSAAPROPID annotated[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, kLiveSettingProperty};
            services->ClearHwndProps(hwnd, OBJID_CLIENT, CHILDID_SELF, annotated,
                                     ARRAYSIZE(annotated));
            services->Release();
        }
        RemoveWindowSubclass(hwnd, ClearAnnotationsOnDestroy, id);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// `set` gives the store one annotation of the window's client object.
template <class Set>
void Annotate(HWND hwnd, const Set& set) {
    IAccPropServices* services = NewAccPropServices();
    if (!services) return;
    const HRESULT result = set(*services);
    services->Release();
    // Wine's store refuses (E_NOTIMPL): then there is nothing to clear.
    if (SUCCEEDED(result)) {
        SetWindowSubclass(hwnd, ClearAnnotationsOnDestroy, kClearAnnotationsId, 0);
    }
}

void Annotate(HWND hwnd, const MSAAPROPID& property, LONG value) {
    Annotate(hwnd, [&](IAccPropServices& services) {
        VARIANT variant{};
        variant.vt = VT_I4;
        variant.lVal = value;
        return services.SetHwndProp(hwnd, OBJID_CLIENT, CHILDID_SELF, property, variant);
    });
}

}  // namespace

void AnnotateName(HWND hwnd, const std::wstring& name) {
    if (name.empty()) return;
    Annotate(hwnd, [&](IAccPropServices& services) {
        return services.SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME,
                                       name.c_str());
    });
}

void AnnotateRole(HWND hwnd, LONG role) {
    Annotate(hwnd, PROPID_ACC_ROLE, role);
}

void AnnotatePoliteLiveRegion(HWND hwnd) {
    Annotate(hwnd, kLiveSettingProperty, kLiveSettingPolite);
}
