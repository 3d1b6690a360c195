// studentdat: the student register's data file from the command line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <new>
#include <sstream>

#include "Commands.h"
#include "ImportRow.h"
#include "Output.h"
#include "StandardStreams.h"

namespace {

const char kFileHelp[] = "the register file (default: Student.dat in the current directory)";

}  // namespace

int main(int argc, char** argv) {
    Output out(StandardStream::Output);
    Output err(StandardStream::Error);

    CLI::App app("Shows, checks, exports and imports the student register file Student.dat.",
                 "studentdat");
    app.set_version_flag("--version", STUDENTDAT_VERSION);
    app.require_subcommand(1);

    ShowOptions show;
    CLI::App* showCommand = app.add_subcommand("show", "List the students, one line each");
    showCommand->add_option("FILE", show.file, kFileHelp);

    ExportOptions exported;
    CLI::App* exportCommand =
        app.add_subcommand("export", "Write the students as CSV (the default) or JSON");
    exportCommand->add_option("FILE", exported.file, kFileHelp);
    std::string format = "csv";
    exportCommand->add_option("--format", format, "csv (the default) or json")
        ->check(CLI::IsMember({"csv", "json"}));
    exportCommand->add_option("-o,--output", exported.outFile,
                              "the file to write (default: standard output)");
    bool noByteOrderMark = false;
    exportCommand->add_flag("--no-bom", noByteOrderMark,
                            "leave out the UTF-8 byte-order mark at the start of a CSV file");

    ImportOptions imported;
    CLI::App* importCommand = app.add_subcommand(
        "import",
        "Make a register from a CSV file with the columns number, name, age and an "
        "optional slot, named in its header row");
    importCommand->add_option("CSV", imported.csvFile, "the CSV file to read")->required();
    importCommand->add_option("-o,--output", imported.outFile,
                              "the register to write (default: Student.dat)");
    importCommand
        ->add_option("--slots", imported.slots,
                     "the number of slots (default: 100, or as many as the rows need)")
        ->check(CLI::Range(0LL, static_cast<long long>(kMostSlots)));
    importCommand->add_flag("--replace", imported.replace, "replace the file if it exists");

    CheckOptions check;
    CLI::App* checkCommand =
        app.add_subcommand("check",
                           "Report what is odd in a register; exit status 0: nothing, 1: findings, "
                           "2: the file cannot be read");
    checkCommand->add_option("FILE", check.file, kFileHelp);

    std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    arguments.erase(arguments.begin());
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        std::ostringstream help;
        std::ostringstream problem;
        const int status = app.exit(error, help, problem);
        out << help.str();
        err << problem.str();
        return status == 0 ? kSuccess : kUsage;
    }
    exported.byteOrderMark = !noByteOrderMark;
    exported.format = format == "json" ? ExportFormat::Json : ExportFormat::Csv;

    try {
        if (*showCommand) return RunShow(show, out, err);
        if (*exportCommand) return RunExport(exported, out, err);
        if (*importCommand) return RunImport(imported, out, err);
        return RunCheck(check, out, err);
    } catch (const std::bad_alloc&) {
        err << "studentdat: not enough memory\n";
    }
    return kFailure;
}
