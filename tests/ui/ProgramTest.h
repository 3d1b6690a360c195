#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "UserDriver.h"

class TEdit;

// Runs the program in-process the way WinMain does, in a fresh directory
// that holds (or not) its own "Student.dat".
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Start-up as at process start: 100 empty slots, then the main form is
    // made and shown. Returns the message boxes shown meanwhile.
    std::vector<ShownBox> Start(std::vector<Answer> answers = {},
                                const std::function<void(const ShownBox&)>& whileShown = {});
    // Closes the window as its close box does; `whileShown` as for AnswerBoxes.
    std::vector<ShownBox> Close(std::vector<Answer> answers = {},
                                const std::function<void(const ShownBox&)>& whileShown = {});
    // Close, then start again on the same directory.
    void Restart();
    bool WindowOpen() const;

    // Fills the three boxes and clicks Add; the texts of the boxes that answered.
    static std::vector<std::string> Add(const std::string& no, const std::string& name,
                                        const std::string& age);
    // Fills the delete box and clicks Delete; the texts of the boxes that answered.
    static std::vector<std::string> Delete(const std::string& no);
    // Opens the editor on the row's name as a user does (selecting the row
    // first when it is not), clears it, types `text` and presses Enter; the
    // texts of the boxes shown meanwhile.
    static std::vector<std::string> Rename(int row, const std::string& text);
    // The same for the row's age, whose editor a double click opens.
    static std::vector<std::string> CorrectAge(int row, const std::string& text);

    // Captions of the list's rows, in order.
    std::vector<std::string> RowCaptions() const;

    std::string DataFile() const { return dir.File("Student.dat"); }
    // The names of the files that the register went to instead of "Student.dat".
    std::vector<std::string> UnsavedCopies() const;
    // The slot of student `no` in the register stored in `file` (a name in
    // the test's directory); -1 when it has none, -2 when the file does not load.
    std::int32_t SlotIn(const std::string& file, std::int32_t no) const;
    // Puts a file at every name that the register could be kept under beside
    // "Student.dat" (the tests' UnsavedCopyTime stands still), so that keeping
    // it there fails. Returns their names, each of whose files holds "taken".
    std::vector<std::string> TakeUnsavedCopyNames() const;
    // What the program leaves in its directory besides "Student.dat" and its
    // unsaved copies: the lock file of the one-window hold, where it stays.
    std::vector<std::string> OtherEntries() const;

    TempDir dir;

private:
    std::filesystem::path previousDirectory_;
};

// The student table as it is now, slot by slot, every byte of each record.
std::vector<std::vector<unsigned char>> TableBytes();

// Opens the editor on the name of the main form's row as a user does
// (selecting the row first when it is not), clears it and types `text`; the
// editor stays open.
void TypeRowName(int row, const std::string& text);
// Opens the editor on the age of the main form's row with a double click,
// clears it and types `text`; the editor stays open.
void TypeRowAge(int row, const std::string& text);
