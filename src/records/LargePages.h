#pragma once

#include <cstddef>

// Asks the system to back the memory from `start` on with large pages where
// it can (2 MiB rather than 4 KiB on x86-64). An index of millions of slots
// then takes a 512th of the address translations: probes all over it no
// longer push the rest of the program's translations out of the processor's
// caches, and filling it takes far fewer page faults. Only the
// whole large pages inside the range are affected; small ranges are left as
// they are. A hint: the memory works the same whether it is granted or not.
void PreferLargePages(void* start, std::size_t bytes);
