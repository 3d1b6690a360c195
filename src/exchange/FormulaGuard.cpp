#include "FormulaGuard.h"

namespace {

bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// Whether `text` is a formula's first character after any number of
// apostrophes (none included).
bool LooksLikeFormula(std::string_view text) {
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && StartsFormula(text[first]);
}

}  // namespace

std::string GuardFormula(std::string_view name) {
    if (!LooksLikeFormula(name)) return std::string(name);
    return "'" + std::string(name);
}

std::string_view UnguardFormula(std::string_view cell) {
    if (cell.size() < 2 || cell[0] != '\'' || !LooksLikeFormula(cell.substr(1))) return cell;
    return cell.substr(1);
}
