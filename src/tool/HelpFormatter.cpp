/*
 * Fits CLI11's help to the user's language. The constructor replaces CLI11's fixed labels with
 * words from `say`, and make_option places the descriptions by display width instead of byte
 * count.
 */
#include "HelpFormatter.h"

#include "NameText.h"

HelpFormatter::HelpFormatter(const Messages& say) {
    label("Usage", say(Text::UsageLabel));
    label("OPTIONS", say(Text::OptionsLabel));
    label("SUBCOMMAND", say(Text::CommandLabel));
    label("SUBCOMMANDS", say(Text::CommandLabel));
    label("Positionals", say(Text::PositionalsLabel));
    label("Subcommands", say(Text::CommandsHeading));
    label("REQUIRED", say(Text::RequiredLabel));
    label("TEXT", say(Text::TextLabel));
    label("INT", say(Text::NumberLabel));
    label("Needs", say(Text::NeedsLabel));
    label("Excludes", say(Text::ExcludesLabel));
    column_width(26);
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
    const std::string name = "  " + make_option_name(option, positional) + make_option_opts(option);
    const std::size_t width = DisplayWidth(name);
    std::string line = name;
    // With the column at 26, a name 10 wide gets 16 spaces after it; one 26 wide or more has its
    // description on the next line, after 26 spaces.
    if (width < get_column_width()) {
        line.append(get_column_width() - width, ' ');
    } else {
        line += '\n' + std::string(get_column_width(), ' ');
    }
    return line + make_option_desc(option) + '\n';
}

std::shared_ptr<CLI::Formatter> MakeHelpFormatter(const Messages& say) {
    return std::make_shared<HelpFormatter>(say);
}
