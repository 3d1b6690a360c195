/*
 * Makes register files of a chosen size and moves their bytes with bare open, read, write and
 * fsync calls. WriteRegister encodes its stock of names first, then fills and writes one piece of
 * records at a time through WriteWhole, the loop PlainWriteAndSync uses too. Opens, reads, writes
 * and syncs that fail end in an exception with the system's error text.
 */
#include "RegisterFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cp949.h"
#include "StudentRecord.h"

namespace {

// Reads errno, so call it straight after the failing call, before another one can overwrite it.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Family names and given-name syllables: 10 x 15 x 15 distinct names.
const char* const kFamily[] = {"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
const char* const kGiven[] = {"민", "서", "준", "지", "현", "우", "수", "영",
                              "호", "진", "하", "연", "은", "성", "예"};

// The last syllable turns fastest: index 16 is family 0, then kGiven[1] twice, and index 225
// starts the second family.
std::vector<std::string> KoreanNames() {
    std::vector<std::string> names;
    for (const char* family : kFamily) {
        for (const char* first : kGiven) {
            for (const char* second : kGiven) {
                const std::string utf8 = std::string(family) + first + second;
                const std::optional<std::string> bytes = EncodeCp949(utf8);
                if (!bytes) throw std::runtime_error("code page 949 cannot hold " + utf8);
                names.push_back(*bytes);
            }
        }
    }
    return names;
}

// write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
void WriteWhole(int fd, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t done = write(fd, at, size);
        if (done < 0) Fail("write");
        at += done;
        size -= static_cast<std::size_t>(done);
    }
}

}  // namespace

std::size_t WriteRegister(const std::string& file, int slots, int used, Numbers numbers) {
    const std::vector<std::string> names = KoreanNames();
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open " + file);
    // Written in pieces, so that a register of gigabytes needs little memory here.
    const int kPiece = 65536;
    std::vector<StudentRecord> records;
    for (int first = 0; first < slots; first += kPiece) {
        // Default records again for each piece: slots from `used` on stay empty and no student of
        // the piece before is left over. 100000 slots make pieces of 65536 and 34464.
        records.assign(static_cast<std::size_t>(std::min(kPiece, slots - first)), StudentRecord());
        for (int i = first; i < used && i < first + static_cast<int>(records.size()); ++i) {
            StudentRecord& record = records[static_cast<std::size_t>(i - first)];
            record.used = 1;
            record.no = numbers == Numbers::AllOne ? 1 : i + 1;
            // The 2250 names repeat, so slot 2250 has the name of slot 0 again.
            const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
            std::memcpy(record.name, name.data(), name.size());
            // Ages run from 18 to 30; slot 13 is back at 18.
            record.age = 18 + i % 13;
        }
        WriteWhole(fd, records.data(), records.size() * sizeof(StudentRecord));
    }
    if (fsync(fd) != 0) Fail("fsync");
    close(fd);
    return static_cast<std::size_t>(slots) * sizeof(StudentRecord);
}

std::size_t PlainRead(const std::string& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("open " + file);
    struct stat status;
    if (fstat(fd, &status) != 0) Fail("fstat");
    const auto size = static_cast<std::size_t>(status.st_size);
    // malloc rather than a vector, which would spend time zeroing memory that read fills anyway.
    std::unique_ptr<char, decltype(&std::free)> buffer(static_cast<char*>(std::malloc(size)),
                                                       &std::free);
    // malloc(0) may return null, so null means failure only for a file that has bytes.
    if (!buffer && size > 0) throw std::bad_alloc();
    std::size_t total = 0;
    while (total < size) {
        const ssize_t done = read(fd, buffer.get() + total, size - total);
        if (done < 0) Fail("read");
        // The file ended before the size fstat gave; the shorter total is returned.
        if (done == 0) break;
        total += static_cast<std::size_t>(done);
    }
    close(fd);
    return total;
}

std::size_t PlainWriteAndSync(const std::string& file, const void* bytes, std::size_t size) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("open " + file);
    WriteWhole(fd, bytes, size);
    if (fsync(fd) != 0) Fail("fsync");
    close(fd);
    return size;
}
