#include "StudentName.h"

#include <cstring>
#include <optional>
#include <string>

#include "Cp949.h"

// A name is refused rather than cut, which could split a character or
// silently change it; a NUL would end it early. The old name's bytes are
// cleared so that none of them linger after the new one's NUL.
bool StoreName(StudentRecord& record, const AnsiString& text) {
    if (text.str().empty() || text.str().find('\0') != std::string::npos) return false;
    const std::optional<std::string> bytes = EncodeCp949(text.str());
    if (!bytes || bytes->size() >= sizeof(record.name)) return false;
    std::memset(record.name, 0, sizeof(record.name));
    std::memcpy(record.name, bytes->data(), bytes->size());
    return true;
}
