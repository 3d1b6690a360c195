/*
 * Turns the problems found in a CSV file's syntax, header and rows into message text. The overload
 * is chosen by the problem's type, and the one for a list calls the one for a single row problem
 * and joins the results. Text taken from the file goes through Printable first, except slot
 * numbers, which are inserted as they are.
 */
#include "ProblemText.h"

#include "Messages.h"
#include "Printable.h"

namespace {

// The separator goes in front of a reason only when something is already there, so three reasons
// get two separators and a single one gets none.
void Append(std::string& reasons, const std::string& reason, const Messages& say) {
    if (!reasons.empty()) reasons += say(Text::ReasonSeparator);
    reasons += reason;
}

Text ColumnText(HeaderColumn column) {
    switch (column) {
        case HeaderColumn::Number:
            return Text::NumberColumn;
        case HeaderColumn::Name:
            return Text::NameColumn;
        // Age leaves the switch for the return below it, so the function returns a text on every
        // path.
        case HeaderColumn::Age:
            break;
    }
    return Text::AgeColumn;
}

}  // namespace

std::string ProblemText(CsvReader::Problem problem, const Messages& say) {
    switch (problem) {
        case CsvReader::Problem::RowTooLong:
            return say(Text::RowTooLong, {CsvReader::kMaxRowBytes});
        case CsvReader::Problem::QuoteNeverClosed:
            return say(Text::QuoteNeverClosed);
        case CsvReader::Problem::TextAfterQuote:
            return say(Text::TextAfterQuote);
        case CsvReader::Problem::QuoteInsideField:
            return say(Text::QuoteInsideField);
        case CsvReader::Problem::None:
            break;
    }
    // None gives an empty string, as it does for a header problem, so a caller can't tell it from
    // a message by type, only by its being empty.
    return {};
}

std::string ProblemText(const HeaderProblem& problem, const Messages& say) {
    switch (problem.kind) {
        case HeaderProblem::Kind::UnknownColumn:
            return say(Text::UnknownColumn, {Printable(problem.text)});
        case HeaderProblem::Kind::ColumnTwice:
            return say(Text::ColumnTwice, {Printable(problem.text)});
        case HeaderProblem::Kind::MissingColumns: {
            std::string missing;
            // The missing columns are named in the order the problem lists them, joined with the
            // same separator as row reasons, and then inserted into the message as one argument.
            for (HeaderColumn column : problem.missing)
                Append(missing, say(ColumnText(column)), say);
            return say(Text::MissingColumns, {missing});
        }
        case HeaderProblem::Kind::None:
            break;
    }
    return {};
}

std::string ProblemText(const std::vector<RowProblem>& problems, const Messages& say) {
    std::string reasons;
    // An empty list gives an empty string.
    for (const RowProblem& problem : problems) Append(reasons, ProblemText(problem, say), say);
    return reasons;
}

std::string ProblemText(const RowProblem& problem, const Messages& say) {
    using Kind = RowProblem::Kind;
    switch (problem.kind) {
        case Kind::FieldCount:
            return say(Text::FieldCount, {problem.value, problem.limit});
        case Kind::ValueWithoutHeader:
            return say(Text::ValueWithoutHeader, {problem.value, Printable(problem.text)});
        case Kind::SlotNotNumber:
            return say(Text::SlotNotNumber, {Printable(problem.text)});
        // A slot that got this far is a minus sign and digits.
        case Kind::SlotNegative:
            return say(Text::SlotNegative, {problem.text});
        case Kind::SlotOutsideTable:
            return say(Text::SlotOutsideTable, {problem.text, problem.limit});
        case Kind::SlotTooLarge:
            return say(Text::SlotTooLarge, {problem.text, problem.limit});
        case Kind::BadNumber:
            return say(Text::BadNumber, {Printable(problem.text)});
        case Kind::EmptyName:
            return say(Text::EmptyName);
        case Kind::NameNotCp949:
            return say(Text::NameNotCp949, {Printable(problem.text)});
        case Kind::NameTooLong:
            return say(Text::NameTooLong, {problem.value});
        case Kind::BadAge:
            return say(Text::BadAge, {Printable(problem.text)});
    }
    return {};
}
