// The program's start on Linux: messages on the terminal, and the XDG
// documents folder.
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "ProgramStart.h"

namespace {

const char kRegisterName[] = "Student.dat";

bool HasRegister(const QString& folder) {
    return QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kRegisterName)));
}

}  // namespace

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
