// Students to and from files chosen in the system's dialogs: every student
// exported as CSV or JSON, and a CSV file's students imported as a paste
// adds them, all of them or none.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <utility>

#include "Cp949Cache.h"
#include "CsvFileRows.h"
#include "DataFileName.h"
#include "Dialogs.h"
#include "FileDialogs.h"
#include "OsFile.h"
#include "Outcomes.h"
#include "PasteWords.h"
#include "RegisterExport.h"
#include "RegisterHold.h"
#include "RegisterPlace.h"
#include "SafeSave.h"
#include "SameFile.h"
#include "Unit1.h"

namespace {

// A file this large holds far more rows than a register has slots; it is
// refused rather than read into memory.
constexpr std::int64_t kLargestImport = std::int64_t{1} << 30;
constexpr std::int64_t kReadPiece = 1 << 20;
const char kChangedWhileRead[] = "읽는 동안 파일이 바뀌었소. 다 쓰인 다음에 다시 가져오시오.";

// The kinds of file an export writes, in the order the dialog offers them.
enum ExportKind : std::size_t { kCsvUtf8, kCsvCp949, kJson };

std::filesystem::path WholePathOf(const std::string& name) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(std::filesystem::u8path(name), error);
    return error ? std::filesystem::u8path(name) : path.lexically_normal();
}

// The folder the register is in, where the dialogs start.
std::string RegisterFolder() {
    return WholePathOf(kDataFile).parent_path().u8string();
}

std::string BaseName(const std::string& name) {
    return std::filesystem::u8path(name).filename().u8string();
}

bool IsExtension(const std::string& name, const char* extension) {
    std::string found = std::filesystem::u8path(name).extension().u8string();
    for (char& c : found) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return found == extension;
}

// The name's extension says the format; a name with neither takes the kind
// chosen in the dialog.
ExportShape ShapeOf(const ChosenFile& file) {
    ExportShape shape;
    if (IsExtension(file.name, ".json") ||
        (!IsExtension(file.name, ".csv") && file.kind == kJson)) {
        shape.format = ExportFormat::Json;
    } else if (file.kind == kCsvCp949) {
        shape.encoding = TextEncoding::Cp949;
    }
    return shape;
}

// Whether `name` is one of the files the register itself lives in: the
// register, or anything named after it (its journal, under its plain or a
// dated name; a copy kept beside it; its lock), at its own name or, when
// that is a link, beside the file the link leads to.
bool IsRegistersOwn(const std::string& name) {
    if (SameFile(name, kDataFile)) return true;
    const std::string chosen = WholePathOf(name).u8string();
    for (const std::string& place : {std::string(kDataFile), RegisterPlace(kDataFile)}) {
        const std::string own = WholePathOf(place).u8string();
        if (chosen == own || chosen == WholePathOf(RegisterHold::LockFileFor(place)).u8string()) {
            return true;
        }
        for (const char* kept : {".journal", ".unsaved-"}) {
            if (chosen.rfind(own + kept, 0) == 0) return true;
        }
    }
    return false;
}

// A file's bytes, read once; the file must stay the same file, of the same
// size and time, while it is read, or it was being written meanwhile.
struct FileBytes {
    bool read = false;
    std::string bytes;
    std::string reason;  // why not read, in the system's or the window's words
};

FileBytes ReadWholeFile(const std::string& name, WorkProgress& progress) {
    FileBytes file;
    osfile::Error error;
    std::unique_ptr<FILE, int (*)(FILE*)> stream(osfile::Open(name, "rb", error), &std::fclose);
    if (!stream) {
        file.reason = error.text;
        return file;
    }
    FileStamp before;
    if (!osfile::StampOfStream(stream.get(), before)) {
        file.reason = "파일의 크기를 알 수 없소.";
        return file;
    }
    if (before.size > kLargestImport) {
        file.reason = "파일이 너무 크오.";
        return file;
    }
    file.bytes.reserve(static_cast<std::size_t>(before.size));
    std::vector<char> piece(kReadPiece);
    for (std::int64_t left = before.size; left > 0;) {
        if (progress.StopAsked()) return file;
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(left, kReadPiece));
        if (osfile::Read(stream.get(), piece.data(), 1, wanted, error) != wanted) {
            // Cut short while it was read, or unreadable.
            file.reason = StampOf(name) != before ? kChangedWhileRead : error.text;
            return file;
        }
        file.bytes.append(piece.data(), wanted);
        left -= static_cast<std::int64_t>(wanted);
        progress.Reached(file.bytes.size(), static_cast<std::uint64_t>(before.size));
    }
    if (progress.StopAsked()) return file;
    FileStamp after;
    if (!osfile::StampOfStream(stream.get(), after) || after != before) {
        file.reason = kChangedWhileRead;
        return file;
    }
    file.read = true;
    return file;
}

}  // namespace

void TForm1::MenuExportClick(TObject*) {
    FileQuestion question;
    question.title = "내보내기";
    question.folder = RegisterFolder();
    question.kinds = {{"CSV 파일, UTF-8", "csv"},
                      {"CSV 파일, 한국어 Windows용 코드 페이지 949", "csv"},
                      {"JSON 파일", "json"}};
    question.kind = kCsvUtf8;
    question.suggestedName = "Student.csv";
    const std::optional<ChosenFile> chosen = AskFileToSave(this, question);
    if (!chosen) return;
    const std::string shown = BaseName(chosen->name);
    if (IsRegistersOwn(chosen->name)) {
        ShowMessage(AnsiString(shown) +
                    " 파일은 명부가 쓰는 파일이라 내보낼 수 없소. 다른 이름을 고르시오.");
        return;
    }

    const ExportShape shape = ShapeOf(*chosen);
    std::size_t replaced = 0;
    SaveResult saved;
    Application->RunLongWork(
        {AnsiString(shown) + " 파일로 내보내고 있소.", AnsiString(chosen->name), false},
        [&](WorkProgress& progress) {
            ExportListener listener;
            listener.progress = [&progress](std::uint64_t done, std::uint64_t total) {
                progress.Reached(done, total);
            };
            listener.replaced = [&replaced](std::int32_t) { ++replaced; };
            saved = SaveFileSafely(chosen->name, [&](FILE* stream, std::string& reason) {
                bool failed = false;
                WriteExport(
                    students, shape,
                    [&](std::string_view text) {
                        if (!failed &&
                            std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
                            failed = true;
                            reason = std::strerror(errno);
                        }
                    },
                    listener);
                return !failed;
            });
        });
    if (!saved) {
        ShowMessage(AnsiString(shown) + " 파일에 내보내지 못하였소.\n" + saved.reason);
        return;
    }
    if (replaced > 0) {
        ShowMessage("이름을 글자로 읽을 수 없는 학생 " + std::to_string(replaced) +
                    "명은 읽을 수 없는 부분을 대신하는 글자로 내보냈소.");
    }
    Announce(ExportedWords(static_cast<std::size_t>(students.Used())));
}

void TForm1::MenuImportClick(TObject*) {
    FileQuestion question;
    question.title = "가져오기";
    question.folder = RegisterFolder();
    question.kinds = {{"CSV 파일", "csv"}, {"모든 파일", ""}};
    const std::optional<ChosenFile> chosen = AskFileToOpen(this, question);
    if (!chosen) return;
    const std::string shown = BaseName(chosen->name);

    FileBytes file;
    PastedRows rows;
    bool done = false;
    try {
        done = Application->RunLongWork(
            {AnsiString(shown) + " 파일을 읽고 있소.", AnsiString(chosen->name), true},
            [&](WorkProgress& progress) {
                file = ReadWholeFile(chosen->name, progress);
                if (!file.read) return;
                Cp949Cache codec;
                rows = ReadCsvFileRows(file.bytes, codec, kProblemsShown);
                file.bytes = std::string();
            });
    } catch (const std::bad_alloc&) {
        ShowMessage(OutOfMemoryWords(ChangeKind::Import));
        return;
    }
    if (!done) return;  // the user closed the progress window: nothing is added
    if (!file.read) {
        ShowMessage(AnsiString(shown) + " 파일을 읽지 못하였소.\n" + file.reason);
        return;
    }
    AddStudents(
        [&rows] { return std::move(rows); }, ChangeKind::Import,
        {AnsiString(shown) + " 파일의 학생을 더하고 있소.", AnsiString(chosen->name), false},
        [&shown](const std::vector<PasteProblem>& problems, std::size_t count) {
            return ImportRefusal(shown, problems, count);
        });
}
