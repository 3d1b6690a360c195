// `show`: the used slots as a table whose columns line up in a terminal.
#include <algorithm>
#include <string>

#include "Commands.h"
#include "Cp949Cache.h"
#include "Messages.h"
#include "NameText.h"
#include "Output.h"
#include "RegisterFile.h"

namespace {

// Pads by display width, not by bytes: text 4 columns wide in a width of 6 gets two spaces. The
// comparison keeps the unsigned subtraction from wrapping, so text wider than `width` comes back
// whole.
std::string Padded(const std::string& text, std::size_t width, bool right) {
    const std::size_t have = DisplayWidth(text);
    const std::string pad(have < width ? width - have : 0, ' ');
    return right ? pad + text : text + pad;
}

}  // namespace

int RunShow(const ShowOptions& options, Output& out, Output& err, const Messages& say) {
    CStudent table(0);
    if (!LoadRegister(options.file, table, err, say)) return kFailure;
    SayIfJournalBeside(options.file, err, say);

    Cp949Cache codec;
    const std::string headings[4] = {say(Text::SlotHeading), say(Text::NumberHeading),
                                     say(Text::NameHeading), say(Text::AgeHeading)};
    // A first pass for the widths, so that no row is held in memory.
    std::size_t widths[4];
    // Starting from the headings keeps a heading wider than its values in line, and a register
    // with no used slot still prints the header row.
    for (int i = 0; i < 4; ++i) widths[i] = DisplayWidth(headings[i]);
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        // Digits and a minus sign take one byte and one column each, so size() is the width here:
        // slot 120 needs 3. Only headings and names need DisplayWidth.
        widths[0] = std::max(widths[0], std::to_string(slot).size());
        widths[1] = std::max(widths[1], std::to_string(record.no).size());
        widths[2] = std::max(widths[2], DisplayWidth(OneLine(DecodeName(record, codec).utf8)));
        widths[3] = std::max(widths[3], std::to_string(record.age).size());
    }

    out << Padded(headings[0], widths[0], true) << "  " << Padded(headings[1], widths[1], true)
        << "  " << Padded(headings[2], widths[2], false) << "  "
        << Padded(headings[3], widths[3], true) << '\n';
    for (std::int32_t slot = 0; slot < table.count; ++slot) {
        const StudentRecord& record = table.data[slot];
        if (record.used == 0) continue;
        // The name must go through the same OneLine and DecodeName as in the first pass, or the
        // measured width would not fit it.
        out << Padded(std::to_string(slot), widths[0], true) << "  "
            << Padded(std::to_string(record.no), widths[1], true) << "  "
            << Padded(OneLine(DecodeName(record, codec).utf8), widths[2], false) << "  "
            << Padded(std::to_string(record.age), widths[3], true) << '\n';
    }
    // No write above is checked; Flush's result alone decides the exit code.
    return out.Flush() ? kSuccess : kFailure;
}
