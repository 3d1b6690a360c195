/*
 * Shows modal message and question boxes, except when nobody is there to answer: an unattended run
 * reports a message as text and takes a question as No, and a terminated program opens no box.
 */
#include <QApplication>
#include <QMessageBox>

#include "Application.h"
#include "Dialogs.h"
#include "NativeControl_qt.h"
#include "Report.h"

void ShowMessage(const AnsiString& text) {
    if (Application->Unattended()) {
        ReportUnattended(text);
        return;
    }
    if (Application->Terminated()) return;
    QMessageBox box(QMessageBox::NoIcon, ToQString(Application->Title()), ToQString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool AskYesNo(const AnsiString& text) {
    if (Application->Terminated() || Application->Unattended()) return false;
    QMessageBox box(QMessageBox::Question, ToQString(Application->Title()), ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Enter, Escape and a box closed by Terminate all come out as false.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
