#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileStamp.h"
#include "StudentRecord.h"

// The bytes of the journal kept beside a register: a header that names the
// register as it was read (its stamp and its number of slots), then entries
// appended one by one. Each entry carries its length and a checksum, so a
// reader takes every whole entry and stops at the first torn or damaged one.
// Integers are little-endian.
namespace journal {

constexpr std::size_t kHeaderSize = 64;
// No entry the program writes comes near this; a length above it is damage.
constexpr std::uint32_t kMaxEntryBody = 1u << 20;

struct Header {
    std::int32_t slotCount = 0;
    FileStamp base;  // the register the entries apply to
};

// What one slot holds after a change.
struct SlotImage {
    std::int32_t slot = 0;
    StudentRecord record;
};

enum class EntryKind : std::uint32_t {
    Changes = 1,  // slots as a command left them
    Saved = 2,    // a file that holds every change before this entry
};

struct Entry {
    EntryKind kind = EntryKind::Changes;
    std::vector<SlotImage> changes;  // Changes
    std::string file;                // Saved: the file's name as the window names it
    FileStamp stamp;                 // Saved: that file as it was written
};

std::string EncodeHeader(const Header& header);
// False when `size` bytes do not begin with a whole, undamaged header.
bool DecodeHeader(const char* bytes, std::size_t size, Header& header);

std::string EncodeChanges(const std::vector<SlotImage>& changes);
std::string EncodeSaved(const std::string& file, const FileStamp& stamp);
// Reads the entry at the start of `size` bytes: the bytes it takes, or 0 when
// they do not begin with a whole, undamaged entry.
std::size_t DecodeEntry(const char* bytes, std::size_t size, Entry& entry);

// CRC-32 (IEEE 802.3), as zip and PNG use it.
std::uint32_t Crc32(const void* bytes, std::size_t size);

}  // namespace journal
