// The comparison panel as the user drives it: sources chosen by the commands, comparisons run
// on workers, stepping through differences, opening and taking lines over into documents, the
// identical-texts question and closing pages while work runs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QImage>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>

#include "SaveSupport.h"
#include "TestSupport.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/model/Document.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/compare/ComparisonCommands.h"
#include "documents/compare/ComparisonPage.h"
#include "documents/compare/ComparisonPainter.h"
#include "documents/compare/ComparisonPanel.h"
#include "editor/control/DocEditor.h"

namespace {

struct Fixture
{
    TempProgramFolder folder;
    FakeSettings settings;
    FakeMessages messages;
    QTemporaryDir dir;
    QMainWindow window;
    ActionRegistry actions;
    QTabWidget* tabs = nullptr;
    TestDialogs dialogs;
    LangDefinitions defs;
    std::unique_ptr<DocumentWorkspace> ws;
    std::unique_ptr<ComparisonCommands> commands;

    Fixture()
    {
        actions.build(&window, ActionRegistry::defaultTable());
        tabs = new QTabWidget(&window);
        window.setCentralWidget(tabs);
        ws = std::make_unique<DocumentWorkspace>(defs, tabs, nullptr, dialogs);
        commands = std::make_unique<ComparisonCommands>(*ws, actions, &window);
        window.resize(1000, 700);
    }
    ~Fixture()
    {
        commands->shutdown();
        commands.reset();
        ws.reset();
    }

    QString file(const QString& name, const QByteArray& bytes) { return writeFileBytes(dir.filePath(name), bytes); }
    DocEditor* open(const QString& path)
    {
        ws->opener().show(path);
        return ws->tabs().editor(-1);
    }
    void trigger(ActionId name) { actions.action(name)->trigger(); }
    ComparisonPage* page() const { return commands->page(); }
    // Waits for the comparison started last; false when none ended in time.
    bool compared(QSignalSpy& done, int count = 1)
    {
        while (done.count() < count)
            if (!done.wait(20000))
                return false;
        return true;
    }
    // Two files compared from the commands; the page, or nullptr when no comparison ended.
    ComparisonPage* compareFiles(const QString& left, const QString& right)
    {
        QSignalSpy done(commands.get(), &ComparisonCommands::comparisonDone);
        commands->run(ComparisonCommands::LoadLeft, left, ComparisonSource::File);
        commands->run(ComparisonCommands::LoadRight, right, ComparisonSource::File);
        commands->run(ComparisonCommands::Compare);
        return compared(done) ? page() : nullptr;
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(page()->grid(), &press);
    }
    QString lastInfo() const { return messages.shown.isEmpty() ? QString() : messages.shown.last().text; }
};

} // namespace

// A file against its changed document: the rows, the summary, stepping, the end of the
// differences, and a take-over that keeps the document's lines apart from the one changed.
TEST(ComparisonPanel, FileAgainstDocumentStepAndTakeOver)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("page.html"), "one\ntwo\nthree\nfour\nfive\n");
    DocEditor* editor = f.open(path);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("one\nTWO\nthree\nfour\nfive\nsix\n"));
    f.actions.action(cmd::mi_compare8)->setChecked(false); // stepping per changed line
    QSignalSpy done(f.commands.get(), &ComparisonCommands::comparisonDone);
    f.commands->compareFileWithDocument(path);
    ASSERT_TRUE(f.compared(done));
    ComparisonPage* p = f.page();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(f.commands->panel()->isVisibleTo(&f.window));
    EXPECT_FALSE(p->detailPanel()->isVisibleTo(p));
    EXPECT_TRUE(f.actions.action(cmd::mi_compare)->isChecked());
    EXPECT_EQ(p->caption(), QStringLiteral("page.html | page.html [") + nrv::texts().word(84) + QLatin1Char(']'));
    EXPECT_EQ(f.commands->panel()->pages()->tabText(0), p->caption());
    EXPECT_EQ(p->sideLabel(ComparisonSide::Left)->text(), QLatin1Char(' ') + path);
    const ComparisonState& s = p->state();
    ASSERT_EQ(s.rowCount(), 6);
    EXPECT_EQ(s.summary(nrv::texts().general(232)), QStringLiteral("Egyezés: 4. Eltérés: 1. Új: 1. Törölt: 0"));
    // The first difference is current; stepping reaches the next, then says there is no more.
    EXPECT_EQ(p->currentRow(), 1);
    f.key(Qt::Key_Right);
    EXPECT_EQ(p->currentRow(), 5);
    EXPECT_EQ(f.lastInfo(), p->state().summary(nrv::texts().general(232)));
    f.key(Qt::Key_Right);
    EXPECT_EQ(p->currentRow(), 5);
    EXPECT_EQ(f.lastInfo(), nrv::texts().general(218));
    f.key(Qt::Key_Left);
    EXPECT_EQ(p->currentRow(), 1);

    // Shift+Right takes the left line (the file's) over into the right side, the document.
    f.key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(f.ws->tabs().editor(-1), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\n"));
    EXPECT_TRUE(editor->modified());

    // Closing the page closes the panel.
    f.trigger(cmd::micompare7);
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_FALSE(f.commands->panel()->isVisibleTo(&f.window));
    EXPECT_FALSE(f.actions.action(cmd::mi_compare)->isChecked());
}

TEST(ComparisonPanel, SourcesFromTheCommands)
{
    Fixture f;
    const QString left = f.file(QStringLiteral("left.txt"), "a\nb\nc\n");
    const QString right = f.file(QStringLiteral("right.txt"), "a\nx\nc\nd\n");
    DocEditor* editor = f.open(left);
    ASSERT_NE(editor, nullptr);
    QSignalSpy done(f.commands.get(), &ComparisonCommands::comparisonDone);
    // The active document on the left, a chosen file on the right.
    f.trigger(cmd::mi_compare3);
    f.dialogs.filesToOpen = {right};
    EXPECT_FALSE(f.page()->state().isCompared());
    ASSERT_TRUE(f.compared(done, 1)); // nothing on the right yet: no comparison
    EXPECT_EQ(f.page()->state().rowCount(), 3);
    f.trigger(cmd::micompare5);
    ASSERT_TRUE(f.compared(done, 2));
    ComparisonPage* p = f.page();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caption(), QStringLiteral("left.txt [") + nrv::texts().word(84) + QStringLiteral("] | right.txt"));
    EXPECT_EQ(p->state().counts().modified, 1);
    EXPECT_EQ(p->state().counts().added, 1);
    // A cancelled open dialog changes nothing.
    f.dialogs.filesToOpen = {};
    f.trigger(cmd::micompare5);
    EXPECT_EQ(p->state().side(ComparisonSide::Right).sourceName, right);

    // The clipboard's text on the right.
    QApplication::clipboard()->setText(QStringLiteral("a\nb\nc"));
    const int before = int(done.count());
    f.trigger(cmd::micompare2);
    ASSERT_TRUE(f.compared(done, before + 1));
    EXPECT_EQ(p->state().side(ComparisonSide::Right).shortDescription, QLatin1Char('[') + nrv::texts().word(96) + QLatin1Char(']'));

    // Left lines of the selected rows to the clipboard.
    f.trigger(cmd::micompare6);
    ASSERT_TRUE(f.compared(done, before + 2));
    p->grid()->selectAll();
    f.trigger(cmd::micompare_11);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\nc"));

    // A refresh after an edit loads both sides again and keeps the row the user was on,
    // unless the automatic refresh is on: then the first difference is current.
    p->setCurrentRow(0);
    editor->setText(QStringLiteral("a\nb\nchanged\n"));
    f.trigger(cmd::micompare6);
    ASSERT_TRUE(f.compared(done, before + 3));
    EXPECT_EQ(p->state().counts().modified, 1);
    EXPECT_EQ(p->currentRow(), 0);
    f.actions.action(cmd::mi_compare14)->setChecked(true);
    f.trigger(cmd::micompare6);
    ASSERT_TRUE(f.compared(done, before + 4));
    EXPECT_EQ(p->currentRow(), 2);
}

TEST(ComparisonPanel, IdenticalTextsOfferToClose)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("same.txt"), "x\ny\n");
    f.open(path);
    QSignalSpy done(f.commands.get(), &ComparisonCommands::comparisonDone);
    f.messages.answer = Answer::No; // No: the page stays
    f.commands->compareFileWithDocument(path);
    ASSERT_TRUE(f.compared(done));
    ASSERT_NE(f.page(), nullptr);
    ASSERT_FALSE(f.messages.shown.isEmpty());
    EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no"));
    EXPECT_TRUE(f.messages.shown.last().text.startsWith(QStringLiteral("A két tartalom megegyezik")));
    f.messages.answer = Answer::Yes; // Yes closes it
    f.trigger(cmd::micompare6);
    ASSERT_TRUE(f.compared(done, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_FALSE(f.commands->panel()->isVisibleTo(&f.window));

    // A file that does not exist: nothing happens.
    f.commands->compareFileWithDocument(f.dir.filePath(QStringLiteral("none.txt")));
    EXPECT_EQ(f.page(), nullptr);
}

// Ctrl+arrow opens a side's line; a row that side lacks opens the nearest line above it.
TEST(ComparisonPanel, OpenLinesAndTheDetailView)
{
    Fixture f;
    f.actions.action(cmd::mi_compare8)->setChecked(true); // detail mode
    const QString left = f.file(QStringLiteral("l.css"), "a {\ncolor: red;\n}\n");
    const QString right = f.file(QStringLiteral("r.css"), "a {\ncolor: blue;\nmargin: 0;\n}\n");
    ComparisonPage* p = f.compareFiles(left, right);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->detailPanel()->isVisibleTo(p));
    ASSERT_EQ(p->currentRow(), 1);
    // The detail view shows the current modified line; stepping selects its changed runs.
    EXPECT_FALSE(p->detailEditor(ComparisonSide::Left)->toPlainText().isEmpty());
    EXPECT_EQ(p->numberBox(ComparisonSide::Right)->text(), QStringLiteral(" 2"));
    f.key(Qt::Key_Right);
    EXPECT_EQ(p->currentRow(), 1);
    EXPECT_TRUE(p->detailEditor(ComparisonSide::Left)->textCursor().hasSelection());

    QSignalSpy opened(p, &ComparisonPage::openLineRequested);
    p->setCurrentRow(2); // "margin: 0;" only on the right
    f.key(Qt::Key_Left, Qt::ControlModifier);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().at(0).toString(), left);
    EXPECT_EQ(opened.first().at(1).toInt(), 2);
    // The file is open at that line now.
    ASSERT_NE(f.ws->tabs().editor(-1), nullptr);
    EXPECT_EQ(f.ws->tabs().documentAt(-1)->path(), left);
    EXPECT_EQ(f.ws->tabs().editor(-1)->caretY(), 2);

    // Taking the right's extra line into the left inserts it, not over the line above.
    f.trigger(cmd::mi_compare9);
    EXPECT_EQ(f.ws->tabs().editor(-1)->text(), QStringLiteral("a {\ncolor: red;\nmargin: 0;\n}\n"));
}

// Every added, removed and changed row is marked across the grid, also on the side that has
// no line in it; the lines and the detail view show the texts as they stand, and the counts of
// the comparison stand between the sides' names.
TEST(ComparisonPanel, EveryChangedRowIsMarkedAndLinesShowAsTheyAre)
{
    Fixture f;
    f.actions.action(cmd::mi_compare8)->setChecked(true); // detail mode
    const QString meta = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html\">");
    const QString left = f.file(QStringLiteral("old.html"), "one\ntwo\n<head>\nthree\n");
    const QString right = f.file(QStringLiteral("new.html"), "one\nTWO\n" + meta.toUtf8() + "\nthree\nfour\nfive\nsix\n");
    f.window.show();
    ComparisonPage* p = f.compareFiles(left, right);
    ASSERT_NE(p, nullptr);
    const ComparisonState& s = p->state();
    ASSERT_EQ(s.rowCount(), 7);
    EXPECT_EQ(p->summaryLabel()->text(), s.summary(nrv::texts().general(232)));

    QTableView* grid = p->grid();
    grid->resize(900, 400);
    p->spreadColumns(grid->viewport()->width());
    const QImage shot = grid->viewport()->grab().toImage();
    const QColor back = ComparisonColors::fromSettings(p->palette()).back;
    for (int row = 0; row < s.rowCount(); ++row)
        for (int column : {1, 3}) {
            const QRect cell = grid->visualRect(grid->model()->index(row, column));
            const QColor seen = shot.pixelColor(cell.right() - 3, cell.center().y());
            EXPECT_EQ(seen == back, s.rows()[std::size_t(row)].kind == DiffKind::Unchanged) << "row " << row << " column " << column;
        }

    // The lines as they are, in the grid and in the detail view of a changed row.
    EXPECT_EQ(grid->model()->index(2, 1).data().toString(), QStringLiteral("<head>"));
    EXPECT_EQ(grid->model()->index(2, 3).data().toString(), meta);
    p->setCurrentRow(2);
    EXPECT_EQ(p->detailEditor(ComparisonSide::Left)->toPlainText(), QStringLiteral("<head>"));
    EXPECT_EQ(p->detailEditor(ComparisonSide::Right)->toPlainText(), meta);
}

// A source that is not there says so: no selection, no text on the clipboard, no document.
TEST(ComparisonPanel, AMissingSourceSaysSo)
{
    Fixture f;
    QApplication::clipboard()->clear();
    f.trigger(cmd::mi_compare3);
    EXPECT_TRUE(f.lastInfo().startsWith(QStringLiteral("Nincs megnyitott dokumentum"))) << f.lastInfo().toStdString();
    f.messages.shown.clear();
    f.trigger(cmd::micompare2);
    EXPECT_TRUE(f.lastInfo().contains(QStringLiteral("Vágólapon nincs szöveg"))) << f.lastInfo().toStdString();
    f.open(f.file(QStringLiteral("a.txt"), "a\n"));
    f.messages.shown.clear();
    f.trigger(cmd::mi_compare4);
    EXPECT_TRUE(f.lastInfo().contains(QStringLiteral("nincs kijelölt szöveg"))) << f.lastInfo().toStdString();
    EXPECT_EQ(f.page(), nullptr);
}

// Closing a document the page compares closes the page and says why; the panel stays.
TEST(ComparisonPanel, ClosingAComparedDocumentClosesItsResult)
{
    Fixture f;
    const QString left = f.file(QStringLiteral("doc.txt"), "a\nb\n");
    const QString right = f.file(QStringLiteral("other.txt"), "a\nc\n");
    f.window.show();
    ASSERT_NE(f.open(left), nullptr);
    QSignalSpy done(f.commands.get(), &ComparisonCommands::comparisonDone);
    f.trigger(cmd::mi_compare3);
    f.dialogs.filesToOpen = {right};
    ASSERT_TRUE(f.compared(done, 1));
    f.trigger(cmd::micompare5);
    ASSERT_TRUE(f.compared(done, 2)) << done.count() << " " << f.lastInfo().toStdString();
    ASSERT_NE(f.page(), nullptr);
    f.ws->tabs().closeTab(-1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.page(), nullptr);
    EXPECT_TRUE(f.commands->panel()->isVisible());
    EXPECT_TRUE(f.lastInfo().contains(QStringLiteral("doc.txt"))) << f.lastInfo().toStdString();
}

// Beside another panel at the bottom, the comparison panel opens wide enough for two texts;
// each of its tool buttons names what it does.
TEST(ComparisonPanel, OpensWideBesideAnotherBottomPanelWithATipOnEveryButton)
{
    Fixture f;
    auto* other = new QDockWidget(QStringLiteral("Táblázat"), &f.window);
    other->setWidget(new QWidget(other));
    f.window.addDockWidget(Qt::BottomDockWidgetArea, other);
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    f.trigger(cmd::mi_compare);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.commands->panel()->width() >= f.window.width() / 2 - 10; }))
        << f.commands->panel()->width() << " of " << f.window.width();
    EXPECT_TRUE(other->isVisible());

    for (int bar = 0; bar < 3; ++bar)
        for (QAction* a : f.commands->panel()->toolBar(bar)->actions()) {
            if (a->isSeparator() || !a->isVisible())
                continue;
            QWidget* button = f.commands->panel()->toolBar(bar)->widgetForAction(a);
            ASSERT_NE(button, nullptr) << a->objectName().toStdString();
            EXPECT_FALSE(button->toolTip().trimmed().isEmpty()) << a->objectName().toStdString();
        }
}

// Closing the page while a large comparison runs: the work stops and nothing reaches the page.
TEST(ComparisonPanel, ClosingDuringAComparison)
{
    Fixture f;
    QByteArray a, b;
    for (int i = 0; i < 200000; ++i) {
        a += "line " + QByteArray::number(i) + "\n";
        b += (i % 3 ? "line " : "other ") + QByteArray::number(i * 7) + "\n";
    }
    const QString left = f.file(QStringLiteral("a.txt"), a);
    const QString right = f.file(QStringLiteral("b.txt"), b);
    f.commands->run(ComparisonCommands::LoadLeft, left, ComparisonSource::File);
    f.commands->run(ComparisonCommands::LoadRight, right, ComparisonSource::File);
    f.commands->run(ComparisonCommands::Compare);
    ComparisonPage* p = f.page();
    ASSERT_NE(p, nullptr);
    QSignalSpy loaded(p, &ComparisonPage::sideLoaded);
    while (loaded.count() < 2)
        ASSERT_TRUE(loaded.wait(20000));
    EXPECT_TRUE(p->isBusy());
    f.trigger(cmd::micompare7);
    EXPECT_EQ(f.page(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.commands->panel()->pool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.commands->panel()->isVisibleTo(&f.window));
}

// The tab list's entry of the text comparer opens its tab once, and again from then on.
TEST(ComparisonPanel, TextComparerTabFromTheTabList)
{
    Fixture f;
    const QString path = f.file(QStringLiteral("a.txt"), "a\n");
    f.open(path);
    const QString entry = QLatin1Char('<') + nrv::texts().word(23) + QLatin1Char('>');
    QObject::connect(&f.ws->tabs(), &DocumentTabs::comparisonTabRequested, f.commands.get(), &ComparisonCommands::showTextComparerTab);
    f.ws->tabs().activateEntry(entry);
    ASSERT_EQ(f.tabs->count(), 2);
    EXPECT_EQ(f.tabs->currentIndex(), 1);
    EXPECT_EQ(f.tabs->tabText(1), entry);
    QWidget* comparer = f.tabs->currentWidget();
    EXPECT_EQ(comparer->objectName(), QStringLiteral("pfilecompare"));
    EXPECT_NE(comparer->findChild<DocEditor*>(QStringLiteral("syncompleft")), nullptr);
    EXPECT_NE(comparer->findChild<DocEditor*>(QStringLiteral("syncompright")), nullptr);
    // No document is active behind it, and the tab list keeps its entry.
    EXPECT_EQ(f.ws->documents().active(), nullptr);
    EXPECT_TRUE(f.ws->tabs().tabList().entries().contains(entry));
    f.tabs->setCurrentIndex(0);
    f.ws->tabs().activateEntry(entry);
    EXPECT_EQ(f.tabs->count(), 2);
    EXPECT_EQ(f.tabs->currentIndex(), 1);
}

// Lines compare without their line ends, so equal lines with CR LF against LF, with a final
// line end on one side only, or with mixed line ends in swapped places, once passed for
// identical texts. They differ in line ends: the
// user is told so and may ignore them; the trimming option ignores them without asking.
TEST(ComparisonPanel, TextsThatDifferOnlyInLineEndsAreNotIdentical)
{
    const struct
    {
        const char* name;
        QByteArray file;
        QByteArray document;
        const char* told;
    } cases[] = {
        {"crlf.txt", "x\r\ny\r\n", "x\ny\n", "bal: CRLF, záró sorvéggel; jobb: LF, záró sorvéggel"},
        {"final.txt", "x\ny\n", "x\ny", "bal: LF, záró sorvéggel; jobb: LF, záró sorvég nélkül"},
        // The same kinds in swapped places: both lines differ.
        {"swapped.txt", "x\r\ny\n", "x\ny\r\n",
         "bal: CRLF+LF, záró sorvéggel; jobb: CRLF+LF, záró sorvéggel; eltérő sorvég 2 sorban: 1, 2"},
    };
    for (const auto& c : cases) {
        Fixture f;
        const QString path = f.file(QString::fromLatin1(c.name), c.file);
        DocEditor* editor = f.open(path);
        ASSERT_NE(editor, nullptr);
        editor->setText(QString::fromUtf8(c.document));
        QSignalSpy done(f.commands.get(), &ComparisonCommands::comparisonDone);
        f.messages.answer = Answer::No; // the line ends count: the page stays with them told
        f.commands->compareFileWithDocument(path);
        ASSERT_TRUE(f.compared(done)) << c.name;
        ASSERT_FALSE(f.messages.shown.isEmpty());
        const QString told = f.messages.shown.last().text;
        EXPECT_TRUE(told.startsWith(QStringLiteral("A szövegek csak a sorvégekben különböznek"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.told))) << told.toStdString();
        EXPECT_EQ(f.messages.shown.last().kind, QStringLiteral("yes-no"));
        ASSERT_NE(f.page(), nullptr);

        // Ignoring them leads on to the identical-texts question.
        f.messages.answer = Answer::No;
        QAction* ignore = f.actions.action(cmd::mi_compare13);
        ASSERT_NE(ignore, nullptr);
        ignore->setCheckable(true);
        ignore->setChecked(true); // trimming ignores what stands at line ends: nothing to ask
        f.trigger(cmd::micompare6);
        ASSERT_TRUE(f.compared(done, 2));
        EXPECT_TRUE(f.messages.shown.last().text.startsWith(QStringLiteral("A két tartalom megegyezik")));
        ignore->setChecked(false);
        f.messages.answer = Answer::Yes;
        f.trigger(cmd::micompare6);
        ASSERT_TRUE(f.compared(done, 3));
        EXPECT_TRUE(f.messages.shown.last().text.startsWith(QStringLiteral("A két tartalom megegyezik")));
        EXPECT_TRUE(f.messages.shown.at(f.messages.shown.size() - 2).text.startsWith(QStringLiteral("A szövegek csak a sorvégekben")));
    }
}

// The panel's tool bars and page control are made when it first shows or a comparison starts;
// the checks and commands that find no page before that do not make them.
TEST(ComparisonPanel, ContentsAreMadeWhenFirstShown)
{
    Fixture f;
    ComparisonPanel* panel = f.commands->panel();
    EXPECT_EQ(f.page(), nullptr);
    f.trigger(cmd::micompare7); // frees the page: there is none
    f.trigger(cmd::micompare9); // the next difference: none either
    EXPECT_FALSE(panel->findChild<QTabWidget*>(QStringLiteral("pgdiff")));
    EXPECT_FALSE(panel->widget());

    f.window.show();
    f.trigger(cmd::mi_compare);
    ASSERT_TRUE(panel->isVisible());
    auto* bar = panel->findChild<QToolBar*>(QStringLiteral("tbCompareLeft"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->actions().contains(f.actions.action(cmd::mi_compare3)));
    EXPECT_EQ(panel->toolBar(0), bar);
    EXPECT_FALSE(panel->pages()->isVisibleTo(panel)); // no result page yet
}
