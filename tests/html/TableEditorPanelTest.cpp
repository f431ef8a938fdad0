// The table editor on the bottom panel: the focus moves between the grid and the cell editor
// (Enter, Esc), Ctrl with the arrows moves the current cell within the table, typing fills the
// selected cells, the alignment boxes gate their buttons, and the table commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QDockWidget>
#include <QLineEdit>
#include <QPointer>
#include <QMainWindow>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "MadeCommands.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "editor/capabilities/ActiveDocument.h"
#include "core/capabilities/DocumentOpener.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/panels/ControlTags.h"
#include "core/settings/CodeTemplates.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "html/table/TableEditorFeature.h"
#include "html/table/TableEditorPanel.h"
#include "html/table/OfficeTables.h"
#include "html/table/TableExportPanel.h"
#include "html/table/TableFile.h"
#include "html/table/TableModel.h"
#include "platform/ZipWriter.h"
#include "core/panels/PanelRegistry.h"
#include "PanelTestSupport.h"
#include "../editor/WindowHostTestSupport.h"

namespace {
struct FakeDocument : ActiveDocument, DocumentOpener
{
    DocEditor* doc = nullptr;
    QStringList opened;
    int documentCount() const override { return doc ? 1 : 0; }
    QString file; // the active document's file name
    QString fileName() const override { return file; }
    QString key() const override { return {}; }
    QString selectedText() const override { return {}; }
    DocEditor* editor() const override { return doc; }
    TextBuffer* buffer() const override { return doc ? &doc->buffer() : nullptr; }
    void focusEditor() const override {}
    void openFile(const QString&, const QString&) override {}
    void openText(const QString& text) override { opened << text; }
    void showInFilePanel(const QString&) override {}
    bool showIfOpen(const QString& path) override { return openFiles.contains(path); }
    QStringList openFiles; // files a tab holds
};

struct TableFixture
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    MarkupInserter markup{document};
    TableEditorFeature* feature = nullptr;
    TableEditorPanel* panel = nullptr;
    QString chosenFile; // what the file dialogs answer; empty: cancelled

    TableFixture()
    {
        // The program's built-in code templates, as a first start has them.
        nrv::codeTemplates().templates = CodeTemplates::builtinTemplates();
        nrv::codeTemplates().parameterValues = CodeTemplates::builtinParameterValues();
        settings.values[Setting::EditorBorderChars] = QStringLiteral("1");
        settings.values[Setting::EditorBorderChar] = QStringLiteral("'");
        actions.build(&window, ActionRegistry::defaultTable());
        feature = new TableEditorFeature(&window, actions, document, document, nullptr);
        feature->setMarkupInsertion(&markup);
        feature->setFileChooser([this](bool, const QString&, const QString&) { return chosenFile; });
        panel = feature->panel();
        window.resize(900, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        feature->showPage(TableEditorFeature::BottomPage::Table, true);
        QApplication::processEvents();
    }
    QLineEdit* edit(const char* name) const { return panel->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QAbstractButton* button(const char* name) const { return panel->findChild<QAbstractButton*>(QString::fromLatin1(name)); }
};

// A window with the program's commands and no table editor yet.
struct BareWindow
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
    BareWindow() { actions.build(&window, ActionRegistry::defaultTable()); }
};
} // namespace

// The bottom panel's help bar and its command are made when the panel first shows, left of the pages.
TEST(TableEditorPanel, TheHelpBarIsMadeWhenTheBottomPanelFirstShows)
{
    BareWindow w;
    ActionRegistry& actions = w.actions;
    auto* feature = new TableEditorFeature(&w.window, actions, w.document, w.document, nullptr);
    w.window.show();
    QApplication::processEvents();
    EXPECT_EQ(feature->dock()->findChild<QToolBar*>(QStringLiteral("tbbottom")), nullptr);
    EXPECT_EQ(madeCommand(actions, cmd::mi_bottomhelp), nullptr);

    feature->showPage(TableEditorFeature::BottomPage::Table, true);
    QToolBar* bar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (bar = feature->dock()->findChild<QToolBar*>(QStringLiteral("tbbottom"))) != nullptr; }));
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().first(), madeCommand(actions, cmd::mi_bottomhelp));
    QTest::qWait(50);
    const QWidget* pages = feature->dock()->findChild<QWidget*>(QStringLiteral("pgbottom"));
    ASSERT_NE(pages, nullptr);
    EXPECT_LT(bar->geometry().right(), pages->geometry().left());
}

TEST(TableEditorPanel, EnterGoesToTheCellEditorAndEscBackToTheGrid)
{
    TableFixture f;
    QTableView* grid = f.panel->grid();
    grid->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.panel->cellEditor()->hasFocus(); }));
    EXPECT_TRUE(f.feature->cellEditorActive());
    EXPECT_TRUE(f.feature->escapeToGrid());
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    // Esc anywhere else is not the table editor's.
    EXPECT_FALSE(f.feature->escapeToGrid());
    // The key itself, pressed in the cell editor, does the same.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.panel->cellEditor()->hasFocus(); }));
    QTest::keyClick(f.panel->cellEditor()->focusProxy(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    EXPECT_TRUE(f.panel->model().text(0, 0).isEmpty()); // Enter and Esc typed nothing
    // The editor used last is recorded in the Tag of the clip grid: clips go to the cell editor
    // until a document editor takes the focus.
    auto* clips = new QTableView(&f.window);
    clips->setObjectName(QStringLiteral("sgclip"));
    auto* documentEditor = new DocEditor(&f.window);
    documentEditor->setGeometry(0, 0, 200, 50);
    documentEditor->show();
    f.panel->cellEditor()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.panel->cellEditor()->hasFocus(); }));
    EXPECT_EQ(controls::tagOf(clips), 1);
    clips->show();
    clips->setFocus(); // choosing a clip keeps the record
    ASSERT_TRUE(QTest::qWaitFor([&] { return clips->hasFocus(); }));
    EXPECT_TRUE(f.feature->cellEditorActive());
    documentEditor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentEditor->hasFocus(); }));
    EXPECT_EQ(controls::tagOf(clips), 0);
    EXPECT_FALSE(f.feature->cellEditorActive());
    // In cell view the grid is hidden: Esc stays where it is.
    f.panel->applyView(true);
    f.panel->cellEditor()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.panel->cellEditor()->hasFocus(); }));
    EXPECT_FALSE(f.feature->escapeToGrid());
}

TEST(TableEditorPanel, MovesStayInsideAndTypingFillsTheSelection)
{
    TableFixture f;
    QTableView* grid = f.panel->grid();
    auto* position = f.panel->findChild<QLabel*>(QStringLiteral("label_cellpoz"));
    EXPECT_EQ(position->text(), QStringLiteral("1:1"));
    f.button("btn_tbl1")->click(); // up on the first row
    f.button("btn_tbl4")->click(); // left in the first column
    EXPECT_EQ(f.panel->currentCell(), QPoint(0, 0));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier); // the last column already
    EXPECT_EQ(f.panel->currentCell(), QPoint(1, 1));
    EXPECT_EQ(position->text(), QStringLiteral("2:2"));

    f.panel->selectCurrentRow();
    f.panel->cellEditor()->buffer().setText(QStringLiteral("sor"));
    EXPECT_EQ(f.panel->model().text(0, 1), QStringLiteral("sor"));
    EXPECT_EQ(f.panel->model().text(1, 1), QStringLiteral("sor"));
    EXPECT_TRUE(f.panel->model().text(0, 0).isEmpty());
    EXPECT_TRUE(f.panel->isModified());
}

// A click (or a double click) on a cell of the grid and typing edit that cell: the keys go to
// the cell editor with the cell's text, also after the grid's own arrow keys moved the cell.
TEST(TableEditorPanel, TypingAfterAClickInTheGridEditsThatCell)
{
    TableFixture f;
    QTableView* grid = f.panel->grid();
    f.panel->model().setText(1, 1, QStringLiteral("ab"));
    const auto cellCentre = [&](int column, int row) { return grid->visualRect(f.panel->model().index(row, column)).center(); };
    const auto type = [](const QString& text) {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
    EXPECT_EQ(f.panel->currentCell(), QPoint(1, 1));
    ASSERT_EQ(QApplication::focusWidget(), grid);
    type(QStringLiteral("cd"));
    EXPECT_EQ(f.panel->model().text(1, 1), QStringLiteral("abcd"));
    EXPECT_TRUE(f.panel->isModified());

    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    type(QStringLiteral("x"));
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("x"));

    // Moved by the grid's own keys, the next cell is typed into, not the one shown before.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(f.panel->currentCell(), QPoint(0, 1));
    type(QStringLiteral("y"));
    EXPECT_EQ(f.panel->model().text(0, 1), QStringLiteral("y"));
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("x"));
}

TEST(TableEditorPanel, AlignmentBoxesGateTheirButtons)
{
    TableFixture f;
    auto* horizontal = f.panel->findChild<QCheckBox*>(QStringLiteral("chk_table7"));
    auto* vertical = f.panel->findChild<QCheckBox*>(QStringLiteral("chk_table8"));
    const auto enabled = [&](int n) { return f.button(QByteArray("chktable" + QByteArray::number(n)).constData())->isEnabled(); };
    horizontal->setChecked(true);
    EXPECT_TRUE(enabled(12) && enabled(13) && enabled(14));
    EXPECT_FALSE(enabled(9) || enabled(10) || enabled(16));
    EXPECT_TRUE(f.button("chktable13")->isChecked());
    // The right button of the middle row makes the cell's attribute text.
    f.button("chktable14")->click();
    EXPECT_EQ(f.panel->model().attributes(0, 0), QStringLiteral("align='right' "));
    EXPECT_EQ(f.edit("eseged")->text(), QStringLiteral("align='right' "));
    vertical->setChecked(true);
    EXPECT_TRUE(enabled(9) && enabled(17));
    horizontal->setChecked(false);
    vertical->setChecked(false);
    for (int n = 9; n <= 17; ++n) {
        EXPECT_FALSE(enabled(n)) << n;
        EXPECT_FALSE(f.button(QByteArray("chktable" + QByteArray::number(n)).constData())->isChecked()) << n;
    }
    // A cell's attribute text shows in the panel when the cell becomes current.
    f.panel->model().setAttributes(1, 0, QStringLiteral("valign=top"));
    f.panel->grid()->setCurrentIndex(f.panel->model().index(0, 1));
    EXPECT_TRUE(vertical->isChecked());
    EXPECT_FALSE(horizontal->isChecked());
    EXPECT_TRUE(f.button("chktable10")->isChecked());
}

TEST(TableEditorPanel, RowsColumnsNewTableAndInsert)
{
    TableFixture f;
    f.panel->model().setText(0, 0, QStringLiteral("a"));
    f.actions.trigger(cmd::mi_newrow);
    f.actions.trigger(cmd::mi_newcol);
    EXPECT_EQ(f.panel->model().rows(), 3);
    EXPECT_EQ(f.panel->model().columns(), 3);
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("a"));
    // A rows edit that holds no number changes nothing, and the page still shows.
    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    f.edit("edttable7")->setText(QStringLiteral("x"));
    f.actions.trigger(cmd::mi_newrow);
    EXPECT_EQ(f.panel->model().rows(), 3);
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_tablebar));
    EXPECT_TRUE(f.feature->tableShown());
    f.edit("edttable7")->setText(QStringLiteral("3"));

    // Without a document the table opens as a new document.
    f.panel->model().setText(1, 2, QStringLiteral("b"));
    EXPECT_TRUE(f.feature->insertTable(false));
    ASSERT_EQ(f.document.opened.size(), 1);
    EXPECT_TRUE(f.document.opened[0].contains(QStringLiteral("<td>a</td>")));
    // With one, it goes into the document at the caret.
    DocEditor doc;
    doc.buffer().setText(QStringLiteral("X"));
    f.document.doc = &doc;
    EXPECT_TRUE(f.feature->insertTable(false));
    EXPECT_TRUE(doc.buffer().text().contains(QStringLiteral("<td>b</td>"))) << doc.buffer().text().toStdString();
    // A table that fails its checks inserts nothing and says so.
    f.edit("edttable10")->setText(QStringLiteral("abc"));
    f.messages.shown.clear();
    EXPECT_FALSE(f.feature->insertTable(false));
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown[1].text, nrv::texts().message(2));
    f.edit("edttable10")->clear();

    // A new table asks first when the table changed; it keeps the size and empties the cells.
    f.messages.answer = Answer::No;
    f.panel->setModified(true);
    f.actions.trigger(cmd::mi_newtable);
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no-cancel"));
    EXPECT_EQ(f.panel->model().rows(), 3);
    EXPECT_EQ(f.panel->model().columns(), 3);
    EXPECT_TRUE(f.panel->model().text(0, 0).isEmpty());
    EXPECT_FALSE(f.panel->isModified());
    EXPECT_TRUE(f.panel->findChild<QCheckBox*>(QStringLiteral("chk_table5"))->isChecked());
}

TEST(TableEditorPanel, ClosingTheProgramAsksAboutAModifiedTableAndLosesNothing)
{
    TableFixture f;
    EXPECT_TRUE(f.feature->allowsClosing()); // an unchanged table asks nothing
    EXPECT_TRUE(f.messages.shown.isEmpty());
    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    f.panel->model().setText(0, 0, QStringLiteral("a"));
    f.panel->setModified(true);
    struct Case
    {
        Answer answer;
        bool closes;
        bool stillModified;
    };
    // Yes with the file choice cancelled keeps the program open with the table.
    for (const Case& c : {Case{Answer::Cancel, false, true}, Case{Answer::Yes, false, true}, Case{Answer::No, true, false}}) {
        f.messages.shown.clear();
        f.messages.answer = c.answer;
        EXPECT_EQ(f.feature->allowsClosing(), c.closes);
        EXPECT_EQ(f.panel->isModified(), c.stillModified);
        EXPECT_TRUE(f.feature->tableShown());
        ASSERT_GE(f.messages.shown.size(), 2);
        EXPECT_EQ(f.messages.shown[1].text, nrv::texts().message(39));
        EXPECT_EQ(f.messages.shown[1].kind, QStringLiteral("yes-no-cancel"));
    }
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("a"));
}

// Closing the panel with an unsaved table asks then: Cancel keeps the panel open, No keeps the
// table in the editor and the end of the program asks nothing more about it.
TEST(TableEditorPanel, ClosingThePanelAsksAboutAModifiedTableThenAndNotAtTheEnd)
{
    TableFixture f;
    QDockWidget* dock = f.feature->dock();
    f.panel->cellEditor()->buffer().setText(QStringLiteral("a"));
    ASSERT_TRUE(f.panel->isModified());
    f.messages.answer = Answer::Cancel;
    EXPECT_FALSE(dock->close());
    EXPECT_TRUE(dock->isVisible());
    f.actions.trigger(cmd::mi_tablebar); // the command unticked
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(f.actions.isChecked(cmd::mi_tablebar));
    ASSERT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no-cancel"));

    f.messages.answer = Answer::No;
    EXPECT_TRUE(dock->close());
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(f.actions.isChecked(cmd::mi_tablebar));
    f.messages.shown.clear();
    EXPECT_TRUE(f.feature->allowsClosing());
    EXPECT_TRUE(f.messages.shown.isEmpty());
    EXPECT_FALSE(dock->isVisible());
    f.feature->showPage(TableEditorFeature::BottomPage::Table, true);
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("a")); // kept

    // Unchanged, it closes without a word.
    EXPECT_TRUE(dock->close());
    EXPECT_TRUE(f.messages.shown.isEmpty());
}

// Opened with the caret in a table of the document, the editor reads that table; a table
// changed in the editor is not replaced.
TEST(TableEditorPanel, OpeningReadsTheTableAtTheCaret)
{
    TableFixture f;
    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    DocEditor doc;
    doc.buffer().setText(
        QStringLiteral("<p>x</p>\n<table>\n<tr><td>1</td><td class=\"n\">2</td><td>3</td></tr>\n<tr><td>4</td></tr>\n</table>"));
    f.document.doc = &doc;
    doc.setSelStart(int(doc.buffer().text().indexOf(QStringLiteral("4<"))));
    f.panel->setModified(false);
    f.feature->showPage(TableEditorFeature::BottomPage::Table, true);
    EXPECT_EQ(f.panel->model().columns(), 3);
    EXPECT_EQ(f.panel->model().rows(), 2);
    EXPECT_EQ(f.panel->model().text(1, 0), QStringLiteral("2"));
    EXPECT_EQ(f.panel->model().attributes(1, 0), QStringLiteral("class=\"n\""));
    EXPECT_EQ(f.panel->model().text(0, 1), QStringLiteral("4"));
    EXPECT_TRUE(f.panel->model().text(2, 1).isEmpty());
    EXPECT_FALSE(f.panel->isModified());

    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    f.panel->model().setText(0, 0, QStringLiteral("mine"));
    f.panel->setModified(true);
    f.feature->showPage(TableEditorFeature::BottomPage::Table, true);
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("mine"));
}

TEST(TableEditorPanel, InsertingAReadTableReplacesItInOneUndoStep)
{
    const struct
    {
        const char* name;
        QString page;
        const char* caretAt; // the caret goes before this text
        LineEnd lineEnd;
        QString otherTable; // text that must stay as it is
    } cases[] = {
        {"attributes",
         QStringLiteral("<p>x</p>\n<table border=\"1\" class=\"adat\" width=\"80%\">\n<tr><td>1</td><td>2</td></tr>\n</table>\n<p>y</p>"),
         "2<", LineEnd::LF, QString()},
        {"crlf", QStringLiteral("<p>x</p>\r\n<table class=\"adat\" border=1>\r\n<tr><td>1</td><td>2</td></tr>\r\n</table>\r\n<p>y</p>"),
         "2<", LineEnd::CRLF, QString()},
        {"nested inner",
         QStringLiteral("<table id=\"out\"><tr><td><table class=\"adat\" border=1><tr><td>1</td><td>2</td></tr></table></td></tr></table>"),
         "2<", LineEnd::LF, QStringLiteral("<table id=\"out\"><tr><td>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableFixture f;
        f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
        DocEditor doc;
        doc.buffer().setLineEndMode(c.lineEnd);
        doc.buffer().setText(c.page);
        f.document.doc = &doc;
        doc.setSelStart(int(c.page.indexOf(QLatin1String(c.caretAt))));
        f.panel->setModified(false);
        f.feature->showPage(TableEditorFeature::BottomPage::Table, true);
        ASSERT_EQ(f.panel->model().text(1, 0), QStringLiteral("2"));
        f.panel->model().setText(1, 0, QStringLiteral("kettő"));

        EXPECT_TRUE(f.feature->insertTable(false));
        const QString text = doc.buffer().text();
        EXPECT_EQ(text.count(QStringLiteral("class=\"adat\"")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("<tr>")), c.otherTable.isEmpty() ? 1 : 2) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<td>kettő</td>"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("border")));
        EXPECT_TRUE(text.startsWith(c.otherTable.isEmpty() ? QStringLiteral("<p>x</p>") : c.otherTable)) << text.toStdString();
        if (c.lineEnd == LineEnd::CRLF) {
            EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))) << text.toStdString();
        }
        if (c.page.contains(QLatin1String("80%"))) {
            EXPECT_TRUE(text.contains(QStringLiteral("80%"))) << text.toStdString();
        }

        // Inserting again replaces the new text; one undo brings back the text before each.
        EXPECT_TRUE(f.feature->insertTable(false));
        EXPECT_EQ(doc.buffer().text(), text);
        doc.undo();
        EXPECT_EQ(doc.buffer().text(), text);
        doc.undo();
        EXPECT_EQ(doc.buffer().text(), c.page);
    }
}

TEST(TableEditorPanel, AReadTableChangedInTheDocumentIsNotOverwritten)
{
    TableFixture f;
    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    DocEditor doc;
    const QString page = QStringLiteral("<table><tr><td>1</td></tr></table>");
    doc.buffer().setText(page);
    f.document.doc = &doc;
    doc.setSelStart(int(page.indexOf(QStringLiteral("1<"))));
    f.feature->showPage(TableEditorFeature::BottomPage::Table, true);
    doc.buffer().replaceRange(int(page.indexOf(QStringLiteral("1<"))), 1, QStringLiteral("egy"));
    doc.setSelStart(0);
    EXPECT_TRUE(f.feature->insertTable(false));
    // The edited table stays; the editor's table goes in at the caret.
    EXPECT_TRUE(doc.buffer().text().contains(QStringLiteral("<td>egy</td>"))) << doc.buffer().text().toStdString();
    EXPECT_EQ(doc.buffer().text().count(QStringLiteral("<table")), 2) << doc.buffer().text().toStdString();
}

TEST(TableEditorPanel, ATableSavedToAFileComesBackFromIt)
{
    TableFixture f;
    QTemporaryDir dir;
    f.feature->showPage(TableEditorFeature::BottomPage::Table, false);
    f.edit("edttable6")->setText(QStringLiteral("2"));
    f.edit("edttable7")->setText(QStringLiteral("3"));
    f.panel->applySize();
    f.panel->model().setText(1, 2, QStringLiteral("alsó\r\nsor"));
    f.panel->model().setAttributes(0, 1, QStringLiteral("class=\"k\""));
    f.edit("edttable10")->setText(QStringLiteral("2"));

    // A name without an extension gets ".tbl"; one with another extension writes nothing.
    f.chosenFile = dir.filePath(QStringLiteral("x.pdf"));
    f.panel->setModified(true);
    f.actions.trigger(cmd::mi_tablesave);
    EXPECT_FALSE(QFile::exists(f.chosenFile));
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("warn"));
    EXPECT_TRUE(f.panel->isModified());
    f.chosenFile = dir.filePath(QStringLiteral("tabla"));
    f.actions.trigger(cmd::mi_tablesave);
    const QString file = dir.filePath(QStringLiteral("tabla.tbl"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(f.panel->isModified());
    EXPECT_EQ(f.feature->tableFileName(), file);

    // A spreadsheet copy leaves the table file name as it was.
    f.chosenFile = dir.filePath(QStringLiteral("tabla.XLS"));
    EXPECT_TRUE(f.feature->saveTableAs());
    EXPECT_TRUE(QFile::exists(f.chosenFile));
    EXPECT_EQ(f.feature->tableFileName(), file);

    // A file a tab holds is not written over; No leaves it, Yes asks for another name.
    f.document.openFiles << file;
    f.messages.answer = Answer::No;
    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_FALSE(f.feature->saveTable());
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no"));
    f.messages.answer = Answer::Yes;
    f.chosenFile = dir.filePath(QStringLiteral("masik.tbl"));
    EXPECT_TRUE(f.feature->saveTable());
    EXPECT_TRUE(QFile::exists(f.chosenFile));
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    f.document.openFiles.clear();
    f.chosenFile = file;
    ASSERT_TRUE(f.feature->saveTableAs());

    // Saving again goes to the same file without asking.
    f.chosenFile.clear();
    f.panel->model().setText(0, 0, QStringLiteral("első"));
    EXPECT_TRUE(f.feature->saveTable());

    // A new table forgets the file; loading it brings back the cells and the settings.
    f.messages.answer = Answer::No;
    f.feature->newTable();
    EXPECT_TRUE(f.feature->tableFileName().isEmpty());
    EXPECT_TRUE(f.edit("edttable10")->text().isEmpty());
    f.chosenFile = file;
    f.actions.trigger(cmd::mi_tableopen);
    EXPECT_EQ(f.panel->model().columns(), 2);
    EXPECT_EQ(f.panel->model().rows(), 3);
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("első"));
    EXPECT_EQ(f.panel->model().text(1, 2), QStringLiteral("alsó\r\nsor"));
    EXPECT_EQ(f.panel->model().attributes(0, 1), QStringLiteral("class=\"k\""));
    EXPECT_EQ(f.edit("edttable10")->text(), QStringLiteral("2"));
    EXPECT_EQ(f.edit("edttable7")->text(), QStringLiteral("3"));
    EXPECT_FALSE(f.panel->isModified());
    EXPECT_EQ(f.feature->tableFileName(), file);

    // Closing with the table changed names its file; Yes saves it there.
    f.panel->model().setText(0, 0, QStringLiteral("új"));
    f.panel->setModified(true);
    f.messages.shown.clear();
    f.messages.answer = Answer::Yes;
    EXPECT_TRUE(f.feature->allowsClosing());
    EXPECT_TRUE(std::any_of(f.messages.shown.cbegin(), f.messages.shown.cend(), [&](const FakeMessages::Entry& m) {
        return m.kind == QStringLiteral("yes-no-cancel") && m.text.contains(file);
    }));
    f.feature->newTable();
    ASSERT_TRUE(f.feature->loadTableFile(file));
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("új"));

    // Counts that are no numbers read the settings and no cells, and say so.
    QFile bad(dir.filePath(QStringLiteral("rossz.tbl")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(";x\r\ncol='a' row='2' border='5'\r\nc\r\n\r\n");
    bad.close();
    f.messages.shown.clear();
    EXPECT_FALSE(f.feature->loadTableFile(bad.fileName()));
    EXPECT_EQ(f.edit("edttable10")->text(), QStringLiteral("5"));
    EXPECT_TRUE(f.panel->model().text(0, 0).isEmpty());
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("warn"));
}

TEST(TableEditorPanel, ImportsAWordTableThePickerChoosesAndSaysWhenThereIsNone)
{
    TableFixture f;
    QTemporaryDir dir;
    TableModel single;
    single.resize(1, 1);
    single.setText(0, 0, QStringLiteral("egy"));
    const QString one = dir.filePath(QStringLiteral("a.docx"));
    ASSERT_TRUE(officeTables::writeDocx(single, one));
    // Two tables in one document: the one asked for loads, sized as it is; merged cells keep
    // the columns in place.
    const QString two = dir.filePath(QStringLiteral("b.docx"));
    {
        QTemporaryDir parts;
        QFile body(parts.filePath(QStringLiteral("d")));
        ASSERT_TRUE(body.open(QIODevice::WriteOnly));
        body.write("<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>"
                   "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>egy</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/>"
                   "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>bal</w:t></w:r></w:p></w:tc><w:tc><w:p/></w:tc></w:tr>"
                   "<w:tr><w:tc><w:tcPr><w:gridSpan w:val='2'/></w:tcPr><w:p><w:r><w:t>két oszlop</w:t></w:r></w:p></w:tc></w:tr>"
                   "<w:tr><w:tc><w:p/></w:tc><w:tc><w:p><w:r><w:t>alsó</w:t></w:r></w:p><w:p><w:r><w:t>sor</w:t></w:r></w:p></w:tc></w:tr>"
                   "</w:tbl></w:body></w:document>");
        body.close();
        ASSERT_TRUE(ZipWriter::write(two, {{QStringLiteral("word/document.xml"), body.fileName()}}));
    }
    int offered = 0;
    f.feature->setTablePicker([&](int count) {
        offered = count;
        return 2;
    });
    f.feature->setFileChooser([&](bool, const QString&, const QString&) { return one; });
    f.panel->setModified(false);
    f.actions.trigger(cmd::mi_tableopen);
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("egy"));
    EXPECT_EQ(offered, 0); // one table: nothing to ask
    EXPECT_TRUE(f.feature->loadTableFile(two));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(f.panel->model().text(0, 1), QStringLiteral("két oszlop"));
    EXPECT_EQ(f.panel->model().columns(), 2);
    EXPECT_EQ(f.panel->model().rows(), 3);
    EXPECT_EQ(f.panel->model().text(1, 2), QStringLiteral("alsó\r\nsor"));
    EXPECT_EQ(f.edit("edttable6")->text(), QStringLiteral("2"));
    EXPECT_FALSE(f.panel->isModified());
    EXPECT_TRUE(f.feature->tableFileName().isEmpty()); // an import names no table file

    // Saved as a spreadsheet of the new kind and read back: the same cells.
    f.feature->setFileChooser([&](bool, const QString&, const QString&) { return dir.filePath(QStringLiteral("c.XLSX")); });
    ASSERT_TRUE(f.feature->saveTableAs());
    f.feature->newTable();
    ASSERT_TRUE(f.feature->loadTableFile(dir.filePath(QStringLiteral("c.XLSX"))));
    EXPECT_EQ(f.panel->model().text(1, 2), QStringLiteral("alsó\r\nsor"));
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("bal"));

    // A document without tables says so and loads nothing.
    QFile none(dir.filePath(QStringLiteral("none.docx")));
    {
        QTemporaryDir parts;
        QFile body(parts.filePath(QStringLiteral("d")));
        ASSERT_TRUE(body.open(QIODevice::WriteOnly));
        body.write(
            "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body><w:p/></w:body></w:document>");
        body.close();
        ASSERT_TRUE(ZipWriter::write(none.fileName(), {{QStringLiteral("word/document.xml"), body.fileName()}}));
    }
    f.messages.shown.clear();
    EXPECT_FALSE(f.feature->loadTableFile(none.fileName()));
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().message(78));
    EXPECT_EQ(f.panel->model().text(0, 0), QStringLiteral("bal"));

    // An unknown extension writes nothing and says so.
    f.feature->setFileChooser([&](bool, const QString&, const QString&) { return dir.filePath(QStringLiteral("x.pdf")); });
    EXPECT_FALSE(f.feature->saveTableAs());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.pdf"))));
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("warn"));
}

TEST(TableEditorPanel, DialogsStartWhereShiftAndTheBrowseSettingSayAndSaveOpenDocument)
{
    TableFixture f;
    QTemporaryDir dir;
    f.document.file = dir.filePath(QStringLiteral("lap.html"));
    QString folder;
    QString chosen;
    f.feature->setFileChooser([&](bool, const QString& offered, const QString&) {
        folder = offered;
        return chosen;
    });
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    f.feature->setModifierSource([&] { return keys; });
    f.panel->setModified(false);

    // Opening: the program's current folder, with Shift the document's.
    f.actions.trigger(cmd::mi_tableopen);
    EXPECT_EQ(folder, QDir::currentPath());
    keys = Qt::ShiftModifier;
    f.actions.trigger(cmd::mi_tableopen);
    EXPECT_EQ(folder, dir.path());

    // Saving: the document's folder only while setting 7 is 1; an ".ods" reads back the same.
    f.panel->model().setText(1, 1, QStringLiteral("ods cella"));
    chosen = dir.filePath(QStringLiteral("t.ods"));
    f.settings.values[Setting::ProgramBrowse] = QStringLiteral("0");
    ASSERT_TRUE(f.feature->saveTableAs());
    EXPECT_EQ(folder, QDir::currentPath());
    f.settings.values[Setting::ProgramBrowse] = QStringLiteral("1");
    ASSERT_TRUE(f.feature->saveTableAs());
    EXPECT_EQ(folder, dir.path());
    f.panel->setModified(false);
    f.feature->newTable();
    ASSERT_TRUE(f.feature->loadTableFile(chosen));
    EXPECT_EQ(f.panel->model().text(1, 1), QStringLiteral("ods cella"));
}

TEST(TableEditorPanel, ExportsTheSelectedHtmlTableThroughItsPanel)
{
    TableFixture f;
    PanelRegistry registry;
    registerTableExportPanel(registry);
    PanelTestHost host;
    host.createFrom(registry);
    f.feature->setInputPanels(&host);
    auto* panel = qobject_cast<TableExportPanel*>(host.panel(QStringLiteral("pTableExport")));
    ASSERT_TRUE(panel);
    QTemporaryDir dir;
    QString filter;
    f.feature->setFileChooser([&](bool, const QString&, const QString& offered) {
        filter = offered;
        return dir.filePath(QStringLiteral("ki"));
    });

    // Nothing selected and an empty clipboard: the message, no dialog.
    QApplication::clipboard()->clear();
    f.messages.shown.clear();
    f.actions.trigger(cmd::mi_createxls);
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().text, nrv::texts().general(253));
    EXPECT_FALSE(host.isVisible());

    QApplication::clipboard()->setText(QStringLiteral("<table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td><b>2</b></td></tr></table>"));
    // Cancelled: nothing is written, even with the preview filled.
    QTimer::singleShot(0, &host, [&] {
        panel->findChild<QGroupBox*>(QStringLiteral("grpexport2"))->setChecked(true);
        host.runCommand(QStringLiteral("btncancel48Click"), QStringLiteral("btncancel48"));
        host.close();
    });
    f.actions.trigger(cmd::mi_createxls);
    EXPECT_TRUE(filter.isEmpty());

    // Both options, table file format, the preview with its columns swapped.
    QTimer::singleShot(0, &host, [&] {
        panel->findChild<QCheckBox*>(QStringLiteral("chk_tableexport1"))->setChecked(true);
        panel->findChild<QCheckBox*>(QStringLiteral("chk_tableexport2"))->setChecked(true);
        panel->findChild<QRadioButton*>(QStringLiteral("chk_tableexport6"))->setChecked(true);
        panel->refreshPreview();
        panel->preview()->horizontalHeader()->moveSection(1, 2);
        host.runCommand(QStringLiteral("btnexport1Click"), QStringLiteral("btnexport1"));
    });
    f.actions.trigger(cmd::mi_createxls);
    EXPECT_EQ(filter, QStringLiteral("*.tbl"));
    QFile written(dir.filePath(QStringLiteral("ki.tbl")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = tableFile::decode(written.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("col='2' row='2'"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nB\r\n\r\n2\r\n\r\nA\r\n\r\n1\r\n"))) << qPrintable(text);

    // Word format without the preview: the header row is passed over, the cells keep their code.
    QTimer::singleShot(0, &host, [&] {
        panel->findChild<QCheckBox*>(QStringLiteral("chk_tableexport1"))->setChecked(false);
        panel->findChild<QCheckBox*>(QStringLiteral("chk_tableexport2"))->setChecked(false);
        panel->findChild<QRadioButton*>(QStringLiteral("chk_tableexport5"))->setChecked(true);
        EXPECT_FALSE(panel->findChild<QCheckBox*>(QStringLiteral("chk_tableexport3"))->isEnabled());
        panel->findChild<QGroupBox*>(QStringLiteral("grpexport2"))->setChecked(false);
        host.runCommand(QStringLiteral("btnexport1Click"), QStringLiteral("btnexport1"));
    });
    f.actions.trigger(cmd::mi_createxls);
    const QList<OfficeGrid> tables = officeTables::read(dir.filePath(QStringLiteral("ki.docx")));
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables.at(0), OfficeGrid({{"", ""}, {"1", "<b>2</b>"}}));
}

namespace {
struct HiddenTableFixture
{
    FakeSettings settings;
    FakeMessages messages;
    QMainWindow window;
    ActionRegistry actions;
    FakeDocument document;
};
} // namespace

// The bottom panel starts hidden: the table editor is made when first opened. What runs before
// (focus changes, the close check, the stored sizes, the cell editor's users) does not make it,
// and the side page read at start is in front when it is made.
TEST(TableEditorPanel, IsMadeWhenFirstOpenedAndTakesTheSizesStoredBefore)
{
    HiddenTableFixture f;
    auto& [settings, messages, window, actions, document] = f;
    actions.build(&window, ActionRegistry::defaultTable());
    auto* feature = new TableEditorFeature(&window, actions, document, document, nullptr);
    DocEditor* attached = nullptr;
    feature->whenCellEditorMade([&attached](DocEditor* cell) { attached = cell; });
    feature->applyStoredSizes(300, 180, 2);
    QLineEdit elsewhere(&window);
    elsewhere.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(feature->allowsClosing());
    EXPECT_FALSE(feature->tableShown());
    EXPECT_EQ(feature->cellEditor(), nullptr);
    EXPECT_EQ(feature->sideWidth(), 300);
    EXPECT_EQ(feature->sidePage(), 2);
    EXPECT_EQ(feature->panelIfMade(), nullptr);
    EXPECT_EQ(window.findChild<TableEditorPanel*>(), nullptr);
    EXPECT_EQ(attached, nullptr);

    window.show();
    actions.trigger(cmd::mi_tablebar);
    QApplication::processEvents();
    TableEditorPanel* panel = feature->panelIfMade();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(feature->tableShown());
    EXPECT_EQ(attached, panel->cellEditor());
    EXPECT_EQ(panel->sidePages()->currentIndex(), 2);
    EXPECT_EQ(feature->dock()->widget()->findChild<TableEditorPanel*>(), panel);
}

// The style page is made by its maker when the style command first brings it up, once.
TEST(TableEditorPanel, StylePageIsMadeWhenFirstBroughtUp)
{
    HiddenTableFixture f;
    auto& [settings, messages, window, actions, document] = f;
    actions.build(&window, ActionRegistry::defaultTable());
    auto* feature = new TableEditorFeature(&window, actions, document, document, nullptr);
    int made = 0;
    int shown = 0;
    QPointer<QLabel> page;
    feature->setStylePage([&] {
        ++made;
        page = new QLabel(&window);
        return page.data();
    });
    QObject::connect(feature, &TableEditorFeature::stylePageShown, &window, [&] { ++shown; });
    EXPECT_EQ(made, 0);
    window.show();
    actions.trigger(cmd::mi_cssbar);
    actions.trigger(cmd::mi_cssbar);
    actions.trigger(cmd::mi_cssbar);
    QApplication::processEvents();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(feature->dock()->isAncestorOf(page));
}

// Brought up by the window's layout before any page's command, the panel shows the style page,
// its first; brought up by the output's command, the output page.
TEST(TableEditorPanel, PanelRestoredByTheLayoutShowsTheStylePage)
{
    for (const bool byLayout : {true, false}) {
        HiddenTableFixture f;
        auto& [settings, messages, window, actions, document] = f;
        actions.build(&window, ActionRegistry::defaultTable());
        auto* feature = new TableEditorFeature(&window, actions, document, document, nullptr);
        QPointer<QLabel> style;
        feature->setStylePage([&] { return style = new QLabel(&window), style.data(); });
        auto* output = new QLabel(&window);
        feature->setOutputPage(output);
        window.show();
        if (byLayout)
            feature->dock()->show();
        else
            actions.trigger(cmd::mi_cmdbar);
        QApplication::processEvents();
        ASSERT_TRUE(feature->dock()->isVisible());
        auto* pages = feature->dock()->findChild<QStackedWidget*>(QStringLiteral("pgbottom"));
        ASSERT_NE(pages, nullptr);
        if (byLayout) {
            ASSERT_TRUE(style);
            EXPECT_EQ(pages->currentWidget(), style.data());
        } else {
            EXPECT_FALSE(style);
            EXPECT_EQ(pages->currentWidget(), output);
        }
    }
}
