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
#include "Cp949Cache.h"
#include "CsvRows.h"
#include "JsonRows.h"
#include "Messages.h"
#include "Output.h"
#include "Printable.h"
#include "ProgressLine.h"
#include "RegisterFile.h"
#include "SafeSave.h"
#include "SameFile.h"

namespace {

// The progress line hears of the rows this often, so that reading its clock
// costs nothing beside writing the rows.
constexpr std::int32_t kSlotsPerProgress = 4096;

void WriteRows(const CStudent& table, ExportFormat format, Output& to, Output& err,
               const Messages& say, ProgressLine& progress) {
    const std::string phase = say(Text::ProgressExporting);
    Cp949Cache codec;
    std::string row;
    bool first = true;
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        if (slot % kSlotsPerProgress == 0) {
            progress.Show(phase, static_cast<std::uint64_t>(slot),
                          static_cast<std::uint64_t>(table.count));
        }
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        row.clear();
        const bool valid = format == ExportFormat::Csv
                               ? AppendCsvRow(slot, record, codec, row)
                               : AppendJsonRow(slot, record, first, codec, row);
        if (!valid) err << "studentdat: " << say(Text::ExportedReplacement, {slot}) << '\n';
        to << row;
        first = false;
    }
}

int Export(const CStudent& table, const ExportOptions& options, Output& to, Output& err,
           const Messages& say, ProgressLine& progress) {
    if (options.format == ExportFormat::Csv) {
        // Spreadsheet programs take CSV without the mark for the system's code page.
        if (options.byteOrderMark) to << "\xEF\xBB\xBF";
        to << kCsvHeaderRow;
        WriteRows(table, options.format, to, err, say, progress);
    } else {
        to << kJsonOpening;
        WriteRows(table, options.format, to, err, say, progress);
        to << kJsonClosing;
    }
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
