// `export`: the used slots as CSV (RFC 4180) or JSON, written as they are
// read, so memory holds the register and one buffer whatever its size. A
// file is written with the safe save, so a failed export leaves no part of
// one and an older file whole.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Commands.h"
#include "Messages.h"
#include "Output.h"
#include "Printable.h"
#include "ProgressLine.h"
#include "RegisterExport.h"
#include "RegisterFile.h"
#include "SafeSave.h"
#include "SameFile.h"

namespace {

int Export(const CStudent& table, const ExportOptions& options, Output& to, Output& err,
           const Messages& say, ProgressLine& progress) {
    const std::string phase = say(Text::ProgressExporting);
    ExportShape shape;
    shape.format = options.format;
    shape.byteOrderMark = options.byteOrderMark;
    ExportListener listener;
    listener.progress = [&](std::uint64_t done, std::uint64_t total) {
        progress.Show(phase, done, total);
    };
    listener.replaced = [&](std::int32_t slot) {
        err << "studentdat: " << say(Text::ExportedReplacement, {slot}) << '\n';
    };
    WriteExport(
        table, shape, [&to](std::string_view text) { to << text; }, listener);
    return to.Flush() ? kSuccess : kFailure;
}

}  // namespace

int RunExport(const ExportOptions& options, Output& out, Output& err, const Messages& say,
              ProgressLine& progress) {
    CStudent table(0);
    const FileProgress reading = progress.Follow(say(Text::ProgressReadingRegister));
    if (!LoadRegister(options.file, table, err, say, reading)) return kFailure;
    SayIfJournalBeside(options.file, err, say);
    if (options.outFile.empty()) {
        if (Export(table, options, out, err, say, progress) == kSuccess) return kSuccess;
        err << "studentdat: " << say(Text::CannotWriteStandardOutput) << '\n';
        return kFailure;
    }

    // The safe save would put the export in the register's place.
    const std::string outName = Printable(options.outFile);
    if (SameFile(options.file, options.outFile)) {
        err << "studentdat: " << say(Text::ExportIsRegister, {outName}) << '\n';
        return kFailure;
    }
    const SaveResult saved = SaveFileSafely(options.outFile, [&](FILE* file, std::string& reason) {
        Output to(file);
        if (Export(table, options, to, err, say, progress) == kSuccess) return true;
        reason = std::strerror(errno);
        return false;
    });
    if (!saved) {
        err << "studentdat: " << say(Text::CannotWrite, {outName, Printable(saved.reason)}) << '\n';
        return kFailure;
    }
    return kSuccess;
}
