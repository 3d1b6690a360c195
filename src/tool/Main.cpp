// studentdat: the student register's data file from the command line.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>
#include <sstream>
#include <string_view>

#include "Commands.h"
#include "HelpFormatter.h"
#include "Messages.h"
#include "Output.h"
#include "ProgressLine.h"
#include "RegisterSize.h"
#include "StandardStreams.h"

namespace {

// A command with the same help flag and formatter as the program.
CLI::App* AddCommand(CLI::App& app, const char* name, Text help, const Messages& say) {
    CLI::App* command = app.add_subcommand(name, say(help));
    command->set_help_flag("-h,--help", say(Text::HelpFlagHelp));
    command->group(say(Text::CommandsHeading));
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    // Made before the outputs, so that it is still there when they hand on
    // their last text. It shows only where a person watches standard error.
    ProgressLine progress(IsTerminal(StandardStream::Error), &std::chrono::steady_clock::now,
                          [](std::string_view text) {
                              WriteStandard(StandardStream::Error, text.data(), text.size());
                          });
    Output out(StandardStream::Output);
    Output err(StandardStream::Error);
    // A message bound for the terminal the line is on wipes it first; the
    // line comes back at its next redraw.
    err.SetBeforeSend([&progress] { progress.Clear(); });
    // The command's own text on a terminal (an export's rows) shows how far
    // it has come as it scrolls by: a line drawn between its pieces would
    // only cut into it, so the line goes for good as that text starts.
    if (IsTerminal(StandardStream::Output)) out.SetBeforeSend([&progress] { progress.End(); });
    const Messages say(UserLanguage());
    const std::string fileHelp = say(Text::FileHelp);

    CLI::App app(say(Text::ProgramHelp), "studentdat");
    app.formatter(MakeHelpFormatter(say));
    app.option_defaults()->group(say(Text::OptionsHeading));
    app.set_help_flag("-h,--help", say(Text::HelpFlagHelp));
    app.set_version_flag("--version", STUDENTDAT_VERSION, say(Text::VersionFlagHelp));
    app.require_subcommand(1);

    ShowOptions show;
    CLI::App* showCommand = AddCommand(app, "show", Text::ShowHelp, say);
    showCommand->add_option("FILE", show.file, fileHelp);

    ExportOptions exported;
    CLI::App* exportCommand = AddCommand(app, "export", Text::ExportHelp, say);
    exportCommand->add_option("FILE", exported.file, fileHelp);
    std::string format = "csv";
    exportCommand->add_option("--format", format, say(Text::FormatHelp))
        ->check(CLI::IsMember({"csv", "json"}).description(""));
    exportCommand->add_option("-o,--output", exported.outFile, say(Text::ExportOutputHelp));
    bool noByteOrderMark = false;
    exportCommand->add_flag("--no-bom", noByteOrderMark, say(Text::NoBomHelp));

    ImportOptions imported;
    CLI::App* importCommand = AddCommand(app, "import", Text::ImportHelp, say);
    importCommand->add_option("CSV", imported.csvFile, say(Text::CsvHelp))->required();
    importCommand->add_option("-o,--output", imported.outFile, say(Text::ImportOutputHelp));
    importCommand->add_option("--slots", imported.slots, say(Text::SlotsHelp, {kMostSlots}))
        ->check(CLI::Range(0LL, static_cast<long long>(kMostSlots)).description(""));
    importCommand->add_flag("--replace", imported.replace, say(Text::ReplaceHelp));
    std::string encoding;
    importCommand->add_option("--encoding", encoding, say(Text::EncodingHelp))
        ->check(CLI::IsMember({"utf-8", "cp949"}, CLI::ignore_case).description(""));

    CheckOptions check;
    CLI::App* checkCommand = AddCommand(app, "check", Text::CheckHelp, say);
    checkCommand->add_option("FILE", check.file, fileHelp);

    JournalListOptions listed;
    JournalApplyOptions applied;
    CLI::App* journalCommand = AddCommand(app, "journal", Text::JournalHelp, say);
    journalCommand->add_option("FILE", listed.file, say(Text::JournalFileHelp))->required();
    std::string listFormat = "text";
    CLI::Option* listFormatOption =
        journalCommand->add_option("--format", listFormat, say(Text::ListFormatHelp))
            ->check(CLI::IsMember({"text", "csv"}).description(""));
    bool listNoByteOrderMark = false;
    CLI::Option* listNoBomOption =
        journalCommand->add_flag("--no-bom", listNoByteOrderMark, say(Text::NoBomHelp));
    CLI::Option* applyOption =
        journalCommand->add_option("--apply", applied.registerFile, say(Text::ApplyHelp));
    CLI::Option* applyOutputOption =
        journalCommand->add_option("-o,--output", applied.outFile, say(Text::ApplyOutputHelp));
    CLI::Option* applyReplaceOption =
        journalCommand->add_flag("--replace", applied.replace, say(Text::ReplaceHelp));
    // A new register, or a listing: never both.
    applyOption->needs(applyOutputOption)->excludes(listFormatOption)->excludes(listNoBomOption);
    applyOutputOption->needs(applyOption);
    applyReplaceOption->needs(applyOption);

    std::vector<std::string> arguments = CommandLineArguments(argc, argv);
    arguments.erase(arguments.begin());
    std::reverse(arguments.begin(), arguments.end());
    try {
        app.parse(arguments);
    } catch (const CLI::ParseError& error) {
        std::ostringstream text;
        std::ostringstream problem;
        const int status = app.exit(error, text, problem);
        out << text.str();
        if (status == 0) return kSuccess;
        // CLI11 says what is wrong in English; the sentence around it is ours.
        err << "studentdat: " << say(Text::BadCommandLine, {error.what()}) << '\n'
            << say(Text::HelpHint) << '\n';
        return kUsage;
    }
    exported.byteOrderMark = !noByteOrderMark;
    exported.format = format == "json" ? ExportFormat::Json : ExportFormat::Csv;
    if (!encoding.empty()) {
        imported.encoding = encoding == "cp949" ? TextEncoding::Cp949 : TextEncoding::Utf8;
    }
    listed.format = listFormat == "csv" ? ListFormat::Csv : ListFormat::Text;
    listed.byteOrderMark = !listNoByteOrderMark;
    applied.journalFile = listed.file;

    try {
        if (*showCommand) return RunShow(show, out, err, say);
        if (*exportCommand) return RunExport(exported, out, err, say, progress);
        if (*importCommand) return RunImport(imported, out, err, say, progress);
        if (*journalCommand) {
            if (applyOption->count() > 0) return RunJournalApply(applied, out, err, say, progress);
            return RunJournalList(listed, out, err, say);
        }
        return RunCheck(check, out, err, say, progress);
    } catch (const std::bad_alloc&) {
        err << "studentdat: " << say(Text::NotEnoughMemory) << '\n';
    }
    return kFailure;
}
