// The list as a screen reader reads it: through Qt's accessibility
// interfaces, the way the AT-SPI bridge asks them, not through our classes.
#include <QtTest/qtestaccessible.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QTest>

#include "NativeControl_qt.h"
#include "Clipboard.h"
#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TListView.h"
#include "Unit1.h"

QT_BEGIN_NAMESPACE
// Readable failures: texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

const char kKimCp949[] = "\xB1\xE8\xC3\xB6\xBC\xF6";  // 김철수

// QTestAccessibility keeps copies of the events and forgets them without
// deleting them.
void ClearEvents() {
    qDeleteAll(QTestAccessibility::events());
    QTestAccessibility::clearEvents();
}

class ListAccessibilityTest : public ProgramTest {
protected:
    void SetUp() override {
        // Three students and room for more.
        WriteBytes(DataFile(),
                   FileImageOf(Student(1, "alice", 20)) + FileImageOf(Student(2, kKimCp949, 30)) +
                       FileImageOf(Student(3, "carol", 40)) + std::string(212 * 7, '\0'));
        Start();
        // As when a screen reader is listening: the platform's accessibility
        // is on (the AT-SPI bridge turns it on; offscreen Qt has none), and
        // the events that would go to the reader are recorded.
        QTestAccessibility::initialize();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        ClearEvents();
    }
    void TearDown() override {
        ClearEvents();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }

    static QAbstractItemView* View() { return WidgetOf<QAbstractItemView>(Form1->LV1); }
    static QAccessibleInterface* List() { return QAccessible::queryAccessibleInterface(View()); }
    static QAccessibleTableInterface* Table() { return List()->tableInterface(); }

    static QString CellText(int row, int column) {
        QAccessibleInterface* cell = Table()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("<no cell>");
    }

    // The rows as the reader sees them: each row's cells, joined by '|'.
    static QStringList ReadRows() {
        QStringList rows;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            rows << CellText(row, 0) + "|" + CellText(row, 1);
        }
        return rows;
    }

    // Whether an event of `type` about the cell (row, column) came since the
    // last clearEvents().
    static bool Announced(QAccessible::Event type, int row, int column) {
        QAccessibleEvent expected(View(), type);
        expected.setChild(List()->indexOfChild(Table()->cellAt(row, column)));
        return QTestAccessibility::containsEvent(&expected);
    }

    static bool TableChanged(QAccessibleTableModelChangeEvent::ModelChangeType type, int row) {
        for (const QAccessibleEvent* event : QTestAccessibility::events()) {
            if (event->type() != QAccessible::TableModelChanged) continue;
            auto* change = static_cast<const QAccessibleTableModelChangeEvent*>(event);
            if (change->modelChangeType() == type && change->firstRow() == row) return true;
        }
        return false;
    }
};

TEST_F(ListAccessibilityTest, IsATableWithHeadersAndTheRowsTexts) {
    QAccessibleInterface* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::Table);
    ASSERT_NE(Table(), nullptr);
    ASSERT_EQ(Table()->columnCount(), 2);
    EXPECT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(ReadRows(), (QStringList{"alice|20", "김철수|30", "carol|40"}));

    const QStringList headers{"성명", "나이"};
    for (int column = 0; column < 2; ++column) {
        EXPECT_EQ(Table()->columnDescription(column), headers[column]);
        QAccessibleInterface* cell = Table()->cellAt(2, column);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->parent(), list);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), 2);
        EXPECT_EQ(place->columnIndex(), column);
        EXPECT_EQ(place->table(), list);
        const QList<QAccessibleInterface*> header = place->columnHeaderCells();
        ASSERT_EQ(header.size(), 1);
        EXPECT_EQ(header[0]->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header[0]->text(QAccessible::Name), headers[column]);
        // The same header cell is the table's child before the rows.
        EXPECT_EQ(list->child(column), header[0]);
    }

    // Children and cells are one and the same object, found either way.
    EXPECT_EQ(list->childCount(), 2 * 4);
    for (int child = 0; child < list->childCount(); ++child) {
        EXPECT_EQ(list->indexOfChild(list->child(child)), child);
    }
    EXPECT_EQ(list->child(2 + 1 * 2 + 0), Table()->cellAt(1, 0));
    EXPECT_EQ(Table()->cellAt(3, 0), nullptr);
    EXPECT_EQ(Table()->cellAt(0, 2), nullptr);
}

TEST_F(ListAccessibilityTest, EditBoxesAreNamedByTheLabelsBesideThem) {
    const struct {
        TEdit* edit;
        const char* name;
    } boxes[] = {{Form1->EditNo, "학번"},
                 {Form1->EditName, "존함"},
                 {Form1->EditAge, "연세"},
                 {Form1->EditNo2, "학번"}};
    for (const auto& box : boxes) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(WidgetOf(box.edit));
        EXPECT_EQ(edit->role(), QAccessible::EditableText);
        EXPECT_EQ(edit->text(QAccessible::Name), QString::fromUtf8(box.name));
        const auto labels = edit->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels[0].first->role(), QAccessible::StaticText);
    }
}

TEST_F(ListAccessibilityTest, SelectionAndTheCurrentRowAreReadAndAnnounced) {
    EXPECT_TRUE(Table()->selectedRows().isEmpty());
    ClickRow(Form1->LV1, 1);
    EXPECT_EQ(Table()->selectedRows(), QList<int>{1});
    EXPECT_TRUE(Table()->isRowSelected(1));
    EXPECT_EQ(Table()->selectedCellCount(), 2);
    EXPECT_TRUE(Table()->cellAt(1, 1)->state().selected);
    EXPECT_FALSE(Table()->cellAt(0, 0)->state().selected);
    EXPECT_EQ(List()->focusChild(), Table()->cellAt(1, 0));
    EXPECT_TRUE(Table()->cellAt(1, 0)->state().focused);
    EXPECT_TRUE(Announced(QAccessible::SelectionAdd, 1, 0));

    // The arrow keys move the selection; the reader hears where it went.
    ClearEvents();
    QTest::keyClick(View(), Qt::Key_Down);
    EXPECT_EQ(Table()->selectedRows(), QList<int>{2});
    EXPECT_TRUE(Announced(QAccessible::Focus, 2, 0));
    EXPECT_TRUE(Announced(QAccessible::SelectionAdd, 2, 0));
    EXPECT_TRUE(Announced(QAccessible::SelectionRemove, 1, 0));
    EXPECT_EQ(Form1->LNo->Caption().str(), "carol 의 학번은 3");

    // A reader that selects a row does what a click does.
    EXPECT_TRUE(Table()->selectRow(0));
    EXPECT_EQ(Form1->LV1->ItemIndex(), 0);
    EXPECT_EQ(Form1->LNo->Caption().str(), "alice 의 학번은 1");
    EXPECT_TRUE(Table()->unselectRow(0));
    EXPECT_EQ(Form1->LV1->ItemIndex(), -1);
    EXPECT_FALSE(Table()->selectRow(3));
}

TEST_F(ListAccessibilityTest, TheTableFollowsAddDeleteAndRename) {
    // Cells a reader already holds keep naming the same student.
    QAccessibleInterface* carol = Table()->cellAt(2, 0);
    QAccessibleInterface* alice = Table()->cellAt(0, 0);

    EXPECT_TRUE(Add("4", "dave", "50").empty());
    EXPECT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(CellText(3, 0), "dave");
    EXPECT_TRUE(TableChanged(QAccessibleTableModelChangeEvent::RowsInserted, 3));

    ClearEvents();
    EXPECT_TRUE(Delete("1").empty());
    EXPECT_EQ(ReadRows(), (QStringList{"김철수|30", "carol|40", "dave|50"}));
    EXPECT_TRUE(TableChanged(QAccessibleTableModelChangeEvent::RowsRemoved, 0));
    EXPECT_EQ(carol->text(QAccessible::Name), "carol");
    EXPECT_EQ(carol->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(Table()->cellAt(1, 0), carol);
    EXPECT_EQ(List()->indexOfChild(carol), 2 + 1 * 2);
    // The removed row's cell is gone from the cache, not left naming another.
    EXPECT_NE(Table()->cellAt(0, 0), alice);

    ClearEvents();
    ClickRow(Form1->LV1, 1);
    ClickToEditRow(Form1->LV1, 1);
    Press(Key::Delete);
    TypeIntoFocus("zed");
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Enter); }).empty());
    EXPECT_EQ(CellText(1, 0), "zed");
    EXPECT_TRUE(Announced(QAccessible::NameChanged, 1, 0));

    // A paste taken back: its rows leave the table together.
    ASSERT_TRUE(PutOnClipboard("7\teve\t21\r\n8\tfay\t22\r\n"));
    Form1->LV1->SetFocus();
    EXPECT_TRUE(AnswerBoxes([] { Press(Key::Paste); }).empty());
    EXPECT_EQ(ReadRows(), (QStringList{"김철수|30", "zed|40", "dave|50", "eve|21", "fay|22"}));
    ClearEvents();
    Press(Key::Undo);
    EXPECT_EQ(ReadRows(), (QStringList{"김철수|30", "zed|40", "dave|50"}));
    EXPECT_TRUE(TableChanged(QAccessibleTableModelChangeEvent::RowsRemoved, 3));
}

}  // namespace
