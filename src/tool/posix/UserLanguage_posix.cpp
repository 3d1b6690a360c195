// The locale's variables in the order the C library reads them for
// messages: the first one set decides, as it would for any other program.
#include <cstdlib>
#include <cstring>

#include "Messages.h"

Language UserLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        return std::strncmp(value, "ko", 2) == 0 ? Language::Korean : Language::English;
    }
    return Language::English;
}
