// `export`: the used slots as CSV (RFC 4180) or JSON, written as they are
// read, so memory holds the register and one buffer whatever its size.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "Commands.h"
#include "Cp949Cache.h"
#include "NameText.h"
#include "OsFile.h"
#include "Output.h"
#include "RegisterFile.h"
#include "SameFile.h"

namespace {

// A name as a CSV field: quoted when it holds a comma, a quote or a line
// break, or begins or ends with a blank that a reader might trim.
std::string CsvField(const std::string& text) {
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string field = "\"";
    for (char c : text) {
        if (c == '"') field += '"';
        field += c;
    }
    return field += '"';
}

std::string JsonString(const std::string& text) {
    return nlohmann::json(text).dump();
}

void WriteRows(const CStudent& table, ExportFormat format, Output& to, Output& err) {
    Cp949Cache codec;
    bool first = true;
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        const NameText name = DecodeName(record, codec);
        if (!name.valid) {
            err << "studentdat: slot " << slot
                << ": the name is not valid code page 949; bad bytes are exported as U+FFFD\n";
        }
        if (format == ExportFormat::Csv) {
            to << slot << ',' << record.no << ',' << CsvField(name.utf8) << ',' << record.age
               << "\r\n";
        } else {
            to << (first ? "\n" : ",\n") << "{\"slot\":" << slot << ",\"number\":" << record.no
               << ",\"name\":" << JsonString(name.utf8) << ",\"age\":" << record.age << '}';
        }
        first = false;
    }
}

int Export(const CStudent& table, const ExportOptions& options, Output& to, Output& err) {
    if (options.format == ExportFormat::Csv) {
        // Spreadsheet programs take CSV without the mark for the system's code page.
        if (options.byteOrderMark) to << "\xEF\xBB\xBF";
        to << "slot,number,name,age\r\n";
        WriteRows(table, options.format, to, err);
    } else {
        to << '[';
        WriteRows(table, options.format, to, err);
        to << "\n]\n";
    }
    return to.Flush() ? kSuccess : kFailure;
}

}  // namespace

int RunExport(const ExportOptions& options, Output& out, Output& err) {
    CStudent table(0);
    if (!LoadRegister(options.file, table, err)) return kFailure;
    if (options.outFile.empty()) {
        if (Export(table, options, out, err) == kSuccess) return kSuccess;
        err << "studentdat: the export could not be written to standard output\n";
        return kFailure;
    }

    // Opening the output empties it, and with it the register if they are one file.
    if (SameFile(options.file, options.outFile)) {
        err << "studentdat: " << options.outFile << " is the register itself; export elsewhere\n";
        return kFailure;
    }
    osfile::Error error;
    std::unique_ptr<FILE, int (*)(FILE*)> file(osfile::Open(options.outFile, "wb", error),
                                               &std::fclose);
    if (!file) {
        err << "studentdat: cannot create " << options.outFile << ": " << error.text << '\n';
        return kFailure;
    }
    int status = kSuccess;
    {
        Output to(file.get());
        status = Export(table, options, to, err);
    }
    if (std::fclose(file.release()) != 0) status = kFailure;
    if (status != kSuccess) err << "studentdat: " << options.outFile << " could not be written\n";
    return status;
}
