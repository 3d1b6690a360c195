#pragma once

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

#include "Messages.h"

// CLI11's help in the user's language. CLI11 lines its columns up by bytes,
// which puts Korean words (three bytes, two columns wide) out of line; this
// one lines them up by the columns the text takes on a terminal.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(const Messages& say);

    std::string make_option(const CLI::Option* option, bool positional) const override;
};

std::shared_ptr<CLI::Formatter> MakeHelpFormatter(const Messages& say);
