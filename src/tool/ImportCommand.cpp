// `import`: a register from a CSV file, written with the window's safe save,
// never over a register that a window holds or, unasked, over any file.
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "FileStamp.h"
#include "OsFile.h"
#include "Output.h"
#include "RegisterHold.h"
#include "RegisterImport.h"

int RunImport(const ImportOptions& options, Output& out, Output& err) {
    const std::string& target = options.outFile;
    // The hold first: no other program of ours makes the file once it is taken.
    RegisterHold hold;
    if (hold.Take(target).status == HoldStatus::HeldElsewhere) {
        err << "studentdat: " << target
            << " is open in the student register window; close the window first\n";
        return kFailure;
    }
    if (!options.replace && StampOf(target).exists) {
        err << "studentdat: " << target << " already exists; give --replace to replace it\n";
        return kFailure;
    }

    osfile::Error error;
    std::unique_ptr<FILE, int (*)(FILE*)> csv(osfile::Open(options.csvFile, "rb", error),
                                              &std::fclose);
    if (!csv) {
        err << "studentdat: cannot read " << options.csvFile << ": " << error.text << '\n';
        return kFailure;
    }
    // A failed read ends the rows early like the end of the file would.
    FILE* const stream = csv.get();
    bool readFailed = false;
    RegisterImport import([stream, &readFailed] {
        std::rewind(stream);
        return [stream, &readFailed](char* buffer, std::size_t size) {
            const std::size_t got = std::fread(buffer, 1, size, stream);
            if (got < size && std::ferror(stream)) readFailed = true;
            return got;
        };
    });

    CStudent table(0);
    const bool built = import.Build(options.slots, table);
    if (readFailed) {
        err << "studentdat: cannot read " << options.csvFile << "; " << target
            << " was not written\n";
        return kFailure;
    }
    if (!built) {
        for (const ImportProblem& problem : import.Problems()) {
            err << options.csvFile << ':' << problem.line << ": " << problem.reason << '\n';
        }
        err << "studentdat: " << target << " was not written\n";
        return kFailure;
    }
    csv.reset();

    const SaveResult saved = table.Save(target);
    if (!saved) {
        err << "studentdat: cannot write " << target << ": " << saved.reason << '\n';
        return kFailure;
    }
    out << "studentdat: " << static_cast<long long>(import.Students()) << " students in "
        << table.count << " slots written to " << target << '\n';
    return kSuccess;
}
