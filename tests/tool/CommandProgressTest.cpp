// What export, import and check tell their progress line, each step in
// turn, run in this process with a clock that moves a second at every
// reading, so that the line draws whatever it is told.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "Messages.h"
#include "Output.h"
#include "ProgressLine.h"
#include "RecordFixtures.h"
#include "TempDir.h"
#include "ToolFiles.h"

namespace {

using Command = std::function<int(Output& out, Output& err, ProgressLine& progress)>;

struct ProgressRun {
    int status = -1;
    std::string line;  // everything written to the progress line
    // What the command wrote to out and to err, which share one file here.
    std::string out;
};

// Runs one command with a drawing progress line and collects what it drew and what it printed. The
// printed text goes through a real file in a directory of its own, so it adds nothing to the
// directory the command works in.
ProgressRun RunWithProgress(const Command& command) {
    TempDir messages;
    ProgressRun run;
    std::chrono::steady_clock::time_point now{};
    {
        // Each reading of the clock moves it before returning it, so two readings are never the
        // same. The sink appends to run.line and now is held by reference; both are declared
        // outside the block and so outlive the progress line.
        ProgressLine progress(
            true, [&now] { return now += std::chrono::seconds(1); },
            [&run](std::string_view text) { run.line.append(text.data(), text.size()); });
        std::unique_ptr<FILE, int (*)(FILE*)> outFile(
            std::fopen(messages.File("out").c_str(), "wb"), &std::fclose);
        Output out(outFile.get());
        Output err(outFile.get());
        run.status = command(out, err, progress);
    }
    // Read only after the block has ended: closing the file there flushes what stdio still
    // buffers.
    run.out = ReadBytes(messages.File("out"));
    return run;
}

// The phases the line showed, in order, each once however often it was
// redrawn; a line that was wiped ends in "".
std::vector<std::string> Phases(const std::string& line) {
    std::vector<std::string> phases;
    std::size_t start = line.find('\r');
    while (start != std::string::npos) {
        const std::size_t end = line.find('\r', start + 1);
        // The last piece has no carriage return after it; npos as the length then takes the rest
        // of the text.
        std::string piece =
            line.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        start = end;
        // The blanks that cover a longer line, then the percent and its alignment.
        piece.erase(piece.find_last_not_of(' ') + 1);
        // For "reading  5%" the cut at the last blank leaves "reading ", and the second trim takes
        // off the blank that aligned the percent.
        if (!piece.empty() && piece.back() == '%') {
            piece.erase(piece.rfind(' '));
            piece.erase(piece.find_last_not_of(' ') + 1);
        }
        // With "\rreading  5%\rreading 10%\r     \r" the first piece gives "reading", the second
        // is the same and is dropped, the blanks trim to "" and are kept, and the empty rest after
        // the last return repeats that "". The result is "reading", "".
        if (phases.empty() || phases.back() != piece) phases.push_back(piece);
    }
    return phases;
}

class CommandProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(dir.File("Student.dat"),
                   RegisterImage(100, {{0, Student(17, "Kim", 20)}, {9, Student(18, "Lee", 21)}}));
        WriteBytes(dir.File("in.csv"), "number,name,age\n17,Kim,20\n18,Lee,21\n");
    }
    TempDir dir;
    const Messages say{Language::English};
};

TEST_F(CommandProgressTest, EachCommandShowsItsStepsInTurnThenWipesTheLine) {
    ExportOptions exported;
    exported.file = dir.File("Student.dat");
    // Copied before outFile is set, so the first export still has no output file and writes to
    // out.
    ExportOptions exportedToFile = exported;
    exportedToFile.outFile = dir.File("out.csv");
    ImportOptions imported;
    imported.csvFile = dir.File("in.csv");
    imported.outFile = dir.File("New.dat");
    CheckOptions checked;
    checked.file = dir.File("Student.dat");

    struct Case {
        const char* name;
        Command command;
        std::vector<std::string> phases;
    };
    const Case cases[] = {
        {"export",
         [&](Output& out, Output& err, ProgressLine& progress) {
             return RunExport(exported, out, err, say, progress);
         },
         {"reading the register", "exporting the students", ""}},
        {"export -o",
         [&](Output& out, Output& err, ProgressLine& progress) {
             return RunExport(exportedToFile, out, err, say, progress);
         },
         {"reading the register", "exporting the students", ""}},
        {"import",
         [&](Output& out, Output& err, ProgressLine& progress) {
             return RunImport(imported, out, err, say, progress);
         },
         {"checking the CSV file's text", "reading the CSV file's rows",
          "putting the students in their slots", "writing the register", ""}},
        {"check",
         [&](Output& out, Output& err, ProgressLine& progress) {
             return RunCheck(checked, out, err, say, progress);
         },
         {"checking the register", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's directory, but each output file is named by one case only,
        // so none finds its output already there.
        const ProgressRun run = RunWithProgress(c.command);
        EXPECT_EQ(run.status, kSuccess) << run.out;
        EXPECT_EQ(Phases(run.line), c.phases) << run.line;
    }
}

}  // namespace
