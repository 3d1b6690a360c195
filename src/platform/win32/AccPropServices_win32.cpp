// Kept in a file of its own: the tests link a recording store in its place,
// since Wine's oleacc keeps no annotations to read back.
#include "AccPropServices_win32.h"

IAccPropServices* NewAccPropServices() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return nullptr;
    }
    return services;
}
