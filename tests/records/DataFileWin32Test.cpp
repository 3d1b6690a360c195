// What a Windows file carries besides its bytes survives a save over it.
#include <gtest/gtest.h>
#include <windows.h>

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

}  // namespace
