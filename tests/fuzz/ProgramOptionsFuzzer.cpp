// Any command line (arguments separated by NUL bytes) through the window
// program's option reader: never a crash, and the answer follows the rules.
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramOptions.h"
#include "Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    // The last argument has no NUL after it, so it is added here. Input "a", NUL gives two
    // arguments, "a" and an empty one, while empty input gives none.
    if (size > 0) arguments.push_back(current);

    const ProgramOptions options = ParseProgramOptions(arguments);
    using Action = ProgramOptions::Action;
    // Points into `arguments`, which must not grow or change from here on; null means that neither
    // was given.
    const std::string* answered = nullptr;  // the first --help or --version
    bool onlyDocuments = true;
    for (const std::string& argument : arguments) {
        if (!answered && (argument == "--help" || argument == "-h" || argument == "--version")) {
            answered = &argument;
        }
        // Stays true for an empty list, so a start without arguments is expected to open the
        // window with `documents` false.
        if (argument != "--documents") onlyDocuments = false;
    }
    // Tested before the refusal, since a request for help or the version wins over unknown words
    // on either side of it: "bogus --version -h" must show the version.
    if (answered) {
        Require(
            options.action == (*answered == "--version" ? Action::ShowVersion : Action::ShowHelp),
            "the first --help or --version is answered");
    } else if (onlyDocuments) {
        Require(options.action == Action::OpenWindow, "--documents alone opens the window");
        Require(options.documents == !arguments.empty(), "--documents is kept");
    } else {
        Require(options.action == Action::Refuse, "anything else is refused");
        Require(!options.problem.empty(), "a refusal says why");
        Require(ProgramUsageText("StudentRegister", options.problem).find("Usage: ") !=
                    std::string::npos,
                "a refusal shows the usage");
    }
    return 0;
}
