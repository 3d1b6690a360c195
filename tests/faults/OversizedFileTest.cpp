// Files bigger than the table can hold or the memory can take: the load fails,
// says why, and leaves the table and the file as they were.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC sets a macro of its own under AddressSanitizer, while Clang answers through __has_feature.
#define REGISTER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a preprocessor without __has_feature could not
// parse the call, even behind defined().
#define REGISTER_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// Compares as raw bytes, so a changed filler byte shows, and so does a changed count, which alters
// the length.
std::string ImageOf(const CStudent& table) {
    return std::string(reinterpret_cast<const char*>(table.data),
                       sizeof(StudentRecord) * static_cast<std::size_t>(table.count));
}

// Reads no more than `count` bytes, so the terabyte file is never read whole. Cutting to gcount
// makes a shorter file give a shorter string, not one padded with zeros.
std::string FirstBytes(const std::string& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(&bytes[0], static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Runs `body` in a child process and returns what it found wrong: empty when
// everything held.
std::string InChild(const std::function<std::string()>& body) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const std::string complaint = body();
        // _exit skips the exit handlers and the stdio buffers copied by fork, so nothing of the
        // parent's is run or printed twice.
        _exit(write(channel[1], complaint.data(), complaint.size()) < 0);
    }
    // While the parent held a write end, read would never return 0 and the loop below would wait
    // for ever.
    close(channel[1]);
    std::string complaint;
    char buffer[256];
    // The pipe is drained before waitpid, so that a child with a long complaint cannot block on a
    // full pipe.
    for (ssize_t got; (got = read(channel[0], buffer, sizeof(buffer))) > 0;) {
        complaint.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashes in `body` writes no complaint, so without this it would pass for
    // success.
    if (WIFSIGNALED(status)) complaint += "ended by signal " + std::to_string(WTERMSIG(status));
    return complaint;
}

off_t SizeOf(const std::string& file) {
    struct stat status;
    return stat(file.c_str(), &status) == 0 ? status.st_size : -1;
}

class OversizedFileTest : public ::testing::Test {
protected:
    // "Student.dat" holding a few records, then stretched to `size` bytes
    // without using the disk space; false when the file system cannot.
    bool MakeSparseFile(off_t size) {
        WriteBytes(file, FileImage(3));
        if (truncate(file.c_str(), size) == 0) return true;
        why = std::strerror(errno);
        return false;
    }

    TempDir dir;
    const std::string file = dir.File("Student.dat");
    std::string why;
};

TEST_F(OversizedFileTest, TerabyteFileFailsToLoadAndStaysAsItWas) {
    // 2^40 bytes; the shift is done in off_t because a 32-bit int would overflow.
    const off_t terabyte = off_t{1} << 40;
    if (!MakeSparseFile(terabyte)) GTEST_SKIP() << "no 1 TB sparse file here: " << why;
    CStudent table(100);
    table.Add(Student(17, "Kim", 20));
    const std::string before = ImageOf(table);

    const LoadResult loaded = table.Load(file);
    EXPECT_EQ(loaded.status, LoadStatus::Failed);
    EXPECT_NE(loaded.reason, "");
    EXPECT_EQ(ImageOf(table), before);
    EXPECT_EQ(SizeOf(file), terabyte);
    EXPECT_EQ(FirstBytes(file, 3 * 212), FileImage(3));
}

TEST_F(OversizedFileTest, LoadThatCannotGetTheMemoryFailsAndSaysSo) {
#if defined(REGISTER_ADDRESS_SANITIZER)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so no address-space "
                    "limit can be set beside it";
#endif
    // 256 MB of records against a limit of 64 MB more than the process has mapped.
    const off_t size = off_t{256} << 20;
    ASSERT_TRUE(MakeSparseFile(size)) << why;

    const std::string complaint = InChild([&]() -> std::string {
        CStudent table(100);
        table.Add(Student(17, "Kim", 20));
        const std::string before = ImageOf(table);
        // The first field of statm is the size of the whole address space, in pages; zero means it
        // could not be read.
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(getpagesize());
        // RLIMIT_AS counts all address space, hence the current mapping as the base: with 100 MB
        // mapped the limit is about 164 MB, and 256 MB of records cannot fit. It binds only the
        // child, so later tests run without it.
        const rlimit limit{mapped + (64 << 20), mapped + (64 << 20)};
        if (pages <= 0 || setrlimit(RLIMIT_AS, &limit) != 0) return "no address-space limit";

        const LoadResult loaded = table.Load(file);
        if (loaded.status != LoadStatus::Failed) return "the load did not fail";
        if (loaded.reason.empty()) return "the failed load gave no reason";
        if (ImageOf(table) != before) return "the failed load changed the table";
        return "";
    });
    EXPECT_EQ(complaint, "");
    EXPECT_EQ(SizeOf(file), size);
}

}  // namespace
