/*
 * Turns a name into one CSV field, guarding it first and then quoting the guarded text.
 */
#include "CsvField.h"

#include "FormulaGuard.h"

std::string CsvField(const std::string& name) {
    const std::string text = GuardFormula(name);
    const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                       (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote) return text;
    std::string field = "\"";
    for (char c : text) {
        // A quote is doubled: a"b becomes "a""b".
        if (c == '"') field += '"';
        field += c;
    }
    return field += '"';
}
