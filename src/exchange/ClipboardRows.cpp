#include "ClipboardRows.h"

#include "FormulaGuard.h"

namespace {

// A cell of the plain text: quoted, as spreadsheets quote it, when it holds
// what would end the cell or the row.
std::string TextCell(const std::string& text) {
    if (text.find_first_of("\t\r\n\"") == std::string::npos) return text;
    std::string cell = "\"";
    for (char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    return cell + '"';
}

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// A name cell kept as text: Excel reads the number format of its style, and
// LibreOffice the format of its sdnum attribute ("@", text, in Korean).
constexpr char kTextCell[] = "<td style=\"mso-number-format:'\\@'\" sdnum=\"1042;0;@\">";

}  // namespace

ClipboardRows::ClipboardRows(bool header) {
    if (header) AddRow("학번", "성명", "나이");
}

bool ClipboardRows::Add(const StudentRecord& record) {
    bool valid = true;
    const std::string name = codec_.Decode(record.name, sizeof(record.name), valid);
    AddRow(std::to_string(record.no), name, std::to_string(record.age));
    ++count_;
    return valid;
}

void ClipboardRows::AddRow(const std::string& number, const std::string& name,
                           const std::string& age) {
    text_ += number + '\t' + TextCell(GuardFormula(name)) + '\t' + age + "\r\n";
    htmlRows_ += "<tr><td>" + HtmlEscaped(number) + "</td>" + kTextCell + HtmlEscaped(name) +
                 "</td><td>" + HtmlEscaped(age) + "</td></tr>\n";
}

std::string ClipboardRows::Html() const {
    return "<html><head><meta charset=\"utf-8\"></head><body><table>\n" + htmlRows_ +
           "</table></body></html>\n";
}
