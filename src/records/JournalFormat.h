#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FileStamp.h"
#include "StudentRecord.h"

// The bytes of the journal kept beside a register: a header that names the
// register as it was read (its stamp, its number of slots and a checksum of
// its bytes), then entries appended one by one. Each entry carries its length
// and a checksum, so a reader takes every whole entry and can tell a torn or
// damaged one. Integers are little-endian.
namespace journal {

constexpr std::size_t kHeaderSize = 64;
// The largest entry body; no entry is written larger, and a length above it
// is damage.
constexpr std::uint32_t kMaxEntryBody = 1u << 20;
// An entry's length and checksum, before its body.
constexpr std::size_t kEntryHead = 8;
// The most slots one Changes entry holds: a larger change is written as
// several entries.
std::size_t MaxSlotsPerEntry();

struct Header {
    std::int32_t slotCount = 0;
    FileStamp base;  // the register the entries apply to
    // A checksum of the register's bytes as the journal's window read them
    // (ContentCheck), so that the same bytes are known again under a new
    // stamp; unknown in journals of older versions and when nothing was read.
    bool contentKnown = false;
    std::uint64_t content = 0;
    // Begun under a dated name because the journal's own name was taken: no
    // start replays it, so a start tells of it once should its window die.
    bool dated = false;
};

// What one slot holds after a change.
struct SlotImage {
    std::int32_t slot = 0;
    StudentRecord record;
};

enum class EntryKind : std::uint32_t {
    Changes = 1,  // slots as a command left them
    Saved = 2,    // a file that holds every change before this entry
    // A file the user is about to be told of (work kept beside, a journal
    // set aside), and then that the user was told: a start that finds the
    // first without the second tells again.
    ToTell = 3,
    Told = 4,
};

struct Entry {
    EntryKind kind = EntryKind::Changes;
    std::vector<SlotImage> changes;  // Changes
    std::string file;                // Saved, ToTell, Told: the file's name as the window names it
    FileStamp stamp;                 // Saved: that file as it was written
};

std::string EncodeHeader(const Header& header);
// False when `size` bytes do not begin with a whole, undamaged header.
bool DecodeHeader(const char* bytes, std::size_t size, Header& header);
// Whether `size` bytes begin with the journal's magic: a file the program wrote.
bool BeginsWithMagic(const char* bytes, std::size_t size);
// Whether `size` bytes could be the start of a header the program was
// writing when it stopped: nothing, zeros, or a beginning of its magic.
bool IsHeaderBeginning(const char* bytes, std::size_t size);

// One entry, or several when the slots do not fit in one; each entry on its
// own is a change that leaves the table whole.
std::string EncodeChanges(const std::vector<SlotImage>& changes);
// The bytes EncodeChanges makes of `count` slots.
std::int64_t ChangesBytes(std::size_t count);
std::string EncodeSaved(const std::string& file, const FileStamp& stamp);
// ToTell or Told.
std::string EncodeNotice(EntryKind kind, const std::string& file);
// Reads the entry at the start of `size` bytes: the bytes it takes, or 0 when
// they do not begin with a whole, undamaged entry.
std::size_t DecodeEntry(const char* bytes, std::size_t size, Entry& entry);
// Whether the entry at the start of `size` bytes is whole and undamaged,
// without decoding it: cheap where it is not, for a look along damaged bytes.
bool IsWholeEntry(const char* bytes, std::size_t size);

// CRC-32 (IEEE 802.3), as zip and PNG use it.
std::uint32_t Crc32(const void* bytes, std::size_t size);

}  // namespace journal
