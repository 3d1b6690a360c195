#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "AccessibleRole_qt.h"
#include "Announcer_qt.h"
#include "Application.h"
#include "FormKeys_qt.h"
#include "KoreanFonts.h"
#include "NativeControl_qt.h"
#include "TBitBtn.h"
#include "TForm.h"

namespace {

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {
        // A plain top-level widget reads as a filler: a reader finds the
        // window's title and status bar only in a frame.
        SetAccessibleRole(this, QAccessible::Window);
    }

    QSize outerSize;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (form_->CloseRequested()) {
            event->accept();
        } else {
            event->ignore();
        }
    }

    // Keys that no control takes come up to the form: Esc clicks the cancel
    // button. An in-place editor keeps its own Esc, which cancels the edit.
    void keyPressEvent(QKeyEvent* event) override {
        if (const std::optional<FormCommand> command = FormCommandOf(event)) {
            if (form_->OnCommand) form_->OnCommand(form_, *command);
            return;
        }
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            if (TBitBtn* cancel = form_->CancelButton()) {
                cancel->Click();
                return;
            }
        }
        QWidget::keyPressEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // The layout gives the outer size; the frame is known only once shown.
        QTimer::singleShot(0, this, [this] {
            const QSize frame = frameGeometry().size() - geometry().size();
            if (!outerSize.isEmpty()) resize(outerSize - frame);
        });
    }

private:
    TForm* form_;
};

FormWindow* Window(const TForm* form) {
    return WidgetOf<FormWindow>(form);
}

}  // namespace

TForm::TForm(TComponent*)
    : TWinControl(nullptr, std::make_unique<NativeControl>(new FormWindow(this))) {}

TForm::~TForm() {
    // Controls go before the window that holds their widgets.
    controls_.clear();
}

AnsiString TForm::Caption() const {
    return FromQString(Window(this)->windowTitle());
}

void TForm::SetCaption(const AnsiString& caption) {
    Window(this)->setWindowTitle(ToQString(caption));
}

void TForm::SetWindowBounds(int left, int top, int width, int height) {
    FormWindow* window = Window(this);
    window->outerSize = QSize(width, height);
    // Until the frame is known, the whole outer size is client area.
    window->setGeometry(left, top, width, height);
    window->move(left, top);
}

void TForm::SetFont(const char* name, int pixelHeight) {
    QFont font;
    // Gulim is rarely installed outside Windows: fall back to a Korean font
    // that is, so Hangul never shows as boxes.
    QStringList families = {QString::fromUtf8(name)};
    for (const char* fallback : kKoreanFallbackFonts) families << QString::fromUtf8(fallback);
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    Window(this)->setFont(font);
}

void TForm::Show() {
    FormWindow* window = Window(this);
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm::Close() {
    Window(this)->close();
}

bool TForm::Visible() const {
    return Window(this)->isVisible();
}

void TForm::SetTabOrder(const std::vector<TWinControl*>& controls) {
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(WidgetOf(controls[i - 1]), WidgetOf(controls[i]));
    }
    // The first tab stop has the focus when the window opens.
    if (!controls.empty()) WidgetOf(controls.front())->setFocus(Qt::TabFocusReason);
}

void TForm::Announce(const AnsiString& text) {
    if (text.IsEmpty()) return;
    Announcer::Of(Window(this))->Say(ToQString(text));
}
