#pragma once

#include <string>

// A name as a CSV field (RFC 4180): guarded against being run as a formula
// (FormulaGuard.h), and quoted when it holds a comma, a quote or a line
// break, or begins or ends with a blank that a reader might trim.
std::string CsvField(const std::string& name);
