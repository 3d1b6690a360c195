/*
 * Turns the journal's header and entries into bytes and back, holding no state but checksum tables
 * built once. Each encoder builds a payload and hands it to Framed, which puts the kind, length
 * and checksum before it. Both readers of entries go through CheckedBody, which tests length,
 * kind, shape and checksum before anything is decoded, so they agree on what is whole. Payload
 * layouts are written in one function and read in another by fixed offsets, so the two must change
 * together.
 */
#include "JournalFormat.h"

#include <array>
#include <cstring>

namespace journal {
namespace {

const char kMagic[8] = {'S', 'T', 'U', 'J', 'R', 'N', 'L', '1'};
// Version 2 added the checksum of the register's bytes to the header and
// the entries of what the user is told; version 1 is still read.
const std::uint32_t kVersion = 2;
// One byte for exists, then four fields of eight bytes: 33 in all.
const std::size_t kStampSize = 1 + 8 + 8 + 8 + 8;
const std::size_t kStampAt = 16;
// 16 + 33 = 49: the flag for a known checksum is byte 49, the checksum bytes 50 to 57 and the
// dated flag byte 58.
const std::size_t kContentAt = kStampAt + kStampSize;
// The record goes in as it lies in memory, so a change to the size of StudentRecord makes existing
// Changes entries unreadable.
const std::size_t kImageSize = 4 + sizeof(StudentRecord);
// A Changes body: its kind, its count, then the images.
const std::size_t kChangesFixed = 4 + 4;

void PutU32(std::string& out, std::uint32_t value) {
    // Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const char* bytes) {
    std::uint32_t value = 0;
    // Through unsigned char, since a plain char may be signed and a byte such as 0xFF would then
    // set all the higher bits.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::uint64_t GetU64(const char* bytes) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void PutStamp(std::string& out, const FileStamp& stamp) {
    out.push_back(stamp.exists ? 1 : 0);
    PutU64(out, stamp.device);
    PutU64(out, stamp.file);
    PutU64(out, static_cast<std::uint64_t>(stamp.size));
    PutU64(out, static_cast<std::uint64_t>(stamp.modified));
}

FileStamp GetStamp(const char* bytes) {
    FileStamp stamp;
    stamp.exists = bytes[0] != 0;
    stamp.device = GetU64(bytes + 1);
    stamp.file = GetU64(bytes + 9);
    stamp.size = static_cast<std::int64_t>(GetU64(bytes + 17));
    stamp.modified = static_cast<std::int64_t>(GetU64(bytes + 25));
    return stamp;
}

// An entry: its body's length, the body's checksum, then the body (its kind
// and what follows it).
std::string Framed(EntryKind kind, const std::string& payload) {
    // The kind goes into the body first, so that both the length and the checksum cover it.
    std::string body;
    PutU32(body, static_cast<std::uint32_t>(kind));
    body += payload;
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    PutU32(out, Crc32(body.data(), body.size()));
    return out + body;
}

// The number of images a Changes payload of `size` bytes holds, or 0 when
// no count fits it. Divided, never multiplied, so that a crafted count
// cannot wrap a 32-bit size.
std::uint32_t ImagesIn(const char* payload, std::size_t size) {
    // The length must be tested first: with fewer than four bytes, size - 4 would wrap round to a
    // huge number.
    if (size < 4 || (size - 4) % kImageSize != 0) return 0;
    const std::uint32_t count = GetU32(payload);
    return count == (size - 4) / kImageSize ? count : 0;
}

bool DecodeChanges(const char* payload, std::size_t size, std::vector<SlotImage>& changes) {
    const std::uint32_t count = ImagesIn(payload, size);
    if (count == 0) return false;
    changes.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* image = payload + 4 + std::size_t{i} * kImageSize;
        // Taken as it stands, possibly negative or past the table: the caller checks the slot
        // against its table before using it.
        changes[i].slot = static_cast<std::int32_t>(GetU32(image));
        std::memcpy(&changes[i].record, image + 4, sizeof(StudentRecord));
    }
    return true;
}

bool SavedFits(const char* payload, std::size_t size) {
    if (size < kStampSize + 4) return false;
    const std::uint32_t length = GetU32(payload + kStampSize);
    // The name must fill the rest exactly: for "Student.dat" a payload of 48 bytes leaves 48 - 37
    // = 11, the length stored.
    return length != 0 && size - (kStampSize + 4) == length;
}

// A name alone: its length, then its bytes.
bool NameFits(const char* payload, std::size_t size) {
    if (size < 4) return false;
    const std::uint32_t length = GetU32(payload);
    return length != 0 && size - 4 == length;
}

bool DecodeSaved(const char* payload, std::size_t size, std::string& file, FileStamp& stamp) {
    if (!SavedFits(payload, size)) return false;
    stamp = GetStamp(payload);
    file.assign(payload + kStampSize + 4, GetU32(payload + kStampSize));
    return true;
}

// The body's length when the entry at `bytes` is framed as one the program
// writes (a known kind, a payload of its kind's shape, all of it there) and
// its checksum holds; 0 otherwise. The cheap checks come first.
std::uint32_t CheckedBody(const char* bytes, std::size_t size) {
    if (size < kEntryHead + 4) return 0;
    const std::uint32_t length = GetU32(bytes);
    // At least the four bytes of the kind. The test of size above keeps the subtraction from
    // wrapping, and the limit on length bounds the bytes the checksum runs over.
    if (length < 4 || length > kMaxEntryBody || size - kEntryHead < length) return 0;
    const char* body = bytes + kEntryHead;
    const char* payload = body + 4;
    switch (static_cast<EntryKind>(GetU32(body))) {
        case EntryKind::Changes:
            if (ImagesIn(payload, length - 4) == 0) return 0;
            break;
        case EntryKind::Saved:
            if (!SavedFits(payload, length - 4)) return 0;
            break;
        case EntryKind::ToTell:
        case EntryKind::Told:
            if (!NameFits(payload, length - 4)) return 0;
            break;
        default:
            return 0;
    }
    // An accepted length is at least 4, so 0 is free to mean a refusal.
    return GetU32(bytes + 4) == Crc32(body, length) ? length : 0;
}

// Eight tables, so that the checksum takes eight bytes a step: replay and
// the look along damage read every byte of a journal.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

// t[0] is the usual table for one byte; t[k][i] is the effect of byte i with k zero bytes after
// it.
CrcTables MakeCrcTables() {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    // Each table is made from the one before it and from t[0], which must be complete by now.
    for (std::uint32_t i = 0; i < 256; ++i) {
        for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

}  // namespace

std::size_t MaxSlotsPerEntry() {
    return (kMaxEntryBody - kChangesFixed) / kImageSize;
}

std::uint32_t Crc32(const void* bytes, std::size_t size) {
    static const CrcTables t = MakeCrcTables();
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (; size >= 8; size -= 8, p += 8) {
        // Put together byte by byte, so the result does not depend on the machine's byte order or
        // on the alignment of p.
        const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        // The first of the eight bytes has seven after it and so takes t[7]; the last has none and
        // takes t[0].
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    // The last bytes, seven at most, one at a time.
    for (; size > 0; --size, ++p) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string EncodeHeader(const Header& header) {
    std::string out(kMagic, sizeof(kMagic));
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(header.slotCount));
    PutStamp(out, header.base);
    out.push_back(header.contentKnown ? 1 : 0);
    PutU64(out, header.contentKnown ? header.content : 0);
    out.push_back(header.dated ? 1 : 0);
    // The fields end at byte 59, so one zero byte pads them to 60 and the checksum fills 60 to 63.
    out.resize(kHeaderSize - 4, '\0');
    PutU32(out, Crc32(out.data(), out.size()));
    return out;
}

bool DecodeHeader(const char* bytes, std::size_t size, Header& header) {
    if (size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) return false;
    if (GetU32(bytes + kHeaderSize - 4) != Crc32(bytes, kHeaderSize - 4)) return false;
    const std::uint32_t version = GetU32(bytes + 8);
    if (version != 1 && version != 2) return false;
    const auto slots = static_cast<std::int32_t>(GetU32(bytes + 12));
    if (slots < 0) return false;
    // Reset only once every check has passed: a refused header leaves the caller's as it was, and
    // version 1 keeps the defaults for what it lacks.
    header = Header{};
    header.slotCount = slots;
    header.base = GetStamp(bytes + kStampAt);
    if (version >= 2) {
        header.contentKnown = bytes[kContentAt] != 0;
        header.content = GetU64(bytes + kContentAt + 1);
        header.dated = bytes[kContentAt + 9] != 0;
    }
    return true;
}

bool BeginsWithMagic(const char* bytes, std::size_t size) {
    return size >= sizeof(kMagic) && std::memcmp(bytes, kMagic, sizeof(kMagic)) == 0;
}

bool IsHeaderBeginning(const char* bytes, std::size_t size) {
    if (size > kHeaderSize) return false;
    // A power cut may leave the length of a write without its bytes: zeros.
    bool zeros = true;
    // With no bytes at all the loop does not run and zeros stays true, so an empty file counts as
    // a beginning.
    for (std::size_t i = 0; i < size && zeros; ++i) zeros = bytes[i] == 0;
    return zeros || std::memcmp(bytes, kMagic, size < sizeof(kMagic) ? size : sizeof(kMagic)) == 0;
}

std::string EncodeChanges(const std::vector<SlotImage>& changes) {
    std::string out;
    const std::size_t most = MaxSlotsPerEntry();
    // If an entry could hold 100 slots, 250 would go out as entries of 100, 100 and 50. No changes
    // give an empty string, as a count of 0 is refused on reading.
    for (std::size_t first = 0; first < changes.size(); first += most) {
        const std::size_t count = changes.size() - first < most ? changes.size() - first : most;
        std::string payload;
        payload.reserve(4 + count * kImageSize);
        PutU32(payload, static_cast<std::uint32_t>(count));
        for (std::size_t i = first; i < first + count; ++i) {
            PutU32(payload, static_cast<std::uint32_t>(changes[i].slot));
            payload.append(reinterpret_cast<const char*>(&changes[i].record),
                           sizeof(StudentRecord));
        }
        out += Framed(EntryKind::Changes, payload);
    }
    return out;
}

std::int64_t ChangesBytes(std::size_t count) {
    const std::size_t most = MaxSlotsPerEntry();
    // Rounded up to match the split in EncodeChanges: 250 slots at 100 an entry give 349 / 100 = 3
    // entries.
    const std::size_t entries = (count + most - 1) / most;
    return static_cast<std::int64_t>(entries * (kEntryHead + kChangesFixed) + count * kImageSize);
}

// The name must not be empty, nor so long that the body passes kMaxEntryBody: CheckedBody would
// refuse the entry on reading.
std::string EncodeSaved(const std::string& file, const FileStamp& stamp) {
    std::string payload;
    PutStamp(payload, stamp);
    PutU32(payload, static_cast<std::uint32_t>(file.size()));
    payload += file;
    return Framed(EntryKind::Saved, payload);
}

// The kind must be ToTell or Told, whose payload is a name alone; another kind would be read by a
// different shape.
std::string EncodeNotice(EntryKind kind, const std::string& file) {
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(file.size()));
    payload += file;
    return Framed(kind, payload);
}

bool IsWholeEntry(const char* bytes, std::size_t size) {
    return CheckedBody(bytes, size) != 0;
}

std::size_t DecodeEntry(const char* bytes, std::size_t size, journal::Entry& entry) {
    const std::uint32_t length = CheckedBody(bytes, size);
    if (length == 0) return 0;
    const char* body = bytes + kEntryHead;
    // A caller may pass the same entry again and again: clearing it keeps the slots or name of the
    // last one from showing through.
    entry = journal::Entry{};
    entry.kind = static_cast<EntryKind>(GetU32(body));
    const char* payload = body + 4;
    bool read = false;
    switch (entry.kind) {
        case EntryKind::Changes:
            read = DecodeChanges(payload, length - 4, entry.changes);
            break;
        case EntryKind::Saved:
            read = DecodeSaved(payload, length - 4, entry.file, entry.stamp);
            break;
        case EntryKind::ToTell:
        case EntryKind::Told:
            // CheckedBody has already matched this length to the payload, so the name cannot run
            // past it.
            entry.file.assign(payload + 4, GetU32(payload));
            read = true;
            break;
    }
    // The head is counted too, so the caller can step straight to the next entry.
    return read ? kEntryHead + std::size_t{length} : 0;
}

}  // namespace journal
