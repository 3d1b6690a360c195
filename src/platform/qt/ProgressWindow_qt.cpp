#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "NativeControl_qt.h"
#include "ProgressWindow.h"
#include "TForm.h"

namespace {

// A close box that only asks: the work decides whether it stops.
class ProgressFrame : public QWidget {
public:
    using QWidget::QWidget;

    bool closeAsked = false;

protected:
    void closeEvent(QCloseEvent* event) override {
        closeAsked = true;
        event->ignore();
    }
};

}  // namespace

struct TProgressWindow::Native {
    ProgressFrame* frame = nullptr;
    QProgressBar* bar = nullptr;
};

TProgressWindow::TProgressWindow(const AnsiString& title, const WorkNotice& notice, TForm* owner)
    : native_(std::make_unique<Native>()) {
    // Over its owner, as a dialog; otherwise a window of its own, which the
    // task bar shows while nothing else of the program is on the screen.
    QWidget* shown = owner && owner->Visible() ? WidgetOf(owner) : nullptr;
    auto* frame = new ProgressFrame(shown, shown ? Qt::Dialog : Qt::Window);
    frame->setWindowFlags(frame->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    frame->setWindowTitle(ToQString(title));

    auto* doing = new QLabel(ToQString(notice.doing), frame);
    auto* bar = new QProgressBar(frame);
    bar->setRange(0, 100);
    bar->setAccessibleName(ToQString(notice.doing));
    auto* file = new QLabel(ToQString(notice.fileName), frame);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(doing);
    layout->addWidget(bar);
    layout->addWidget(file);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Wide enough for a long path at any font size.
    bar->setMinimumWidth(frame->fontMetrics().averageCharWidth() * 48);

    native_->frame = frame;
    native_->bar = bar;
}

TProgressWindow::~TProgressWindow() {
    delete native_->frame;
}

void TProgressWindow::Show() {
    ProgressFrame* frame = native_->frame;
    // In the middle of its owner, or of the screen: where a person looks.
    frame->adjustSize();
    QWidget* owner = frame->parentWidget();
    const QRect area = owner ? owner->frameGeometry() : frame->screen()->availableGeometry();
    frame->move(area.center() - frame->rect().center());
    frame->show();
    frame->raise();
}

void TProgressWindow::SetPercent(int percent) {
    native_->bar->setValue(percent);
}

bool TProgressWindow::CloseAsked() const {
    return native_->frame->closeAsked;
}
