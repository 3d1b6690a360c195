// The panel under the list is the window's status bar to a screen reader:
// its client object's MSAA role, which UI Automation's proxy turns into the
// StatusBar control type. Read back as a reader reads it, where the system
// keeps annotations: Wine 8's oleacc refuses them (SetHwndProp answers
// E_NOTIMPL, and the role stays ROLE_SYSTEM_CLIENT), so there the
// annotation itself is checked by the recording store of reader_tests.
#include <windows.h>

#include <oleacc.h>

#include "NativeControl_win32.h"
#include "ProgramTest.h"
#include "TPanel.h"
#include "Unit1.h"

namespace {

using StatusBarRoleTest = ProgramTest;

// Whether the system's annotation store takes a role for a window of ours.
bool SystemKeepsAnnotations() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return false;
    }
    HWND scratch = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_GROUPING;
    const bool kept = SUCCEEDED(
        services->SetHwndProp(scratch, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_ROLE, role));
    MSAAPROPID annotated = PROPID_ACC_ROLE;
    services->ClearHwndProps(scratch, OBJID_CLIENT, CHILDID_SELF, &annotated, 1);
    services->Release();
    DestroyWindow(scratch);
    return kept;
}

LONG RoleOf(HWND hwnd) {
    IAccessible* accessible = nullptr;
    // __uuidof: mingw-w64's liboleacc and libuuid both define IID_IAccessible.
    if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        return -1;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    const HRESULT result = accessible->get_accRole(self, &role);
    accessible->Release();
    return SUCCEEDED(result) && role.vt == VT_I4 ? role.lVal : -1;
}

TEST_F(StatusBarRoleTest, ReadersFindThePanelAsTheStatusBar) {
    Start();  // COM is the window thread's from here on
    if (!SystemKeepsAnnotations()) {
        GTEST_SKIP() << "this system's oleacc keeps no annotations (Wine)";
    }
    EXPECT_EQ(RoleOf(HandleOf(Form1->Panel1)), ROLE_SYSTEM_STATUSBAR);
}

}  // namespace
