#pragma once

#include <windows.h>

#include <oleacc.h>

// The system's store of dynamic annotations (oleacc's IAccPropServices), or
// null where it has none or COM is not initialised on this thread. The caller
// releases it.
IAccPropServices* NewAccPropServices();
