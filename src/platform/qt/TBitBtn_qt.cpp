#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

#include "NativeControl_qt.h"
#include "TBitBtn.h"

namespace {

// Alt plus the marked letter clicks at once, as on the platform the program
// was written for; QPushButton would instead animate the click and take the
// focus. Enter clicks the button that has the focus, as Space does: outside
// a dialog QPushButton leaves Enter to its parent.
class BitButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            click();
            return true;
        }
        return QPushButton::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The check mark and the cancel cross, drawn rather than shipped as bitmaps.
QPixmap GlyphPixmap(Glyph glyph) {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (glyph == Glyph::CheckMark) {
        painter.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath mark;
        mark.moveTo(3, 9);
        mark.lineTo(7, 14);
        mark.lineTo(15, 4);
        painter.drawPath(mark);
    } else if (glyph == Glyph::Cancel) {
        painter.setPen(QPen(QColor(192, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(4, 4, 14, 14);
        painter.drawLine(14, 4, 4, 14);
    }
    return pixmap;
}

}  // namespace

TBitBtn::TBitBtn(TWinControl* parent)
    : TWinControl(parent, std::make_unique<NativeControl>(new BitButton(WidgetOf(parent)))) {
    QPushButton* button = WidgetOf<QPushButton>(this);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) OnClick(this);
    });
}

AnsiString TBitBtn::Caption() const {
    return FromQString(WidgetOf<QPushButton>(this)->text());
}

void TBitBtn::SetCaption(const AnsiString& caption) {
    WidgetOf<QPushButton>(this)->setText(ToQString(caption));
}

void TBitBtn::SetGlyph(Glyph glyph) {
    QPushButton* button = WidgetOf<QPushButton>(this);
    button->setIcon(glyph == Glyph::None ? QIcon() : QIcon(GlyphPixmap(glyph)));
    button->setIconSize(QSize(18, 18));
}

void TBitBtn::SetCancel(bool cancel) {
    cancel_ = cancel;
}

void TBitBtn::Click() {
    WidgetOf<QPushButton>(this)->click();
}
