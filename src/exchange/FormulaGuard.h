#pragma once

#include <string>
#include <string_view>

// Spreadsheets run a CSV cell that begins with =, +, -, @, a tab or a
// carriage return as a formula. Export puts an apostrophe before such a name,
// the mark spreadsheets read as "this is text", and import takes exactly that
// apostrophe off again. A name that already begins with apostrophes before
// such a character gets one more, so every name comes back byte for byte.

// The name as a CSV cell.
std::string GuardFormula(std::string_view name);
// The name a CSV cell holds.
std::string_view UnguardFormula(std::string_view cell);
