#include "LargePages.h"

void PreferLargePages(void*, std::size_t) {
    // Windows gives large pages only to an account holding the "lock pages in
    // memory" right and only for memory allocated as such up front, which an
    // ordinary user of the program does not have: small pages it is.
}
