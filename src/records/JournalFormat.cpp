#include "JournalFormat.h"

#include <array>
#include <cstring>

namespace journal {
namespace {

const char kMagic[8] = {'S', 'T', 'U', 'J', 'R', 'N', 'L', '1'};
const std::uint32_t kVersion = 1;
const std::size_t kStampSize = 1 + 8 + 8 + 8 + 8;
const std::size_t kEntryHead = 12;  // length, checksum, kind
const std::size_t kImageSize = 4 + sizeof(StudentRecord);

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const char* bytes) {
    std::uint32_t value = 0;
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
    std::string body;
    PutU32(body, static_cast<std::uint32_t>(kind));
    body += payload;
    std::string out;
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    PutU32(out, Crc32(body.data(), body.size()));
    return out + body;
}

bool DecodeChanges(const char* payload, std::size_t size, std::vector<SlotImage>& changes) {
    if (size < 4) return false;
    const std::uint32_t count = GetU32(payload);
    if (count == 0 || size != 4 + std::size_t{count} * kImageSize) return false;
    changes.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* image = payload + 4 + i * kImageSize;
        changes[i].slot = static_cast<std::int32_t>(GetU32(image));
        std::memcpy(&changes[i].record, image + 4, sizeof(StudentRecord));
    }
    return true;
}

bool DecodeSaved(const char* payload, std::size_t size, std::string& file, FileStamp& stamp) {
    if (size < kStampSize + 4) return false;
    stamp = GetStamp(payload);
    const std::uint32_t length = GetU32(payload + kStampSize);
    if (length == 0 || size != kStampSize + 4 + length) return false;
    file.assign(payload + kStampSize + 4, length);
    return true;
}

}  // namespace

std::uint32_t Crc32(const void* bytes, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string EncodeHeader(const Header& header) {
    std::string out(kMagic, sizeof(kMagic));
    PutU32(out, kVersion);
    PutU32(out, static_cast<std::uint32_t>(header.slotCount));
    PutStamp(out, header.base);
    out.resize(kHeaderSize - 4, '\0');
    PutU32(out, Crc32(out.data(), out.size()));
    return out;
}

bool DecodeHeader(const char* bytes, std::size_t size, Header& header) {
    if (size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) return false;
    if (GetU32(bytes + kHeaderSize - 4) != Crc32(bytes, kHeaderSize - 4)) return false;
    if (GetU32(bytes + 8) != kVersion) return false;
    const auto slots = static_cast<std::int32_t>(GetU32(bytes + 12));
    if (slots < 0) return false;
    header.slotCount = slots;
    header.base = GetStamp(bytes + 16);
    return true;
}

std::string EncodeChanges(const std::vector<SlotImage>& changes) {
    std::string payload;
    PutU32(payload, static_cast<std::uint32_t>(changes.size()));
    for (const SlotImage& image : changes) {
        PutU32(payload, static_cast<std::uint32_t>(image.slot));
        payload.append(reinterpret_cast<const char*>(&image.record), sizeof(StudentRecord));
    }
    return Framed(EntryKind::Changes, payload);
}

std::string EncodeSaved(const std::string& file, const FileStamp& stamp) {
    std::string payload;
    PutStamp(payload, stamp);
    PutU32(payload, static_cast<std::uint32_t>(file.size()));
    payload += file;
    return Framed(EntryKind::Saved, payload);
}

std::size_t DecodeEntry(const char* bytes, std::size_t size, journal::Entry& entry) {
    if (size < kEntryHead) return 0;
    const std::uint32_t length = GetU32(bytes);
    if (length < 4 || length > kMaxEntryBody || size - 8 < length) return 0;
    const char* body = bytes + 8;
    if (GetU32(bytes + 4) != Crc32(body, length)) return 0;
    entry = journal::Entry{};
    entry.kind = static_cast<EntryKind>(GetU32(body));
    const char* payload = body + 4;
    const std::size_t payloadSize = length - 4;
    bool read = false;
    switch (entry.kind) {
        case EntryKind::Changes:
            read = DecodeChanges(payload, payloadSize, entry.changes);
            break;
        case EntryKind::Saved:
            read = DecodeSaved(payload, payloadSize, entry.file, entry.stamp);
            break;
    }
    return read ? 8 + std::size_t{length} : 0;
}

}  // namespace journal
