// A large save killed at random moments: "Student.dat" is always exactly the
// old file or exactly the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <thread>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

void Fill(CStudent& table, const std::string& image) {
    table.SetSize(static_cast<std::int32_t>(image.size() / sizeof(StudentRecord)));
    std::memcpy(static_cast<void*>(table.data), image.data(), image.size());
}

// `n` records, each unlike the same slot of FileImage, so that no cut or mix
// of the two files passes for either.
std::string OtherImage(int n) {
    std::string image = FileImage(n);
    for (std::size_t at = offsetof(StudentRecord, filler); at < image.size();
         at += sizeof(StudentRecord)) {
        image[at] = '\x5A';
    }
    return image;
}

// Faster than a character-wise read for files of tens of megabytes.
std::string ReadWhole(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

TEST(KilledSaveTest, StudentDatIsAlwaysTheOldFileOrTheNewOne) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");

    // Two registers of about 25 MB, different in length and in every record.
    const std::string images[2] = {FileImage(120000), OtherImage(121000)};
    CStudent tables[2] = {CStudent(0), CStudent(0)};
    Fill(tables[0], images[0]);
    Fill(tables[1], images[1]);

    // One undisturbed save tells how long a save takes here, so that the
    // kills fall all over it, and now and then after it.
    WriteBytes(file, images[0]);
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(tables[0].Save(file));
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long long> delay(0, whole.count() * 5 / 4);

    int onDisk = 0;
    int keptOld = 0;
    int tookNew = 0;
    std::set<std::string> leftovers;
    const int rounds = 30;
    for (int round = 0; round < rounds; ++round) {
        const int next = 1 - onDisk;
        const pid_t child = fork();
        if (child == 0) _exit(tables[next].Save(file) ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0) << "the save itself failed";

        const std::string bytes = ReadWhole(file);
        if (bytes == images[next]) {
            onDisk = next;
            ++tookNew;
        } else {
            ASSERT_EQ(bytes.size(), images[onDisk].size()) << "round " << round;
            ASSERT_TRUE(bytes == images[onDisk]) << "round " << round << ": a mixed file";
            ++keptOld;
        }
        // A killed save may leave its new file behind; it must not be in the
        // way of the next, and the next save that completes removes it.
        for (const std::string& name : dir.Entries()) {
            if (name != "Student.dat") leftovers.insert(name);
        }
    }
    ASSERT_TRUE(tables[0].Save(file));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
    std::cout << "[  summary ] killed saves of " << images[0].size() / 1000000 << "-"
              << images[1].size() / 1000000 << " MB, each " << whole.count() / 1000
              << " ms whole: " << rounds << " rounds, " << keptOld << " kept the old file, "
              << tookNew << " the new one, " << leftovers.size() << " new files left behind\n";
}

}  // namespace
