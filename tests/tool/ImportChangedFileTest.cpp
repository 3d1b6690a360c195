// `import` reads its CSV file once per pass. A file that changes between two
// passes must be refused, never half read: each pass trusts what the earlier
// ones found. The command runs in this process, on real files, so that the
// test can change the file exactly between two reads rather than hoping to
// hit the gap in time.
#include <gtest/gtest.h>

#include <cstdio>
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

struct ImportRun {
    int status = -1;
    std::string err;
};

ImportRun Import(const ImportOptions& options, Language language = Language::English) {
    // The messages go to files of their own, away from the import's folder.
    TempDir messages;
    ImportRun run;
    {
        std::unique_ptr<FILE, int (*)(FILE*)> outFile(
            std::fopen(messages.File("out").c_str(), "wb"), &std::fclose);
        std::unique_ptr<FILE, int (*)(FILE*)> errFile(
            std::fopen(messages.File("err").c_str(), "wb"), &std::fclose);
        Output out(outFile.get());
        Output err(errFile.get());
        ProgressLine noProgress;
        run.status = RunImport(options, out, err, Messages(language), noProgress);
    }
    run.err = ReadBytes(messages.File("err"));
    return run;
}

TEST(ImportChangedFileTest, AFileChangedBetweenAnyTwoReadsIsRefused) {
    TempDir dir;
    // At first the row has no slot, so the pass for rows with one is left
    // out; the rewrite gives it one, and a larger size, which the stamp sees
    // however quickly it comes.
    const std::string before = "number,name,age,slot\n1,Kim,20,\n";
    const std::string after = "number,name,age,slot\n1,Kim,20,5\n2,Lee,21,\n";
    ImportOptions options;
    options.csvFile = dir.File("students.csv");
    options.outFile = dir.File("Student.dat");

    // How many times an unchanged file is read.
    WriteBytes(options.csvFile, before);
    int reads = 0;
    options.beforeRead = [&reads](int read) { reads = read + 1; };
    ASSERT_EQ(Import(options).status, 0);
    EXPECT_EQ(ReadBytes(options.outFile), RegisterImage(100, {{0, Student(1, "Kim", 20)}}));
    std::remove(options.outFile.c_str());
    ASSERT_GE(reads, 4);  // the encoding, the header, sizing, placing

    for (int changeAt = 0; changeAt < reads; ++changeAt) {
        SCOPED_TRACE("changed before read " + std::to_string(changeAt));
        std::remove(options.outFile.c_str());
        WriteBytes(options.csvFile, before);
        options.beforeRead = [&](int read) {
            if (read == changeAt) WriteBytes(options.csvFile, after);
        };
        const ImportRun run = Import(options);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "studentdat: " + options.csvFile + " changed while it was read; " +
                               options.outFile + " was not written\n");
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"students.csv"}));
    }

    // The same in Korean, for the change that the rows alone would not show.
    WriteBytes(options.csvFile, before);
    options.beforeRead = [&](int read) {
        if (read == reads - 1) WriteBytes(options.csvFile, after);
    };
    EXPECT_EQ(Import(options, Language::Korean).err,
              "studentdat: " + options.csvFile + " 파일이 읽는 동안 바뀌었습니다. " +
                  options.outFile + " 파일은 쓰지 않았습니다\n");
}

}  // namespace
