// What is kept beside "Student.dat" is as private as "Student.dat": the copy
// and the journal take its mode, and its group where this user may give it;
// a journal set aside keeps them.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "ProgramTest.h"
#include "RecordFixtures.h"

namespace {

using UnsavedCopyTest = ProgramTest;

struct stat StatusOf(const std::string& file) {
    struct stat status = {};
    stat(file.c_str(), &status);
    return status;
}

// A group other than the one files are made with that this user may give a
// file; none (-1) when there is no such group.
gid_t AnotherGroup() {
    const gid_t own = getegid();
    if (geteuid() == 0) return own == 65534 ? 0 : 65534;
    std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
    groups.resize(
        static_cast<std::size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
    for (gid_t group : groups) {
        if (group != own) return group;
    }
    return static_cast<gid_t>(-1);
}

// Writes a register of `mode` at `file`, given another group where this user
// has one; that group, or -1.
gid_t PrivateRegister(const std::string& file, mode_t mode) {
    WriteBytes(file, FileImage(3));
    EXPECT_EQ(chmod(file.c_str(), mode), 0);
    const gid_t group = AnotherGroup();
    if (group != static_cast<gid_t>(-1)) {
        EXPECT_EQ(chown(file.c_str(), static_cast<uid_t>(-1), group), 0);
    }
    return group;
}

TEST_F(UnsavedCopyTest, TheCopyBesideTakesTheRegistersModeAndGroup) {
    const mode_t oldMask = umask(022);  // a new file would be 0644
    const gid_t group = PrivateRegister(DataFile(), 0600);
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    // Rewritten in place underneath, mode and group kept: the register goes beside it.
    WriteBytes(DataFile(), FileImage(2));
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 500 && UnsavedCopies().empty(); ++i) ProcessEvents();
    umask(oldMask);

    ASSERT_EQ(UnsavedCopies().size(), 1u);
    const struct stat copy = StatusOf(dir.File(UnsavedCopies()[0]));
    EXPECT_EQ(copy.st_mode & 07777, 0600u);
    // A user in one group alone has no other group to give: the mode is checked then.
    if (group != static_cast<gid_t>(-1)) {
        EXPECT_EQ(copy.st_gid, group);
    }
    EXPECT_EQ(copy.st_uid, geteuid());
}

TEST_F(UnsavedCopyTest, TheJournalTakesTheRegistersModeAndGroupAndKeepsThemWhenSetAside) {
    const mode_t oldMask = umask(022);  // a new file would be 0644
    const gid_t group = PrivateRegister(DataFile(), 0640);
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    const struct stat journal = StatusOf(dir.File("Student.dat.journal"));
    EXPECT_EQ(journal.st_mode & 07777, 0640u);
    if (group != static_cast<gid_t>(-1)) {
        EXPECT_EQ(journal.st_gid, group);
    }

    // Another register in its place meanwhile: the next start sets the
    // journal aside, and the copy is as private.
    const std::string journalBytes = ReadBytes(dir.File("Student.dat.journal"));
    Close({Answer::No});
    WriteBytes(dir.File("Student.dat.journal"), journalBytes);
    ASSERT_EQ(chmod(dir.File("Student.dat.journal").c_str(), 0640), 0);
    std::filesystem::remove(DataFile());
    WriteBytes(DataFile(), FileImage(5));
    ASSERT_EQ(chmod(DataFile().c_str(), 0640), 0);
    Start();
    umask(oldMask);
    const std::vector<std::string> kept = dir.EntriesStartingWith("Student.dat.journal-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(StatusOf(dir.File(kept[0])).st_mode & 07777, 0640u);
    Close();
}

TEST_F(UnsavedCopyTest, AFirstRunsJournalHasTheModeTheRegisterWillGet) {
    const mode_t oldMask = umask(027);
    Start();
    EXPECT_TRUE(Add("42", "Kim", "20").empty());
    const mode_t journal = StatusOf(dir.File("Student.dat.journal")).st_mode & 07777;
    Close();
    umask(oldMask);
    EXPECT_EQ(journal, StatusOf(DataFile()).st_mode & 07777);
    EXPECT_EQ(journal, 0640u);
}

}  // namespace
