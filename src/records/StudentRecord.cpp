#include "StudentRecord.h"

#include <cstring>

void StudentRecord::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

std::string_view StudentRecord::Name() const {
    // A name read from a file may fill all 100 bytes without a terminator.
    const void* end = std::memchr(name, '\0', sizeof(name));
    const std::size_t length =
        end ? static_cast<std::size_t>(static_cast<const char*>(end) - name) : sizeof(name);
    return std::string_view(name, length);
}
