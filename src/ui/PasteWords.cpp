/*
 * Turns the problems found in pasted or imported rows into the Korean message that refuses them.
 * Refusal writes one line for each problem it is given, and Words picks the wording by the
 * problem's kind, handing row, syntax, header and encoding problems to a helper of their own.
 * NumberHeld and Words share a marker, kInRegister, that tells a number already in the register
 * from one repeated among the rows. The remaining functions word refusals that concern the whole
 * batch and no single line.
 */
#include "PasteWords.h"

#include <string>

namespace {

// A cell's text as the message shows it: cut after a few characters (a
// spreadsheet cell can be long), never inside a character.
std::string Shown(const std::string& text) {
    // Counted in bytes of UTF-8, so a text of Hangul syllables, three bytes each, is cut after 20
    // of them.
    constexpr std::size_t kMostBytes = 60;
    if (text.size() <= kMostBytes) return text;
    // text[end] is the first byte to be dropped, and it exists because the text is longer than the
    // limit. If it continues a character, the cut moves back to that character's start: with one
    // ASCII letter before Hangul, byte 60 belongs to the syllable starting at 58, so 58 bytes are
    // kept.
    std::size_t end = kMostBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "…";
}

std::string RowWords(const RowProblem& problem) {
    using Kind = RowProblem::Kind;
    const std::string text = Shown(problem.text);
    switch (problem.kind) {
        case Kind::FieldCount:
            // `value` is the row's own number of fields, `limit` the number in the header.
            return "행의 필드가 " + std::to_string(problem.value) + "개인데 머리글은 " +
                   std::to_string(problem.limit) + "개입니다";
        case Kind::ValueWithoutHeader:
            return std::to_string(problem.value) + "번째 필드에 \"" + text +
                   "\"이(가) 있는데, 그 열에는 머리글이 없습니다";
        case Kind::SlotNotNumber:
        case Kind::SlotNegative:
        case Kind::SlotOutsideTable:
        case Kind::SlotTooLarge:
            // The break leads to the slot wording after the switch, so these four kinds would
            // still get a sentence.
            break;  // pasted rows leave the slot column aside
        case Kind::BadNumber:
            return "\"" + text + "\"은(는) 학번이 아닙니다 (0이 아닌 정수여야 합니다)";
        case Kind::EmptyName:
            return "이름이 비어 있습니다";
        case Kind::NameNotCp949:
            return "이름 \"" + text + "\"에 코드 페이지 949로 나타낼 수 없는 문자가 있습니다";
        case Kind::NameTooLong:
            return "이름이 코드 페이지 949로 " + std::to_string(problem.value) +
                   "바이트로, 99바이트보다 깁니다";
        case Kind::BadAge:
            return "\"" + text + "\"은(는) 나이가 아닙니다 (0이 아닌 정수여야 합니다)";
    }
    return "칸 \"" + text + "\"은(는) 칸 번호가 아닙니다";
}

std::string SyntaxWords(CsvReader::Problem problem) {
    switch (problem) {
        case CsvReader::Problem::RowTooLong:
            return "행이 " + std::to_string(CsvReader::kMaxRowBytes) + "바이트보다 깁니다";
        case CsvReader::Problem::QuoteNeverClosed:
            return "따옴표로 시작한 필드가 닫히지 않았습니다";
        case CsvReader::Problem::TextAfterQuote:
            return "따옴표로 닫은 필드 뒤에 글자가 더 있습니다";
        case CsvReader::Problem::QuoteInsideField:
        case CsvReader::Problem::None:
            // Leaves the switch for the last return, which words QuoteInsideField. None shares it,
            // so callers should pass a real problem.
            break;
    }
    return "따옴표로 시작하지 않은 필드 안에 따옴표가 있습니다";
}

std::string HeaderWords(const HeaderProblem& problem) {
    switch (problem.kind) {
        case HeaderProblem::Kind::UnknownColumn:
            return "알 수 없는 열 \"" + Shown(problem.text) +
                   "\" (열은 학번, 성명 또는 이름, 나이와 선택 사항인 slot이며, number, name, "
                   "age도 됩니다. 쉼표나 세미콜론이나 탭으로 구분합니다)";
        case HeaderProblem::Kind::ColumnTwice:
            return "\"" + Shown(problem.text) + "\" 열이 두 번 있습니다";
        case HeaderProblem::Kind::MissingColumns:
        case HeaderProblem::Kind::None:
            break;
    }
    // Joined with a comma before each name but the first: a header without number and age gives
    // "학번, 나이".
    std::string missing;
    for (HeaderColumn column : problem.missing) {
        if (!missing.empty()) missing += ", ";
        missing += column == HeaderColumn::Number ? "학번"
                   : column == HeaderColumn::Name ? "이름"
                                                  : "나이";
    }
    return "머리글에 다음 열이 없습니다: " + missing;
}

std::string EncodingWords(const std::optional<TextEncoding>& expected) {
    // Without an expected encoding the text was matched against both, so the message names both;
    // otherwise it names the one expected.
    if (!expected) return "UTF-8 텍스트도 코드 페이지 949 텍스트도 아닙니다";
    return *expected == TextEncoding::Utf8 ? "UTF-8 텍스트가 아닙니다"
                                           : "코드 페이지 949 텍스트가 아닙니다";
}

// The number the row holds is already a student's: -1 as `firstLine`.
constexpr long long kInRegister = -1;

std::string Words(const PasteProblem& problem) {
    switch (problem.kind) {
        case PasteProblem::Kind::Row:
            return RowWords(problem.row);
        case PasteProblem::Kind::Syntax:
            return SyntaxWords(problem.syntax);
        case PasteProblem::Kind::NumberTwice:
            // Must come before the line wording, which would print the marker as line -1.
            if (problem.firstLine == kInRegister) {
                return "학번 " + std::to_string(problem.number) + "은(는) 이미 명부에 있습니다";
            }
            return "학번 " + std::to_string(problem.number) + "은(는) 이미 " +
                   std::to_string(problem.firstLine) + "번째 줄에 있습니다";
        case PasteProblem::Kind::Header:
            return HeaderWords(problem.header);
        case PasteProblem::Kind::Encoding:
            return EncodingWords(problem.expected);
    }
    return {};
}

}  // namespace

// `line` is where the pasted number stands. The marker in `firstLine` takes the place of an
// earlier line, since the other holder is a student in the register.
PasteProblem NumberHeld(long long line, std::int32_t number) {
    PasteProblem problem;
    problem.kind = PasteProblem::Kind::NumberTwice;
    problem.line = line;
    problem.number = number;
    problem.firstLine = kInRegister;
    return problem;
}

namespace {

// `count` is the total and `problems` may be just its beginning. With 5 problems out of 8, five
// lines are written and the tail says 3 more.
AnsiString Refusal(std::string text, const std::vector<PasteProblem>& problems, std::size_t count) {
    for (const PasteProblem& problem : problems) {
        text += "\n" + std::to_string(problem.line) + "번째 줄: " + Words(problem);
    }
    // The test also guards the subtraction, which is unsigned and would wrap if `count` were the
    // smaller.
    if (count > problems.size()) {
        text += "\n\n그 밖에도 " + std::to_string(count - problems.size()) + "건이 더 있소.";
    }
    return AnsiString(text);
}

}  // namespace

AnsiString PasteRefusal(const std::vector<PasteProblem>& problems, std::size_t count) {
    return Refusal("붙여넣지 않았소. 다음 줄이 잘못되었소.\n", problems, count);
}

AnsiString ImportRefusal(const std::string& fileName, const std::vector<PasteProblem>& problems,
                         std::size_t count) {
    return Refusal(fileName + " 파일을 가져오지 않았소. 다음 줄이 잘못되었소.\n", problems, count);
}

AnsiString NothingToAddWords(ChangeKind kind) {
    return kind == ChangeKind::Import ? "파일에 가져올 학생이 없소."
                                      : "클립보드에 붙여넣을 학생이 없소.";
}

AnsiString NoRoomWords(ChangeKind kind, std::size_t count, std::int64_t room) {
    // Any kind other than Import gets the paste wording.
    const bool import = kind == ChangeKind::Import;
    // The std::string makes the + signs join text; two bare literals can't be added.
    return std::string(import ? "빈 칸이 모자라 가져오지 않았소. 가져올"
                              : "빈 칸이 모자라 붙여넣지 않았소. 붙여넣을") +
           " 학생은 " + std::to_string(count) + "명인데 빈 칸은 " + std::to_string(room) +
           "칸뿐이오.";
}

AnsiString OutOfMemoryWords(ChangeKind kind) {
    return kind == ChangeKind::Import ? "메모리가 모자라 가져오지 않았소."
                                      : "메모리가 모자라 붙여넣지 않았소.";
}
