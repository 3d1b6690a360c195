// The clipboard on Qt: one QMimeData with the text and, when given, the HTML.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "Clipboard.h"

bool PutOnClipboard(const std::string& text, const std::string& html) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    if (!html.empty()) data->setHtml(QString::fromStdString(html));
    clipboard->setMimeData(data);  // the clipboard owns it now
    return true;
}

std::optional<std::string> ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdString();
}
