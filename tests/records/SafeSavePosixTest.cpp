// Save failures provoked the way they happen for real, in ways that hold when
// the tests run as root (which ignores permission bits).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "SafeSave.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Runs `body` in a child process and returns its exit code.
int InChild(const std::function<int()>& body) {
    // The child gets its own copy of the process, so a resource limit, an ignored signal or a
    // changed user inside `body` ends with it and does not reach the tests that follow.
    const pid_t child = fork();
    // _exit skips the exit handlers and the stdio flush, so output the parent had buffered before
    // the fork is not written a second time. The result of `body` has to fit in 0 to 255, since an
    // exit status carries eight bits.
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives 100 plus the signal number, 109 for SIGKILL, which keeps it
    // apart from the codes 0, 1, 98 and 99 that the bodies return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The mask drops the file type from st_mode and keeps the permission, setuid, setgid and sticky
// bits. As stat follows links, a link gives the bits of its target.
unsigned PermissionsOf(const std::string& file) {
    struct stat status;
    stat(file.c_str(), &status);
    return status.st_mode & 07777;
}

class SafeSaveTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from `dir`, which therefore has to be declared first: members are initialised in the
    // order of declaration.
    const std::string file = dir.File("Student.dat");
    const std::string oldImage = FileImage(3);
};

TEST_F(SafeSaveTest, SaveThatRunsOutOfRoomLeavesTheOldFile) {
    WriteBytes(file, oldImage);
    const int code = InChild([&] {
        // The file-size limit stops the write part-way, like a full disk.
        const rlimit limit{4096, 4096};
        // The 100 slots take 21200 bytes, well over the 4096 allowed, so the write fails after it
        // has begun.
        setrlimit(RLIMIT_FSIZE, &limit);
        // By default SIGXFSZ ends the process at the limit; ignored, it lets the write fail with
        // EFBIG, and Save gets to report it.
        signal(SIGXFSZ, SIG_IGN);
        CStudent table(100);
        const SaveResult saved = table.Save(file);
        return !saved && !saved.reason.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "the save must report the failure";
    EXPECT_EQ(ReadBytes(file), oldImage);
    // The part already written under another name must be gone as well.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

TEST_F(SafeSaveTest, SymbolicLinkSurvivesAndItsTargetIsReplaced) {
    fs::create_directory(dir.Path() / "data");
    WriteBytes(dir.File("data/real.dat"), oldImage);
    // A relative target is resolved from the link's own directory, not from the current one, so a
    // save has to follow it the same way.
    fs::create_symlink("data/real.dat", file);

    CStudent table(100);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    table.Add(Student(42, "Kim", 20));
    ASSERT_TRUE(table.Save(file));

    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), "data/real.dat");
    // The size stays at three records, 636 bytes: Load takes the count from the file, and Add puts
    // student 42 into slot 2, the empty one in the image.
    EXPECT_EQ(ReadBytes(dir.File("data/real.dat")).size(), oldImage.size());
    EXPECT_NE(ReadBytes(dir.File("data/real.dat")), oldImage);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"Student.dat", "data"}));
    EXPECT_EQ(fs::directory_iterator(dir.Path() / "data")->path().filename(), "real.dat");
}

TEST_F(SafeSaveTest, DanglingLinkGetsItsFileCreated) {
    fs::create_symlink("real.dat", file);
    CStudent table(2);
    ASSERT_TRUE(table.Save(file));
    EXPECT_TRUE(fs::is_symlink(file));
    // Two empty slots of 212 bytes each, zero throughout.
    EXPECT_EQ(ReadBytes(dir.File("real.dat")), std::string(424, '\0'));
}

TEST_F(SafeSaveTest, NewFileKeepsTheOldPermissionsOrGetsWhatFopenWouldGive) {
    // fopen asks for 0666, and a mask of 022 leaves 0644. The mask belongs to the whole process,
    // so it is fixed here to make the result predictable and put back at the end.
    const mode_t oldMask = umask(022);
    CStudent table(1);
    ASSERT_TRUE(table.Save(file));
    EXPECT_EQ(PermissionsOf(file), 0644u);

    // 0640 differs from the default of 0644, so the next check can tell kept permissions from
    // newly given ones.
    chmod(file.c_str(), 0640);
    ASSERT_TRUE(table.Save(file));
    EXPECT_EQ(PermissionsOf(file), 0640u);
    umask(oldMask);
}

TEST_F(SafeSaveTest, ANewFileTakesThePermissionsOfTheFileItStandsFor) {
    const mode_t oldMask = umask(022);
    fs::create_directory(dir.Path() / "data");
    WriteBytes(dir.File("data/real.dat"), oldImage);
    chmod(dir.File("data/real.dat").c_str(), 0640);
    fs::create_symlink("data/real.dat", dir.File("Linked.dat"));
    WriteBytes(file, oldImage);
    chmod(file.c_str(), 0600);
    fs::create_directory(dir.Path() / "Folder.dat");
    const struct {
        const char* what;
        std::string like;
        unsigned permissions;
    } cases[] = {
        {"a private file", file, 0600u},
        {"the file a link leads to", dir.File("Linked.dat"), 0640u},
        {"no file there: what fopen would give", dir.File("Absent.dat"), 0644u},
        {"a folder there: what fopen would give", dir.File("Folder.dat"), 0644u},
        {"no file named", "", 0644u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = dir.File("copy");
        ASSERT_TRUE(SaveNewFileSafely(copy, oldImage.data(), oldImage.size(), c.like));
        EXPECT_EQ(PermissionsOf(copy), c.permissions);
        // Frees the name for the next case, which again needs a file that is created and not one
        // already there.
        fs::remove(copy);
    }
    umask(oldMask);
}

// Runs `body` in a child process as a user other than root, who cannot go
// around permission bits; as such a user already when the tests are not root.
int AsOrdinaryUser(const std::function<int()>& body) {
    return InChild([&] {
        // The group goes first, because a process that has given up root may no longer change it.
        // The code 99 matches neither success nor the skip below, so a failed switch fails the
        // test.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 99;
        return body();
    });
}

// Renaming over a file asks for write permission on the directory, not on the file. With the
// directory open to everyone, the refusal has to come from a look at the file's own permissions.
TEST_F(SafeSaveTest, AFileTheUserMayNotWriteIsNotReplaced) {
    WriteBytes(file, oldImage);
    chmod(file.c_str(), 0444);
    chmod(dir.Path().c_str(), 0777);  // the directory itself lets anyone make files
    const int code = AsOrdinaryUser([&] {
        // The directory itself must be open to this user, or the save would
        // fail for another reason.
        const std::string probe = dir.File("probe");
        if (std::FILE* made = std::fopen(probe.c_str(), "wb")) {
            std::fclose(made);
            // The probe must not stay behind, as the directory is later expected to hold the
            // register alone.
            std::remove(probe.c_str());
        } else {
            return 98;
        }
        CStudent table(100);
        const SaveResult saved = table.Save(file);
        // The reason is compared with the text for EACCES, so a save that fails for another cause
        // gives 1 and does not pass.
        return !saved && saved.reason == std::strerror(EACCES) ? 0 : 1;
    });
    if (code == 98) GTEST_SKIP() << "the temporary directory is closed to other users";
    EXPECT_EQ(code, 0) << "the save must fail as writing to the file would";
    EXPECT_EQ(ReadBytes(file), oldImage);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

TEST_F(SafeSaveTest, NewFileKeepsTheOldOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    WriteBytes(file, oldImage);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    chmod(file.c_str(), 0640);
    CStudent table(100);
    ASSERT_TRUE(table.Save(file));
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(SafeSaveTest, AFifoAtTheNameFailsTheLoadAtOnce) {
    // Opened for reading the usual way, a FIFO with no writer waits for ever.
    ASSERT_EQ(mkfifo(file.c_str(), 0666), 0);
    CStudent table(100);
    const LoadResult loaded = table.Load(file);
    EXPECT_EQ(loaded.status, LoadStatus::Failed);
    EXPECT_FALSE(loaded.reason.empty());
    // A failed load leaves the table with the 100 slots it had.
    EXPECT_EQ(table.count, 100);
}

TEST_F(SafeSaveTest, ARewriteThatChangesOnlyTheTimeIsAChange) {
    WriteBytes(file, oldImage);
    const FileStamp before = StampOf(file);
    // UTIME_OMIT leaves the access time alone; the second entry sets the modification time.
    // Content, size and file stay the same, so the stamps can differ by that time alone.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1234567890, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    const FileStamp after = StampOf(file);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.file, before.file);
    EXPECT_NE(after, before);
}

// The links lead into a second directory, where a save that followed one would show up as a new or
// changed file.
TEST_F(SafeSaveTest, ANewFileNeverTakesTheNameOfALink) {
    TempDir elsewhere;
    const std::string copy = dir.File("Student.dat.unsaved-1");
    const std::string target = elsewhere.File("Student.dat");
    // The dangling case has to come first: the target written for the second case stays in place,
    // and a link to it would no longer dangle.
    for (bool dangling : {true, false}) {
        SCOPED_TRACE(dangling ? "a dangling link" : "a link to a file");
        if (!dangling) WriteBytes(target, "someone else's");
        fs::create_symlink(target, copy);
        const SaveResult saved = SaveNewFileSafely(copy, oldImage.data(), oldImage.size());
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.nameTaken);
        EXPECT_TRUE(fs::is_symlink(copy));
        if (dangling) {
            EXPECT_TRUE(elsewhere.Entries().empty());
        } else {
            EXPECT_EQ(ReadBytes(target), "someone else's");
        }
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat.unsaved-1"});
        fs::remove(copy);
    }
}

}  // namespace
