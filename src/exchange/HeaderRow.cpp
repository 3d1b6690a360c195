/*
 * Turns a header row into column positions. ReadHeader trims and lowercases each field, and
 * ColumnNamed hands back a pointer to the matching index in the caller's ImportColumns, which
 * ReadHeader then fills. An unknown or repeated name ends the reading at once and leaves the
 * columns half filled, so they are of use only when no problem comes back.
 */
#include "HeaderRow.h"

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // Both searches give npos for a field of spaces alone, so that case is settled before the
    // subtraction; "  Age " has first 2 and last 4, giving 3 characters.
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Lowered(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The column a header names: the English words, and the Korean ones of the
// window (학번, 이름, 나이) and of a school's own sheets (성명, 존함, 연세).
int* ColumnNamed(const std::string& name, ImportColumns& columns) {
    static const struct {
        const char* name;
        int ImportColumns::*column;
    } kNames[] = {
        {"slot", &ImportColumns::slot},   {"number", &ImportColumns::number},
        {"학번", &ImportColumns::number}, {"name", &ImportColumns::name},
        {"성명", &ImportColumns::name},   {"이름", &ImportColumns::name},
        {"존함", &ImportColumns::name},   {"age", &ImportColumns::age},
        {"나이", &ImportColumns::age},    {"연세", &ImportColumns::age},
    };
    for (const auto& known : kNames) {
        if (name == known.name) return &(columns.*known.column);
    }
    return nullptr;
}

}  // namespace

HeaderProblem ReadHeader(const std::vector<std::string>& header, ImportColumns& columns) {
    columns = ImportColumns{};
    columns.count = header.size();
    HeaderProblem problem;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string name = Lowered(Trimmed(header[i]));
        if (name.empty()) {
            columns.blank.push_back(i);
            continue;
        }
        // Blank fields never get here, so number,name,age,, ends with count 5, needed 3 and blank
        // {3, 4}.
        columns.needed = i + 1;
        int* column = ColumnNamed(name, columns);
        if (!column) return {HeaderProblem::Kind::UnknownColumn, header[i], {}};
        // Synonyms share one index, so a row with both name and 이름 stops here.
        if (*column >= 0) return {HeaderProblem::Kind::ColumnTwice, Trimmed(header[i]), {}};
        *column = static_cast<int>(i);
    }
    if (columns.number < 0) problem.missing.push_back(HeaderColumn::Number);
    if (columns.name < 0) problem.missing.push_back(HeaderColumn::Name);
    if (columns.age < 0) problem.missing.push_back(HeaderColumn::Age);
    if (!problem.missing.empty()) problem.kind = HeaderProblem::Kind::MissingColumns;
    return problem;
}
