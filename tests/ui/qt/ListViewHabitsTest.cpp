// What a person used of the standard list view and still finds in ours: the
// keyboard alone, the wheel and the scroll bar, a large font, the system's
// colours. (Type-ahead, F2 and an input method in the editor have their own
// tests.)
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "NativeControl_qt.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TLabel.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

constexpr int kStudents = 200;

class ListViewHabitsTest : public ProgramTest {
protected:
    void SetUp() override {
        std::string image;
        for (int no = 1; no <= kStudents; ++no) {
            image += FileImageOf(Student(no, ("s" + std::to_string(no)).c_str(), 20));
        }
        WriteBytes(DataFile(), image);
    }

    static QAbstractItemView* View() { return WidgetOf<QAbstractItemView>(Form1->LV1); }

    // Whether the whole of `row` is inside the list's viewport.
    static bool RowInView(int row) {
        const QRect cell = View()->visualRect(View()->model()->index(row, 0));
        return View()->viewport()->rect().contains(cell);
    }

    static void Key(Qt::Key key) {
        QTest::keyClick(View(), key);
        ProcessEvents();
    }
};

TEST_F(ListViewHabitsTest, KeyboardAloneWalksTheListAndKeepsTheRowInView) {
    Start();
    View()->setFocus();
    const int page =
        View()->viewport()->height() / View()->visualRect(View()->model()->index(0, 0)).height();
    ASSERT_GT(page, 1);
    const struct {
        Qt::Key key;
        int row;
    } steps[] = {
        {Qt::Key_Home, 0},  // the row the focus made current, unselected
        {Qt::Key_Down, 1},
        {Qt::Key_PageDown, 1 + page},
        {Qt::Key_End, kStudents - 1},
        {Qt::Key_Down, kStudents - 1},  // stays on the last
        {Qt::Key_PageUp, kStudents - 1 - page},
        {Qt::Key_Up, kStudents - 2 - page},
        {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(Form1->LV1->ItemIndex(), step.row) << "after key " << step.key;
        EXPECT_TRUE(RowInView(step.row)) << "after key " << step.key;
    }
    // The selection reached by keys is a selection like a click's.
    EXPECT_EQ(Form1->LNo->Caption().str(), "s1 의 학번은 1");
}

TEST_F(ListViewHabitsTest, TheWheelAndTheScrollBarMoveTheRows) {
    Start();
    QScrollBar* bar = View()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPoint middle = View()->viewport()->rect().center();
    QWheelEvent down(middle, View()->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View()->viewport(), &down);
    ProcessEvents();
    EXPECT_GT(bar->value(), 0);
    EXPECT_FALSE(RowInView(0));

    bar->setValue(bar->maximum());
    ProcessEvents();
    EXPECT_TRUE(RowInView(kStudents - 1));
    // A click lands on the row drawn under the pointer.
    ClickRow(Form1->LV1, kStudents - 1);
    EXPECT_EQ(Form1->LV1->ItemIndex(), kStudents - 1);
}

TEST_F(ListViewHabitsTest, ALargeFontMakesTallerRowsThatClicksStillFind) {
    Start();
    const int before = View()->visualRect(View()->model()->index(0, 0)).height();
    QFont large = View()->font();
    large.setPixelSize(QFontInfo(large).pixelSize() * 5 / 2);
    View()->setFont(large);
    ProcessEvents();
    const int after = View()->visualRect(View()->model()->index(0, 0)).height();
    EXPECT_GE(after, QFontMetrics(large).height());
    EXPECT_GT(after, before);
    ClickRow(Form1->LV1, 3);
    EXPECT_EQ(Form1->LV1->ItemIndex(), 3);
    EXPECT_TRUE(
        View()->viewport()->rect().contains(View()->visualRect(View()->model()->index(3, 0))));
}

TEST_F(ListViewHabitsTest, DrawsInTheSystemsColours) {
    // A dark theme, as a desktop's high-contrast or dark setting gives.
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(10, 10, 10));
    dark.setColor(QPalette::Text, QColor(250, 250, 250));
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, QColor(250, 250, 250));
    dark.setColor(QPalette::Highlight, QColor(0, 0, 200));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark);
    Start();
    ClickRow(Form1->LV1, 0);
    const QImage drawn = View()->viewport()->grab().toImage();
    QApplication::setPalette(before);

    // The selected row shows the highlight, the others the base colour. The
    // image has the screen's pixels, the rows' places are in the window's.
    const qreal scale = drawn.devicePixelRatio();
    const auto pixelAt = [&](int x, int y) {
        return drawn.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    const QRect selected = View()->visualRect(View()->model()->index(0, 0));
    int highlight = 0;
    for (int x = selected.left(); x < selected.right(); ++x) {
        // The style may shade the highlight a little.
        const QColor pixel = pixelAt(x, selected.center().y());
        highlight += pixel.red() < 30 && pixel.green() < 30 && pixel.blue() > 170;
    }
    EXPECT_GT(highlight, selected.width() / 2);
    const QRect other = View()->visualRect(View()->model()->index(1, 0));
    EXPECT_EQ(pixelAt(other.right() - 2, other.center().y()), dark.color(QPalette::Base));
}

}  // namespace
