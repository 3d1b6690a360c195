// The language the user chose for Windows itself, whatever the system's
// code page or the console's.
#include <windows.h>

#include "Messages.h"

Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_KOREAN ? Language::Korean
                                                                    : Language::English;
}
