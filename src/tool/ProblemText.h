#pragma once

#include <string>
#include <vector>

#include "CsvReader.h"
#include "HeaderRow.h"
#include "ImportRow.h"

class Messages;

// What the exchange formats find wrong with a CSV file, in the user's words.

std::string ProblemText(CsvReader::Problem problem, const Messages& say);
std::string ProblemText(const HeaderProblem& problem, const Messages& say);
// Every reason a row is refused, joined.
std::string ProblemText(const std::vector<RowProblem>& problems, const Messages& say);
std::string ProblemText(const RowProblem& problem, const Messages& say);
