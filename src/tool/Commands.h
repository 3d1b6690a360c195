#pragma once

#include <functional>
#include <optional>
#include <string>

#include "CsvEncoding.h"
#include "RegisterExport.h"

class Messages;
class Output;
class ProgressLine;

// The commands. Each writes its results to `out`, its messages to
// `err` in the user's language (`say`), and returns the process's exit status.
// Those that can take long tell `progress` how far they have come.

enum ExitStatus {
    kSuccess = 0,
    kFailure = 1,  // the command could not do its work, or `check` found something
    kUsage = 2,    // a wrong command line; for `check`, a file it cannot read
};

struct ShowOptions {
    std::string file = "Student.dat";
};
int RunShow(const ShowOptions& options, Output& out, Output& err, const Messages& say);

struct ExportOptions {
    std::string file = "Student.dat";
    ExportFormat format = ExportFormat::Csv;
    std::string outFile;  // empty: standard output
    bool byteOrderMark = true;
};
int RunExport(const ExportOptions& options, Output& out, Output& err, const Messages& say,
              ProgressLine& progress);

struct ImportOptions {
    std::string csvFile;
    std::string outFile = "Student.dat";
    long long slots = -1;  // -1: 100, or as many as the rows need
    bool replace = false;
    std::optional<TextEncoding> encoding;  // none: guessed from the file
    // Called before each read of the CSV file from its start, with how many
    // reads came before; the tests change the file there. Empty: nothing.
    std::function<void(int reads)> beforeRead;
};
int RunImport(const ImportOptions& options, Output& out, Output& err, const Messages& say,
              ProgressLine& progress);

struct CheckOptions {
    std::string file = "Student.dat";
};
int RunCheck(const CheckOptions& options, Output& out, Output& err, const Messages& say,
             ProgressLine& progress);

enum class ListFormat { Text, Csv };

// `journal FILE`: what a window's journal holds, one change a line.
struct JournalListOptions {
    std::string file;
    ListFormat format = ListFormat::Text;
    bool byteOrderMark = true;  // CSV
};
int RunJournalList(const JournalListOptions& options, Output& out, Output& err,
                   const Messages& say);

// `journal FILE --apply REGISTER -o OUT`: REGISTER with the journal's changes
// put into it, written to OUT.
struct JournalApplyOptions {
    std::string journalFile;
    std::string registerFile;
    std::string outFile;
    bool replace = false;
};
int RunJournalApply(const JournalApplyOptions& options, Output& out, Output& err,
                    const Messages& say, ProgressLine& progress);
