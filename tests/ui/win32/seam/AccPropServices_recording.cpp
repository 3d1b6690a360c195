// An annotation store that keeps what it is given, for Wine, whose oleacc
// keeps nothing: only the calls the program makes are answered.
#include <algorithm>

#include "AccPropServices_win32.h"
#include "ReaderRecord.h"

namespace {

// At most one entry stands for a given window, object, child and property, because both setters
// search before they append. A repeated set changes its entry in place, which keeps the order of
// first making.
std::vector<HeldAnnotation> held;

class RecordingStore : public IAccPropServices {
public:
    // The pointer is handed out without a call to AddRef, as no count is kept.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id != IID_IUnknown && id != IID_IAccPropServices) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // One store for the whole run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    // Both counts are constants because the store is a static object: no release may delete it, so
    // the result never reaches 0.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE SetHwndProp(HWND hwnd, DWORD object, DWORD child, MSAAPROPID property,
                                          VARIANT value) override {
        // HeldAnnotation keeps a number as a LONG, and lVal is the VARIANT member that VT_I4
        // fills. Other types are refused before the search, so held stays unchanged.
        if (value.vt != VT_I4) return E_INVALIDARG;
        const auto at = Find(hwnd, object, child, property);
        if (at != held.end()) {
            // Setting 5 and then 7 for the same key leaves one entry, in its old position, with
            // the value 7.
            at->value = value.lVal;
        } else {
            held.push_back({hwnd, static_cast<LONG>(object), static_cast<LONG>(child), property,
                            value.lVal, std::wstring()});
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ClearHwndProps(HWND hwnd, DWORD object, DWORD child,
                                             const MSAAPROPID* properties, int count) override {
        // The search runs afresh for each property, since an erase invalidates iterators at and
        // after the erased entry. A property that isn't held is skipped and the call still
        // succeeds. One that is cleared and then set again moves to the end of the list.
        for (int i = 0; i < count; ++i) {
            const auto at = Find(hwnd, object, child, properties[i]);
            if (at != held.end()) held.erase(at);
        }
        return S_OK;
    }

    // The interface's methods are pure virtual, so even the unanswered ones need a body before the
    // store can be instantiated. They fail without touching held.
    HRESULT STDMETHODCALLTYPE SetPropValue(const BYTE*, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetPropServer(const BYTE*, DWORD, const MSAAPROPID*, int,
                                            IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearProps(const BYTE*, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropStr(HWND hwnd, DWORD object, DWORD child,
                                             MSAAPROPID property, LPCWSTR text) override {
        const auto at = Find(hwnd, object, child, property);
        if (at != held.end()) {
            at->text = text;
        } else {
            // A new text entry has the number 0, just as a new number entry has an empty text.
            held.push_back(
                {hwnd, static_cast<LONG>(object), static_cast<LONG>(child), property, 0, text});
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetHwndPropServer(HWND, DWORD, DWORD, const MSAAPROPID*, int,
                                                IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHwndIdentityString(HWND, DWORD, DWORD, BYTE**,
                                                        DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHwndIdentityString(const BYTE*, DWORD, HWND*, DWORD*,
                                                          DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuProp(HMENU, DWORD, MSAAPROPID, VARIANT) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropStr(HMENU, DWORD, MSAAPROPID, LPCWSTR) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetHmenuPropServer(HMENU, DWORD, const MSAAPROPID*, int,
                                                 IAccPropServer*, AnnoScope) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ClearHmenuProps(HMENU, DWORD, const MSAAPROPID*, int) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ComposeHmenuIdentityString(HMENU, DWORD, BYTE**, DWORD*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecomposeHmenuIdentityString(const BYTE*, DWORD, HMENU*,
                                                           DWORD*) override {
        return E_NOTIMPL;
    }

private:
    // Gives held.end() when nothing matches. Use the iterator before the next push_back or erase,
    // either of which can invalidate it.
    static std::vector<HeldAnnotation>::iterator Find(HWND hwnd, DWORD object, DWORD child,
                                                      const MSAAPROPID& property) {
        return std::find_if(held.begin(), held.end(), [&](const HeldAnnotation& annotation) {
            // The ids arrive as DWORD but are kept as LONG, so the same cast is needed here:
            // OBJID_CLIENT comes in as 0xFFFFFFFC and is held as -4.
            return annotation.hwnd == hwnd && annotation.object == static_cast<LONG>(object) &&
                   annotation.child == static_cast<LONG>(child) && annotation.property == property;
        });
    }
};

RecordingStore store;

}  // namespace

// This is the live list, not a copy, so later sets and clears show through the reference.
const std::vector<HeldAnnotation>& HeldAnnotations() {
    return held;
}

// Every call gives the same object, so annotations made through an earlier pointer are still held.
IAccPropServices* NewAccPropServices() {
    return &store;
}
