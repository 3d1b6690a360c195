#include "UiaNotification_win32.h"

#include <oleauto.h>
#include <uiautomationcore.h>

#include "UiaCore_win32.h"

namespace {

// mingw-w64's uiautomationcoreapi.h declares neither the notification event
// nor its enumerations; the values are those of Microsoft's uiautomationcore.h.
const int kNotificationKindActionCompleted = 2;
// Every outcome is told, none stands for another (several commands in a row
// are each heard), and as soon as the reader can: the user is waiting for it.
const int kNotificationProcessingImportantAll = 0;

using HostProviderFromHwndFunction = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using RaiseNotificationEventFunction = HRESULT(WINAPI*)(IRawElementProviderSimple*, int kind,
                                                        int processing, BSTR displayString,
                                                        BSTR activityId);

// Names the kind of message for readers that sort them; never shown.
const wchar_t kActivityId[] = L"StudentRegister.CommandOutcome";

}  // namespace

void RaiseUiaNotification(HWND window, const std::wstring& text) {
    const auto hostProvider =
        reinterpret_cast<HostProviderFromHwndFunction>(UiaCoreFunction("UiaHostProviderFromHwnd"));
    const auto raise = reinterpret_cast<RaiseNotificationEventFunction>(
        UiaCoreFunction("UiaRaiseNotificationEvent"));
    if (!hostProvider || !raise) return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(hostProvider(window, &provider)) || !provider) return;
    BSTR displayString = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    BSTR activityId = SysAllocString(kActivityId);
    if (displayString && activityId) {
        raise(provider, kNotificationKindActionCompleted, kNotificationProcessingImportantAll,
              displayString, activityId);
    }
    SysFreeString(displayString);
    SysFreeString(activityId);
    provider->Release();
}
