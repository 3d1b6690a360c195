// The program's start on Linux: the command line as the system keeps it,
// messages on the terminal, and the XDG documents folder.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "ArgumentBlock.h"
#include "ProgramStart.h"

namespace {

const char kRegisterName[] = "Student.dat";

bool HasRegister(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kRegisterName)));
}

// The process's command line: the same words main was given, read where
// Windows reads its own, from the system, in /proc/self/cmdline (each word
// ended by a NUL). A sandbox may have no /proc; main's own words, handed down
// in `commandLine`, stand in then, so that --help is still --help there.
std::vector<std::string> CommandLine(const char* commandLine) {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> words;
    std::string word;
    while (std::getline(in, word, '\0')) words.push_back(word);
    if (!words.empty()) return words;
    return ReadArgumentBlock(commandLine);
}

}  // namespace

std::vector<std::string> ProgramArguments(const char* commandLine) {
    std::vector<std::string> words = CommandLine(commandLine);
    if (!words.empty()) words.erase(words.begin());
    return words;
}

std::string ProgramName(const char* commandLine) {
    const std::vector<std::string> words = CommandLine(commandLine);
    if (words.empty() || words.front().empty()) return "StudentRegister";
    return words.front().substr(words.front().find_last_of('/') + 1);
}

void ShowStartText(const std::string& text, bool isError) {
    std::fputs(text.c_str(), isError ? stderr : stdout);
    std::fflush(isError ? stderr : stdout);
}

bool EnterDocumentsFolder(std::string& reason) {
    // The folder as the desktop names it (XDG_DOCUMENTS_DIR in
    // user-dirs.dirs, else ~/Documents). No QCoreApplication is needed for it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString home = QDir::homePath();
    // The menu entry of the earlier version started the program in the home
    // folder: a register kept there goes on being used until one is in Documents.
    QString folder = documents;
    if (documents.isEmpty() || (!HasRegister(documents) && HasRegister(home))) folder = home;
    if (folder.isEmpty()) {
        reason = "the system names no Documents folder";
        return false;
    }
    if (!QDir().mkpath(folder)) {
        reason = "cannot create " + folder.toStdString();
        return false;
    }
    if (!QDir::setCurrent(folder)) {
        reason = "cannot enter " + folder.toStdString();
        return false;
    }
    return true;
}
