// What a spreadsheet pastes from a copy of the list: beside the plain text,
// an HTML table on Qt's clipboard, whose name cells are marked as text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "ProgramTest.h"
#include "RecordFixtures.h"
#include "TListView.h"
#include "Unit1.h"

namespace {

using ClipboardHtmlTest = ProgramTest;

TEST_F(ClipboardHtmlTest, ACopyCarriesATableWithTheNamesAsText) {
    WriteBytes(DataFile(), FileImageOf(Student(7, "007", 20)) + std::string(212, '\0'));
    Start();
    ClickRow(Form1->LV1, 0);
    Press(Key::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "7\t007\t20\r\n");
    ASSERT_TRUE(data->hasHtml());
    const QString html = data->html();
    EXPECT_TRUE(html.contains("<tr><td>7</td><td style=\"mso-number-format:'\\@'\" "
                              "sdnum=\"1042;0;@\">007</td><td>20</td></tr>"))
        << html.toStdString();
}

}  // namespace
