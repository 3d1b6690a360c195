// What a Windows file carries besides its bytes survives a save over it.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <aclapi.h>

#include "CStudent.h"
#include "RecordFixtures.h"
#include "TempDir.h"
#include "Utf16.h"

namespace {

TEST(DataFileWin32Test, ASaveKeepsTheOldFilesAttributes) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteBytes(file, FileImage(3));
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(SetFileAttributesW(Widen(file).c_str(), kept));

    CStudent table(0);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    const SaveResult saved = table.Save(file);
    ASSERT_TRUE(saved) << saved.reason;
    EXPECT_EQ(GetFileAttributesW(Widen(file).c_str()) & kept, kept);
    EXPECT_EQ(StampOf(file), saved.stamp);
    EXPECT_EQ(ReadBytes(file), FileImage(3));
}

TEST(DataFileWin32Test, AFailedReplaceKeepsTheOldFileAndLeavesNoNewOne) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteBytes(file, FileImage(3));
    CStudent table(0);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    table.data[0].age = 99;
    // Another program has the file open and lets nobody remove it: neither
    // ReplaceFileW nor the rename can take its place. The old file is still
    // there, so the new one is not all there is, and goes.
    HANDLE held = CreateFileW(Widen(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const SaveResult saved = table.Save(file);
    CloseHandle(held);
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.reason.find(".new"), std::string::npos) << saved.reason;
    EXPECT_EQ(ReadBytes(file), FileImage(3));
    // Wine's ReplaceFileW leaves a file of its own ("rf*.tmp") beside it.
    EXPECT_EQ(dir.EntriesStartingWith("Student.dat"), std::vector<std::string>{"Student.dat"});
}

// Gives the file a list of its own, inherited from nothing, that lets
// everyone do `rights` to it and nothing else.
bool AllowOnly(const std::string& path, DWORD rights) {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
        return false;
    }
    EXPLICIT_ACCESSW access = {};
    access.grfAccessPermissions = rights;
    access.grfAccessMode = SET_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
    PACL list = nullptr;
    bool set = SetEntriesInAclW(1, &access, nullptr, &list) == ERROR_SUCCESS;
    std::wstring wide = Widen(path);
    set = set &&
          SetNamedSecurityInfoW(&wide[0], SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
    if (list) LocalFree(list);
    FreeSid(everyone);
    return set;
}

TEST(DataFileWin32Test, ASaveNeverReplacesAFileItsAccessListKeepsFromThisUser) {
    TempDir dir;
    const std::string file = dir.File("Student.dat");
    WriteBytes(file, FileImage(3));
    CStudent table(0);
    ASSERT_EQ(table.Load(file).status, LoadStatus::Loaded);
    table.data[0].age = 99;
    // Everything a rename over the file needs, and reading: only writing is not allowed.
    ASSERT_TRUE(AllowOnly(file, FILE_GENERIC_READ | DELETE | WRITE_DAC | FILE_WRITE_ATTRIBUTES));
    struct Unlist {
        std::string file;
        ~Unlist() { AllowOnly(file, GENERIC_ALL); }
    } unlist{file};
    // Wine keeps the list but lets every open through it: there a write is
    // allowed, and so is a replace.
    HANDLE probe = CreateFileW(Widen(file).c_str(), FILE_WRITE_DATA, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        GTEST_SKIP() << "this system does not hold a program to a file's access list";
    }

    const SaveResult saved = table.Save(file);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.reason.empty());
    EXPECT_EQ(ReadBytes(file), FileImage(3));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"Student.dat"});
}

}  // namespace
