/*
 * Asks for a file to save or open in one modal dialog and returns its path with the kind of file
 * picked. Both public functions go through Ask, which builds one name filter per kind in the same
 * order, so a filter's position in the list is also the kind's index in the question. Cancelling
 * gives nullopt, as does a program that is unattended or ending.
 */
#include <QFileDialog>
#include <QStringList>

#include "Application.h"
#include "FileDialogs.h"
#include "NativeControl_qt.h"

namespace {

QString Filter(const FileKind& kind) {
    // The extension comes without its dot: "dat" gives "caption (*.dat)", an empty one "caption
    // (*)".
    const QString pattern = kind.extension.empty() ? QStringLiteral("*")
                                                   : "*." + QString::fromStdString(kind.extension);
    return ToQString(kind.caption) + " (" + pattern + ")";
}

// Qt's own dialog, or the desktop's where Qt has a bridge to it; either way
// the current folder is left alone.
std::optional<ChosenFile> Ask(TForm* owner, const FileQuestion& question,
                              QFileDialog::AcceptMode mode) {
    if (Application->Terminated() || Application->Unattended()) return std::nullopt;
    QFileDialog dialog(owner ? WidgetOf(owner) : nullptr, ToQString(question.title),
                       QString::fromStdString(question.folder));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileKind& kind : question.kinds) filters << Filter(kind);
    dialog.setNameFilters(filters);
    // A preselected kind out of range falls back to the first one.
    const std::size_t chosen = question.kind < question.kinds.size() ? question.kind : 0;
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters[static_cast<int>(chosen)]);
        dialog.setDefaultSuffix(QString::fromStdString(question.kinds[chosen].extension));
    }
    // A name typed without an extension takes the kind chosen at that moment.
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&](const QString& filter) {
        // A filter that is not in the list gives -1, which as size_t exceeds every index, so the
        // check below leaves the suffix alone.
        const auto index = static_cast<std::size_t>(filters.indexOf(filter));
        if (index < question.kinds.size()) {
            dialog.setDefaultSuffix(QString::fromStdString(question.kinds[index].extension));
        }
    });
    if (!question.suggestedName.empty()) {
        dialog.selectFile(QString::fromStdString(question.suggestedName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    ChosenFile file;
    file.name = dialog.selectedFiles().front().toStdString();
    const auto index = static_cast<std::size_t>(filters.indexOf(dialog.selectedNameFilter()));
    file.kind = index < question.kinds.size() ? index : chosen;
    return file;
}

}  // namespace

std::optional<ChosenFile> AskFileToSave(TForm* owner, const FileQuestion& question) {
    return Ask(owner, question, QFileDialog::AcceptSave);
}

std::optional<ChosenFile> AskFileToOpen(TForm* owner, const FileQuestion& question) {
    return Ask(owner, question, QFileDialog::AcceptOpen);
}
