#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "LargePages.h"

void PreferLargePages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Transparent huge pages: used by default on some systems and only on
    // request on others. Below the size of one large page there is nothing to ask.
    if (bytes < (std::size_t{2} << 20)) return;
    // The advice takes whole pages.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t end = (begin + bytes) / page * page;
    if (end <= first) return;
    // Refused (an old kernel, or huge pages switched off): small pages, as before.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
