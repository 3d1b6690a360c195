// Any bytes as a journal the user names, listed by `studentdat journal` as
// text or as CSV, in English or Korean: on their own, and after a true header
// (so that entries are read). The listing holds exactly a line per slot image
// and per save of every whole entry the records' own reader takes, in valid
// UTF-8; as CSV, the rows read back through the import's CSV reader give
// each used image's slot, number, name and age; messages are whole lines of
// valid text; and the status is 0 exactly when nothing but a torn last entry
// kept an entry from being read.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Cp949Cache.h"
#include "CsvReader.h"
#include "FormulaGuard.h"
#include "JournalReader.h"
#include "Messages.h"
#include "NameText.h"
#include "Output.h"
#include "Require.h"
#include "TempDir.h"
#include "Utf8.h"

namespace {

// What the listing must show, as the records' reader reads the journal.
struct Expected {
    std::vector<std::int64_t> entryOfLine;  // text: the entry of each line
    std::vector<journal::SlotImage> rows;   // CSV: the used images
    bool whole = true;                      // nothing but a torn tail was left out
};

Expected Read(const std::string& file) {
    Expected expected;
    JournalReader reader;
    const JournalReader::Opened opened = reader.Open(file);
    if (opened != JournalReader::Opened::Journal) {
        expected.whole = opened == JournalReader::Opened::Unwritten;
        return expected;
    }
    journal::Entry entry;
    JournalReader::Next next;
    while ((next = reader.Read(entry)) == JournalReader::Next::Entry) {
        if (entry.kind == journal::EntryKind::Saved) {
            expected.entryOfLine.push_back(reader.EntriesRead());
        } else if (entry.kind == journal::EntryKind::Changes) {
            for (const journal::SlotImage& image : entry.changes) {
                expected.entryOfLine.push_back(reader.EntriesRead());
                if (image.record.used != 0) expected.rows.push_back(image);
            }
        }
    }
    expected.whole = next == JournalReader::Next::End || next == JournalReader::Next::Torn;
    return expected;
}

std::string Contents(FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[4096];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(text.substr(at, end - at));
    }
    Require(at == text.size(), "every line ends");
    return lines;
}

void CheckText(const std::string& out, const Expected& expected, bool english) {
    const std::vector<std::string> lines = Lines(out);
    Require(lines.size() == expected.entryOfLine.size(), "a line per image and per save");
    for (std::size_t i = 0; i < lines.size() && english; ++i) {
        const std::string start = "entry " + std::to_string(expected.entryOfLine[i]) + ": ";
        Require(lines[i].rfind(start, 0) == 0, "each line names its entry");
    }
}

void CheckCsv(const std::string& out, const Expected& expected) {
    CsvReader reader([&out, at = std::size_t(0)](char* buffer, std::size_t room) mutable {
        const std::size_t n = std::min(room, out.size() - at);
        out.copy(buffer, n, at);
        at += n;
        return n;
    });
    std::vector<std::string> fields;
    Require(reader.Next(fields) == CsvReader::Result::Row &&
                fields == std::vector<std::string>{"slot", "number", "name", "age"},
            "the header import reads");
    Cp949Cache codec;
    for (const journal::SlotImage& image : expected.rows) {
        Require(reader.Next(fields) == CsvReader::Result::Row && fields.size() == 4,
                "a row of four fields per used image");
        const StudentRecord& record = image.record;
        Require(fields[0] == std::to_string(image.slot) && fields[1] == std::to_string(record.no) &&
                    fields[3] == std::to_string(record.age),
                "the image's slot, number and age");
        Require(std::string(UnguardFormula(fields[2])) == DecodeName(record, codec).utf8,
                "the image's name, as import takes it");
    }
    Require(reader.Next(fields) == CsvReader::Result::End, "no other row");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    TempDir dir;
    const bool withHeader = (data[0] & 1) != 0;
    const bool csv = (data[1] & 1) != 0;
    const bool english = (data[1] & 2) == 0;
    std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    if (withHeader) {
        journal::Header header;
        header.slotCount = 8;
        bytes = journal::EncodeHeader(header) + bytes;
    }
    const std::string file = dir.File("Student.dat.journal-20240102-030405");
    WriteBytes(file, bytes);
    const Expected expected = Read(file);

    JournalListOptions options;
    options.file = file;
    options.format = csv ? ListFormat::Csv : ListFormat::Text;
    const Messages say(english ? Language::English : Language::Korean);
    FILE* outFile = std::tmpfile();
    FILE* errFile = std::tmpfile();
    Require(outFile && errFile, "room for the output");
    int status;
    {
        Output out(outFile);
        Output err(errFile);
        status = RunJournalList(options, out, err, say);
    }
    const std::string out = Contents(outFile);
    const std::string err = Contents(errFile);

    Require(status == (expected.whole ? kSuccess : kFailure), "the status says what was left out");
    Require(IsUtf8(out) && IsUtf8(err), "valid text");
    for (const std::string& line : Lines(err)) {
        Require(line.rfind("studentdat: ", 0) == 0, "each message a line of its own");
    }
    if (csv) {
        if (out.empty()) {
            Require(!expected.whole, "a header unless nothing can be read");
        } else {
            CheckCsv(out, expected);
        }
    } else {
        CheckText(out, expected, english);
    }
    return 0;
}
