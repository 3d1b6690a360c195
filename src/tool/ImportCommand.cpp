// `import`: a register from a CSV file, written with the window's safe save,
// never over a register that a window holds or, unasked, over any file. A run
// that fails before it writes leaves the folder as it found it: the hold, and
// with it its lock file, is taken only once the rows are known to be good.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "FileStamp.h"
#include "ImportProblems.h"
#include "Messages.h"
#include "OsFile.h"
#include "Output.h"
#include "Printable.h"
#include "ProgressLine.h"
#include "RegisterHold.h"
#include "RegisterImport.h"
#include "RegisterTarget.h"

namespace {

void ReportProblems(const ImportProblems& problems, const std::string& csvFile, Output& err,
                    const Messages& say) {
    const std::vector<ImportProblem> shown = problems.Shown();
    for (const ImportProblem& problem : shown) {
        err << csvFile << ':' << problem.line << ": " << problem.reason << '\n';
    }
    const long long more = problems.Total() - static_cast<long long>(shown.size());
    if (more > 0) err << "studentdat: " << say(Text::MoreBadRows, {more, problems.Total()}) << '\n';
}

// The stamp of the open CSV file, so that a file put in its name meanwhile
// does not count as a change to the one being read; a stamp that cannot be
// read is the same every time.
FileStamp StampOfCsv(FILE* stream) {
    FileStamp stamp;
    if (!osfile::StampOfStream(stream, stamp)) stamp = FileStamp{};
    return stamp;
}

Text ProgressOf(RegisterImport::Step step) {
    switch (step) {
        case RegisterImport::Step::Encoding:
            return Text::ProgressCsvText;
        case RegisterImport::Step::Rows:
            return Text::ProgressCsvRows;
        case RegisterImport::Step::Placing:
            break;
    }
    return Text::ProgressPlacing;
}

}  // namespace

int RunImport(const ImportOptions& options, Output& out, Output& err, const Messages& say,
              ProgressLine& progress) {
    const std::string target = Printable(options.outFile);
    const std::string csvName = Printable(options.csvFile);
    // Said at once, before any reading; said again under the hold if the
    // file has come meanwhile.
    const RegisterTarget written{options.outFile, options.replace, Text::HasJournal};
    if (!MayWrite(written, err, say)) return kFailure;

    osfile::Error error;
    std::unique_ptr<FILE, int (*)(FILE*)> csv(osfile::Open(options.csvFile, "rb", error),
                                              &std::fclose);
    if (!csv) {
        err << "studentdat: " << say(Text::CannotRead, {csvName, Printable(error.text)}) << '\n';
        return kFailure;
    }
    // The file is read from its start once per pass, and each pass trusts
    // what the ones before it found (its encoding, its header, the table's
    // size, the rows refused), so every pass must read the same file: one
    // whose stamp has moved since it was opened is not read again. A failed
    // read ends the rows early like the end of the file would. The progress
    // line tells how far the read at hand has come through the file.
    FILE* const stream = csv.get();
    bool readFailed = false;
    int reads = 0;
    const FileStamp first = StampOfCsv(stream);
    bool changed = false;
    std::string phase;
    std::uint64_t bytesRead = 0;  // by the read at hand
    const auto csvSize = static_cast<std::uint64_t>(first.size);
    RegisterImport importer(
        [&] {
            if (options.beforeRead) options.beforeRead(reads);
            ++reads;
            if (StampOfCsv(stream) != first) changed = true;
            std::rewind(stream);
            bytesRead = 0;
            return [&, stream](char* buffer, std::size_t size) {
                if (changed) return std::size_t{0};
                const std::size_t got = std::fread(buffer, 1, size, stream);
                if (got < size && std::ferror(stream)) readFailed = true;
                bytesRead += got;
                progress.Show(phase, bytesRead, csvSize);
                return got;
            };
        },
        say);
    importer.SetStepListener([&](RegisterImport::Step step) { phase = say(ProgressOf(step)); });

    CStudent table(0);
    const bool built = importer.Build(options.slots, options.encoding, table);
    // The last pass, too, must have read the file the first one did.
    if (changed || StampOfCsv(stream) != first) {
        err << "studentdat: " << say(Text::CsvChanged, {csvName, target}) << '\n';
        return kFailure;
    }
    if (readFailed) {
        err << "studentdat: " << say(Text::CsvReadFailed, {csvName, target}) << '\n';
        return kFailure;
    }
    if (!built) {
        ReportProblems(importer.Problems(), csvName, err, say);
        err << "studentdat: " << say(Text::NotWritten, {target}) << '\n';
        return kFailure;
    }
    csv.reset();

    // The hold first: no other program of ours makes or changes the file
    // while it is taken.
    RegisterHold hold;
    if (!HoldForWriting(hold, written, err, say)) return kFailure;

    const SaveResult saved =
        table.Save(options.outFile, {}, progress.Follow(say(Text::ProgressWritingRegister)));
    if (!saved) {
        err << "studentdat: " << say(Text::CannotWrite, {target, Printable(saved.reason)}) << '\n';
        return kFailure;
    }
    out << "studentdat: " << say(Text::Written, {importer.Students(), table.count, target}) << '\n';
    return kSuccess;
}
