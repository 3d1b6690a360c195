#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>

#include "GlyphShape.h"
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

// A glyph drawn rather than shipped as a bitmap.
QPixmap GlyphPixmap(const GlyphShape& shape) {
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(shape.red, shape.green, shape.blue), shape.penWidth, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    for (int s = 0; s < shape.strokeCount; ++s) {
        const GlyphStroke& stroke = shape.strokes[s];
        QPolygon line;
        for (int p = 0; p < stroke.count; ++p)
            line << QPoint(stroke.points[p].x, stroke.points[p].y);
        painter.drawPolyline(line);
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
    const GlyphShape* shape = ShapeOf(glyph);
    button->setIcon(shape ? QIcon(GlyphPixmap(*shape)) : QIcon());
    button->setIconSize(QSize(kGlyphSize, kGlyphSize));
}

void TBitBtn::SetCancel(bool cancel) {
    cancel_ = cancel;
}

void TBitBtn::Click() {
    WidgetOf<QPushButton>(this)->click();
}
