// UI Automation's core library with a recording notification event: the
// program looks the event up by name, as on Windows, and finds this one.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstring>

#include "ReaderRecord.h"
#include "UiaCore_win32.h"

namespace {

const PROPERTYID kNativeWindowHandleProperty = 30020;  // UIA_NativeWindowHandlePropertyId

std::vector<RaisedNotification> raised;
bool eventPresent = true;

// The length comes from the BSTR itself, so embedded nulls survive. A null BSTR, which is a valid
// empty string, becomes an empty wstring.
std::wstring Text(BSTR text) {
    return text ? std::wstring(text, SysStringLen(text)) : std::wstring();
}

// Called through a cast pointer, so the compiler can't check callers against this signature.
HRESULT WINAPI RecordNotification(IRawElementProviderSimple* provider, int kind, int processing,
                                  BSTR displayString, BSTR activityId) {
    if (!provider || !activityId) return E_INVALIDARG;
    VARIANT window{};
    HWND hwnd = nullptr;
    // If the provider gives no VT_I4 handle, the event is still recorded, with a null window.
    if (SUCCEEDED(provider->GetPropertyValue(kNativeWindowHandleProperty, &window)) &&
        window.vt == VT_I4) {
        hwnd = reinterpret_cast<HWND>(static_cast<LONG_PTR>(window.lVal));
    }
    raised.push_back({hwnd, kind, processing, Text(displayString), Text(activityId)});
    return S_OK;
}

}  // namespace

const std::vector<RaisedNotification>& RaisedNotifications() {
    return raised;
}

void ClearNotifications() {
    raised.clear();
}

// Affects later lookups only: a pointer already obtained keeps recording.
void SetNotificationEventPresent(bool present) {
    eventPresent = present;
}

UiaCoreProc UiaCoreFunction(const char* name) {
    if (std::strcmp(name, "UiaRaiseNotificationEvent") == 0) {
        return eventPresent ? reinterpret_cast<UiaCoreProc>(&RecordNotification) : nullptr;
    }
    // Loaded once, on the first lookup of another name, and never freed, so the function pointers
    // given out stay valid.
    static const HMODULE core =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return core ? reinterpret_cast<UiaCoreProc>(GetProcAddress(core, name)) : nullptr;
}
