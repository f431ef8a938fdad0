// Every command of the main window either works or says that it comes later: walked over the
// window as the composition root builds and shows it. The second walk chooses every enabled
// menu entry (and every hidden command) on a page with the caret in a paragraph and a word
// selected, presses Enter in every dialog it opens, and asks that each one changes or shows
// something, and that what it says is clear: a failure says why, and no setting's inner name.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QStackedWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <iostream>

#include "FakeLauncher.h"
#include "SourcePaths.h"
#include "TestSupport.h"
#include "app/Composition.h"
#include "app/FeatureSet.h"
#include "app/MainWindow.h"
#include "app/frame/PanelStatusBar.h"
#include "core/ProcessFlags.h"
#include "core/ProgramFolders.h"
#include "core/TextTables.h"
#include "core/panels/ControlTags.h"
#include "core/commands/CommandIds.h"
#include "core/commands/ActionRegistry.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "editor/lang/LangActions.h"
#include "editor/lang/LangDefinitions.h"
#include "documents/view/DocumentTabs.h"
#include "documents/window/DocumentWorkspace.h"
#include "platform/SingleInstance.h"
#include "documents/backup/BackupBrowser.h"
#include "tools/clipboard/ClipboardPanel.h"

namespace {
// Whether the command has a handler the registry knows of.
bool handled(const ActionRegistry& registry, const QAction* a)
{
    const QByteArray name = a->objectName().toLatin1();
    return registry.handlers(ActionId{name.constData()}).registered > 0;
}

QString described(const QAction* a)
{
    return a->objectName() + QStringLiteral(" (") + a->text().remove(QLatin1Char('&')) + QLatin1Char(')');
}
} // namespace

// 94 of the table's commands did nothing when chosen: after the start every enabled command has
// exactly one handler, registered by its owner, with nothing connected to it past the registry
// (asked once every command and whatever is done when it is made is made); one that has none
// is disabled with the coming-later tip.
TEST(ActionWalk, EveryEnabledCommandHasOneHandler)
{
    TempProgramFolder folder;
    FakeMessages messages;
    messages.answer = Answer::No;
    nrv::firstRun = false;
    SingleInstance server(folder.path());
    {
        Composition program(server, {});
        MainWindow& w = program.mainWindow();
        // The whole start, as the program runs it: some commands are wired after the window is made.
        program.start(false);
        const ActionRegistry& registry = w.actionRegistry();
        registry.fillMenus();
        QStringList silent, twice, past;
        int walked = 0;
        for (QAction* a : registry.actions()) {
            if (a->isSeparator() || a->objectName().isEmpty())
                continue;
            ++walked;
            if (ActionRegistry::isComingLater(a)) {
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
                EXPECT_EQ(a->statusTip(), ActionRegistry::comingLaterText()) << a->objectName().toStdString();
                continue;
            }
            const QByteArray name = a->objectName().toLatin1();
            const ActionRegistry::Handlers h = registry.handlers(ActionId{name.constData()});
            if (h.pastTheRegistry > 0)
                past << described(a);
            if (!a->isEnabled())
                continue;
            // A submenu's entry opens its submenu.
            if (h.registered == 0 && !a->menu())
                silent << described(a);
            else if (h.registered > 1)
                twice << described(a) + QStringLiteral(": ") + QString::number(h.registered);
        }
        EXPECT_GT(walked, 150);
        EXPECT_TRUE(silent.isEmpty()) << silent.size() << " silent commands:\n  " << silent.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(twice.isEmpty()) << twice.size() << " commands with more than one handler:\n  "
                                     << twice.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(past.isEmpty()) << past.size() << " commands with a handler past the registry:\n  "
                                    << past.join(QStringLiteral("\n  ")).toStdString();
        nrv::closingFlag = true;
        w.close();
        nrv::closingFlag = false;
    }
}

namespace {
// Whatever popup menu a command opens is closed again at once, and counted; a modal window is
// counted, then taken as a user takes it, with Enter, and closed when it stays open after that:
// a window that opened is what the command showed, and what Enter does in it is walked too.
// Without it a dialog would wait for a user.
class ModalCloser : public QObject
{
public:
    ModalCloser()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalCloser::closeOpen);
        m_timer.start();
    }
    int closed = 0;
    QStringList names;
    // Between two commands: the next window shown counts, even when it is the same object.
    void forget()
    {
        m_last = nullptr;
        m_entered = 0;
    }

private:
    void closeOpen()
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++closed;
            names << QString::fromLatin1(popup->metaObject()->className());
            popup->close();
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            m_last = nullptr; // a dialog shown again (the input dialog is one object) counts again
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (modal != m_last) {
            ++closed;
            names << modal->objectName() + QLatin1Char(':') + QString::fromLatin1(modal->metaObject()->className()) + QStringLiteral(" \"")
                    + modal->windowTitle() + QLatin1Char('"');
            m_last = modal;
            m_stage = Stage::Shown;
            // Enter on what has the focus, once the timer's turn is over: what it starts may open
            // a window of its own. A command that keeps opening windows gets Esc only.
            if (dialog && m_entered++ < kEnters) {
                const QPointer<QWidget> target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                QTimer::singleShot(0, dialog, [target] {
                    if (target)
                        QTest::keyClick(target, Qt::Key_Return);
                });
                return;
            }
        }
        // Still open after Enter: Esc; a dialog that refuses its Esc (asks first, say) is ended
        // without asking the second time.
        if (dialog && m_stage == Stage::Shown)
            dialog->reject();
        else if (dialog)
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        m_stage = Stage::Rejected;
    }

    static constexpr int kEnters = 3;
    enum class Stage { Shown, Rejected };
    QTimer m_timer;
    QPointer<QWidget> m_last;
    Stage m_stage = Stage::Shown;
    int m_entered = 0;
};

// What a user can see of the program, and the traces its commands leave: documents, selection,
// marks, ticks, panels, windows, the status bar, the clipboard and the files written.
struct Observed
{
    QByteArray state;
    bool operator==(const Observed&) const = default;
};

QByteArray filesIn(const QString& folder)
{
    QByteArray out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList lines;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        lines << info.filePath() + QLatin1Char('|') + QString::number(info.size()) + QLatin1Char('|')
                + QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    lines.sort();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

Observed observe(MainWindow& w, const QStringList& folders)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    auto add = [&h](const QString& s) {
        h.addData(s.toUtf8());
        h.addData(QByteArrayView("\x1f"));
    };
    QTabWidget* tabs = w.tabWidget();
    add(QString::number(tabs->count()) + QLatin1Char('/') + QString::number(tabs->currentIndex()));
    for (int i = 0; i < tabs->count(); ++i)
        add(tabs->tabText(i) + tabs->tabToolTip(i));
    if (DocEditor* e = w.editorAt(-1)) {
        add(e->buffer().text());
        add(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(e->selStart())
                .arg(e->selLength())
                .arg(e->caretIndex())
                .arg(e->topLine())
                .arg(int(e->look().wordWrap()))
                .arg(e->isReadOnly())
                .arg(e->modified())
                .arg(quintptr(e->look().lexer())));
        add(QString::number(e->look().zoom()) + e->look().font().toString());
        // Marks: every indicator the program uses, over the whole (short) text.
        QString marks;
        for (int indicator = 8; indicator < 32; ++indicator)
            for (int i = 0; i < e->buffer().text().size(); ++i)
                if (e->buffer().indicatorAt(indicator, i))
                    marks += QStringLiteral("%1@%2 ").arg(indicator).arg(i);
        add(marks);
        for (int m = 0; m < 5; ++m)
            add(QString::number(e->look().marginWidth(m)));
    }
    // Ticks of every command and item of the window.
    QString ticks;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->isCheckable())
            ticks += a->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    add(ticks);
    // The widgets showing in the window: panels, bars, pages.
    QStringList visible;
    for (QWidget* child : w.findChildren<QWidget*>())
        if (child->isVisible())
            visible << QString::number(quintptr(child), 16);
    visible.sort();
    add(visible.join(QLatin1Char(',')));
    // What the panels show: the rows of their lists and trees as far as they are unfolded, the
    // current row, and their text boxes.
    for (QAbstractItemView* view : w.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        QString rows = QString::number(view->model()->rowCount()) + QLatin1Char('@') + view->currentIndex().data().toString();
        if (auto* tree = qobject_cast<QTreeView*>(view))
            for (QModelIndex i = tree->model()->index(0, 0); i.isValid(); i = tree->indexBelow(i))
                rows += QLatin1Char('|') + i.data().toString();
        add(rows);
    }
    for (QPlainTextEdit* memo : w.findChildren<QPlainTextEdit*>())
        if (memo->isVisible())
            add(memo->toPlainText());
    for (int p = 0; p < PanelStatusBar::kPanels; ++p)
        add(w.panelStatusBar()->panelText(p));
    add(w.panelStatusBar()->currentMessage());
    add(w.windowTitle() + QString::number(int(w.windowState())));
    // Menu captions (the mode menu names the mode in force), through the menu bar.
    std::function<void(QMenu*)> titles = [&](QMenu* menu) {
        add(menu->title());
        for (QAction* a : menu->actions())
            if (a->menu() && a->menu() != menu)
                titles(a->menu());
    };
    w.actionRegistry().fillMenus();
    for (QAction* top : w.menuBar()->actions())
        if (top->menu())
            titles(top->menu());
    if (const QMimeData* mime = QGuiApplication::clipboard()->mimeData()) {
        add(mime->formats().join(QLatin1Char(',')));
        add(mime->text());
    }
    for (const QString& folder : folders)
        h.addData(filesIn(folder));
    return {h.result()};
}

QSet<QWidget*> visibleWindows()
{
    QSet<QWidget*> out;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() != Qt::ToolTip)
            out.insert(top);
    return out;
}

// Commands that would end the walk itself.
bool endsTheWalk(const QAction* a)
{
    static const QStringList names = {
        QStringLiteral("mi_exit"), // closes the program
    };
    return names.contains(a->objectName());
}

// A page whose selection (from "world" to "<li>two") spans lines in an unsorted list, an empty
// line and blanks at line starts and ends, so that line commands have work too.
const QString kPage = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title>Walk</title>\n<style>\np { color: red; }\n</style>\n"
                                     "</head>\n<body>\n<p>Hello world of walking</p>\n\n  <ul>  \n  <li>two</li>\n  <li>one</li>\n"
                                     "  </ul>\n</body>\n</html>\n");

// The oracles of the commands that rewrite the selected text. A line operation works on whole
// lines: text outside the selection's lines stays, each selected line stays whole in the result
// (a sort only reorders them). A number conversion never changes a letter of a word. Either kind
// that leaves the text as it was says so.
bool isLineOperation(const QString& name)
{
    static const QStringList names = {"mi_text22",  "mi_text25", "mi_text26", "mi_text261", "mi_text262",
                                      "mi_text263", "mi_text27", "mi_text28", "mi_text29",  "Action4"};
    return names.contains(name) || name.startsWith(QLatin1String("acttxt2"));
}

bool changesText(const QString& name)
{
    static const QStringList caretLines = {"mi_text21", "mi_text23", "mi_text24"};
    static const QRegularExpression conversion(QStringLiteral("^mi_text6[0-9]+$"));
    return isLineOperation(name) || caretLines.contains(name) || conversion.match(name).hasMatch();
}

// The words of a text that no number system reads: a run of letters and digits with a letter
// that is neither a hexadecimal digit nor a Roman numeral.
QStringList plainWords(const QString& text)
{
    static const QRegularExpression run(QStringLiteral("[\\p{L}\\p{N}_]+"));
    static const QRegularExpression numberLetters(QStringLiteral("^[0-9A-Fa-fIVXLCDMvxlcdm_]+$"));
    QStringList out;
    for (auto it = run.globalMatch(text); it.hasNext();)
        if (const QString word = it.next().captured(); !numberLetters.match(word).hasMatch())
            out << word;
    return out;
}

QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

// What is wrong with a command's result on `before` with [from, to) selected; empty when nothing.
QString textCommandFault(const QString& name, const QString& before, int from, int to, QString after, bool said)
{
    if (!changesText(name))
        return {};
    after.remove(QLatin1Char('\r')); // the page's own line ends are LF
    if (after == before)
        return said ? QString() : QStringLiteral("left the text as it was and said nothing");
    static const QRegularExpression numberConversion(QStringLiteral("^mi_text6(1[2-9]|20)$"));
    if (numberConversion.match(name).hasMatch() && plainWords(after) != plainWords(before))
        return QStringLiteral("changed letters of words");
    if (!isLineOperation(name))
        return {};
    const qsizetype lineStart = before.lastIndexOf(QLatin1Char('\n'), from - 1) + 1;
    qsizetype lineEnd = before.indexOf(QLatin1Char('\n'), to);
    if (lineEnd < 0)
        lineEnd = before.size();
    const QString prefix = before.left(lineStart), suffix = before.mid(lineEnd);
    if (!after.startsWith(prefix) || !after.endsWith(suffix) || after.size() < prefix.size() + suffix.size())
        return QStringLiteral("changed text outside the selected lines");
    const QString result = after.mid(prefix.size(), after.size() - prefix.size() - suffix.size());
    const QStringList lines = linesOf(before.mid(lineStart, lineEnd - lineStart));
    if (name == QLatin1String("mi_text22")) {
        QStringList had = lines, has = linesOf(result);
        had.sort();
        has.sort();
        return had == has ? QString()
                          : QStringLiteral("sorted parts of lines: \"") + linesOf(result).join(QStringLiteral("\" \"")) + QLatin1Char('"');
    }
    // A wrap breaks the lines at its separator: their words stay, in order.
    if (name == QLatin1String("mi_text27"))
        return result.simplified() == lines.join(QLatin1Char(' ')).simplified() ? QString() : QStringLiteral("lost words of the lines");
    for (const QString& line : lines)
        if (!result.contains(line.trimmed()))
            return QStringLiteral("split the line \"") + line.trimmed() + QLatin1Char('"');
    return {};
}

// The inner names of the settings, as one pattern: their keys of more than one word
// ("PicEditor") and the names of the controls that edit them ("edt_opt3"), standing as words
// outside a path. A message that names one tells the user nothing: it names the field as the
// options show it.
QRegularExpression innerSettingNames()
{
    static const QRegularExpression compound(QStringLiteral("^[A-Z][a-z0-9]+[A-Z][A-Za-z0-9]*$"));
    QStringList names;
    for (const QFileInfo& area : QDir(QStringLiteral(NORVANE_SOURCE_ROOT "/src")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(area.filePath() + QStringLiteral("/settings.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            if (line.startsWith(QLatin1Char('#')) || fields.size() < 7)
                continue;
            if (compound.match(fields.at(3)).hasMatch())
                names << QRegularExpression::escape(fields.at(3));
            if (fields.at(6).contains(QLatin1Char('_')))
                names << QRegularExpression::escape(fields.at(6));
        }
    }
    names.removeDuplicates();
    return QRegularExpression(QStringLiteral("(?:^|[^\\w./])(") + names.join(QLatin1Char('|')) + QStringLiteral(")(?:$|[^\\w.])"));
}

// "A művelet nem sikerült!" that says no more than the command's own caption: the user learns
// that it failed, never why.
bool failsWithoutReason(const QString& text, const QString& caption)
{
    const QString failed = nrv::texts().message(2);
    if (!text.contains(failed))
        return false;
    QString rest = text;
    rest.remove(failed);
    rest.remove(caption);
    static const QRegularExpression filler(QStringLiteral("[\\s\"'„”(),.:!-]"));
    return rest.remove(filler).isEmpty();
}
} // namespace

// Sixteen enabled commands did nothing a user could see (the tag search with the caret in a
// paragraph, the highlight styles with a word selected, the language settings, the clip menu
// with its panel closed, ...), and two answered that they come later. Each enabled entry of
// every menu, and each hidden command, is chosen in turn on a page with a word selected inside a
// paragraph: it has to change or show something, and never answer that it comes later. Its
// dialogs get Enter first. Twenty-two commands answered "A művelet nem sikerült!" without a
// reason (the jump to the last edit in a fresh start among them), and the image editor named
// its setting "PicEditor" as a missing file.
TEST(ActionWalk, EveryEnabledCommandChangesOrShowsSomething)
{
    TempProgramFolder folder;
    ProgramFolders::installShippedFiles(); // the highlighters, clips and lists a user has
    FakeMessages startMessages;
    startMessages.answer = Answer::No;
    FakeLauncher launcher;
    nrv::firstRun = false;
    SingleInstance server(folder.path());
    QTemporaryDir work;
    const QString page = work.filePath(QStringLiteral("walk.html"));
    writeFileBytes(page, kPage.toUtf8());
    {
        Composition program(server, {});
        MainWindow& w = program.mainWindow();
        program.start(false);
        w.openDocument(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.editorAt(-1) && w.editorAt(-1)->buffer().text() == kPage; }, 10000));
        ASSERT_NE(w.editorAt(-1)->look().lexer(), nullptr);
        // What the commands say is recorded from here on (the program's own presenter came with
        // the start), so that a message repeated word for word counts too.
        FakeMessages messages;
        messages.answer = Answer::No;
        ModalCloser closer;

        // The walk's page active in the HTML mode with its own highlighter, its text as written,
        // "world" selected in the paragraph.
        LangDefinitions& languages = *w.features().langDefinitions;
        const QString mode = languages.modeCaption();
        const void* highlighter = w.editorAt(-1)->look().lexer();
        auto prepare = [&] {
            int tab = w.documents()->tabs().tabOfFile(page);
            if (tab >= 0 && w.editorAt(tab) && static_cast<const void*>(w.editorAt(tab)->look().lexer()) != highlighter) {
                // Another highlighter chosen: the page is read again.
                w.tabWidget()->setCurrentIndex(tab);
                w.editorAt(tab)->setModified(false);
                w.actionRegistry().trigger(cmd::mi_closefile);
                tab = w.documents()->tabs().tabOfFile(page);
            }
            if (tab < 0) {
                tab = w.openDocument(page);
                if (w.editorAt(tab))
                    highlighter = w.editorAt(tab)->look().lexer();
            }
            w.tabWidget()->setCurrentIndex(tab);
            if (languages.modeCaption() != mode)
                for (QAction* item : w.features().langActions->modeMenu()->actions())
                    if (item->text() == mode) {
                        item->trigger();
                        break;
                    }
            DocEditor* e = w.editorAt(-1);
            if (!e)
                return;
            e->setReadOnly(false);
            if (e->buffer().text() != kPage)
                e->buffer().setText(kPage);
            const int at = int(kPage.indexOf(QStringLiteral("world")));
            e->setSelStart(at);
            e->setSelLength(int(kPage.indexOf(QStringLiteral("<li>two"))) + 7 - at);
            if (e->look().zoom() == 0)
                e->look().zoomTo(1);
            closer.forget();
            // Something else on the clipboard, so that a copy shows.
            QGuiApplication::clipboard()->setText(QStringLiteral("walk"));
            for (QWidget* top : visibleWindows())
                if (top != &w)
                    top->hide();
            QCoreApplication::processEvents();
        };

        // Commands without a menu entry that sit on a panel's own tool bar or menu act on that
        // panel: it is opened first as a user opens it, with something in it to act on.
        const auto named = [&](const char* name) { return w.actionRegistry().actionToPlace(*commandIdNamed(QString::fromLatin1(name))); };
        const auto switchOn = [&](const char* name) {
            if (QAction* panel = named(name); panel && !panel->isChecked())
                panel->trigger();
            QCoreApplication::processEvents();
        };
        const QString leftFile = work.filePath(QStringLiteral("bal.txt")), rightFile = work.filePath(QStringLiteral("jobb.txt"));
        const auto openPanelOf = [&](const QAction* a) {
            const QString name = a->objectName();
            const auto is = [&name](std::initializer_list<const char*> prefixes) {
                return std::any_of(prefixes.begin(), prefixes.end(), [&name](const char* p) { return name.startsWith(QLatin1String(p)); });
            };
            if (is({"mi_display"})) {
                switchOn("mi_display");
                if (auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("mdisplay")))
                    memo->setPlainText(QStringLiteral("Kijelző sora"));
            } else if (is({"mi_memonew"})) {
                // The notes page in front: the left panel may show another of its pages.
                auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("pgBal"));
                auto* dock = w.findChild<QDockWidget*>(QStringLiteral("tool_left"));
                if (!dock || !dock->isVisible() || !pages || pages->currentIndex() != 0)
                    named("mi_leftbar")->trigger();
                QCoreApplication::processEvents();
            } else if (is({"mi_clipbrd"})) {
                switchOn("mi_clipboard");
                named("mi_copy")->trigger();
                QGuiApplication::clipboard()->setText(QStringLiteral("walk")); // so that copying the entry shows
                if (auto* panel = w.findChild<ClipboardPanel*>(); panel && panel->list()->count() > 0)
                    panel->list()->setCurrentRow(0);
            } else if (is({"mioverview", "mi_overview"})) {
                switchOn("mi_overview");
                for (QTreeView* tree : w.findChildren<QTreeView*>())
                    if (tree->isVisible() && tree->model() && tree->model()->rowCount() > 0)
                        tree->setCurrentIndex(tree->model()->index(0, 0));
            } else if (is({"mibackup", "mi_backup"})) {
                // A copy of the page to browse: made once, the browser opened again when closed.
                const auto browserShows = [&] {
                    const auto browsers = w.findChildren<BackupBrowser*>();
                    return std::any_of(browsers.begin(), browsers.end(), [](const BackupBrowser* b) { return b->isVisible(); });
                };
                if (!browserShows()) {
                    named("mi_backupsave")->trigger();
                    const bool shows = QTest::qWaitFor(
                        [&] {
                            named("mi_backupview")->trigger();
                            return browserShows();
                        },
                        10000);
                    EXPECT_TRUE(shows) << "the backup browser did not open";
                }
            } else if (is({"mi_compare", "micompare"})) {
                // Two files that differ in a line, one on each side (their names on the clipboard).
                switchOn("mi_compare");
                writeFileBytes(leftFile, "egy\nkettő\nhárom\n");
                writeFileBytes(rightFile, "egy\nKETTŐ\nhárom\nnégy\n");
                if (name != QLatin1String("mi_compare1") && name != QLatin1String("micompare1")) {
                    QGuiApplication::clipboard()->setText(leftFile);
                    named("mi_compare1")->trigger();
                    QGuiApplication::clipboard()->setText(rightFile);
                    named("micompare1")->trigger();
                }
                QGuiApplication::clipboard()->setText(name == QLatin1String("micompare1") ? rightFile : leftFile);
            } else if (is({"micolwidth", "mi_fileop", "mi_up", "mi_refresh", "mi_changedir", "mifile", "mifavdirs", "tbf"})) {
                switchOn("mi_filebar");
            } else if (is({"mi_web", "mitoolweb", "mi_forward", "mi_stop"})) {
                // The page in the browser window, loaded.
                named("mi_openbrowser")->trigger();
            } else if (is({"micmd", "mi_cmd1"})) {
                // The command window open, with output to act on.
                switchOn("mi_cmd10");
                if (auto* memo = w.findChild<QPlainTextEdit*>(QStringLiteral("memocmd")))
                    memo->setPlainText(QStringLiteral("[ /tmp> ls ] *****\nwalk.html"));
            } else if (is({"milinkcontrol", "mi_linkcontrol", "miexport"})) {
                // The link checker open on the page, its check ended, the page's entry selected
                // (none for the command that selects it).
                switchOn("mi_linkcontrol");
                if (auto* tree = w.findChild<QTreeView*>(QStringLiteral("tvlc"))) {
                    if (tree->model()->rowCount() == 0) // its entry removed by an earlier command
                        named("milinkcontrol1")->trigger();
                    (void)QTest::qWaitFor(
                        [&] {
                            return tree->model()->rowCount() > 0
                                && !tree->model()->index(0, 0).data().toString().contains(QStringLiteral("(?)"));
                        },
                        10000);
                    tree->setCurrentIndex(name == QLatin1String("mi_linkcontrol7") ? QModelIndex() : tree->model()->index(0, 0));
                }
            } else if (is({"miglobal"})) {
                // Highlighted occurrences of a word to step between, the caret before the first.
                DocEditor* e = w.editorAt(-1);
                e->setSelStart(int(kPage.indexOf(QStringLiteral("li>two"))));
                e->setSelLength(2);
                named("mihighlightwords")->trigger();
                e->setSelStart(int(kPage.indexOf(QStringLiteral("<ul>"))));
                e->setSelLength(0);
            }
            QCoreApplication::processEvents();
        };

        QStringList silent, silentHidden, later, textFaults, unclearAnswers;
        const QRegularExpression innerNames = innerSettingNames();
        int menuEntries = 0, working = 0, hiddenCommands = 0;
        QSet<QAction*> done;
        const QStringList folders = {folder.path(), work.path()};

        auto run = [&](QAction* a, bool inMenu) {
            if (done.contains(a) || endsTheWalk(a))
                return;
            done.insert(a);
            inMenu ? ++menuEntries : ++hiddenCommands;
            prepare();
            if (!inMenu)
                openPanelOf(a);
            const Observed before = observe(w, folders);
            const QSet<QWidget*> windowsBefore = visibleWindows();
            const qsizetype shownBefore = messages.shown.size(), tipsBefore = messages.tips.size(), barsBefore = messages.bars.size();
            const qsizetype launchedBefore = launcher.opened.size() + launcher.started.size() + launcher.revealed.size();
            const int closedBefore = closer.closed;
            const bool wasChecked = a->isChecked();
            const bool modeItem = w.features().langActions->modeMenu()->actions().contains(a);
            const QString modeBefore = languages.modeCaption();
            // A command may rebuild the menu that holds it (a history list): its entry is gone then.
            const QPointer<QAction> alive(a);
            const QString name = described(a), objectName = a->objectName();

            a->trigger();

            auto answered = [&] {
                QStringList out;
                for (qsizetype i = shownBefore; i < messages.shown.size(); ++i)
                    out << messages.shown.at(i).text;
                return out;
            };
            auto showedSomething = [&] {
                // A progress line ("... betöltése...") alone is no answer.
                for (qsizetype i = shownBefore; i < messages.shown.size(); ++i) {
                    const FakeMessages::Entry& m = messages.shown.at(i);
                    if (!m.text.trimmed().isEmpty() && !(m.level == int(MessageLevel::Plain) && m.text.endsWith(QStringLiteral("..."))))
                        return true;
                }
                return messages.tips.size() > tipsBefore || messages.bars.size() > barsBefore
                    || launcher.opened.size() + launcher.started.size() + launcher.revealed.size() > launchedBefore
                    || closer.closed > closedBefore || visibleWindows() != windowsBefore || !(observe(w, folders) == before);
            };
            // Work done in the background (a backup, a loaded list, a comparison) shows a moment
            // later: a backup of every open document takes a while once many are open.
            const bool something = showedSomething() || QTest::qWaitFor(showedSomething, 3000);
            for (const QString& text : answered())
                if (text.contains(ActionRegistry::comingLaterText()))
                    later << name;
            // What the command said has to be clear: why it failed, and names the user knows.
            const QString caption = controls::cleanCaption(alive ? alive->text() : QString());
            QStringList answers = answered(), reasons;
            for (const QString& text : answers)
                if (const QRegularExpressionMatch inner = innerNames.match(text); inner.hasMatch())
                    unclearAnswers << name + QStringLiteral(": names the setting \"") + inner.captured(1) + QStringLiteral("\": ") + text;
            for (const QString& text : answers)
                if (!text.trimmed().isEmpty() && !text.endsWith(QStringLiteral("...")) && !failsWithoutReason(text, caption))
                    reasons << text;
            if (reasons.isEmpty()
                && std::any_of(answers.begin(), answers.end(), [&](const QString& t) { return failsWithoutReason(t, caption); }))
                unclearAnswers << name + QStringLiteral(": failed without saying why");
            if (DocEditor* e = w.editorAt(-1); e && changesText(objectName)) {
                const bool said = messages.shown.size() > shownBefore || closer.closed > closedBefore || messages.bars.size() > barsBefore;
                const int from = int(kPage.indexOf(QStringLiteral("world"))), to = int(kPage.indexOf(QStringLiteral("<li>two"))) + 7;
                if (const QString fault = textCommandFault(objectName, kPage, from, to, e->buffer().text(), said); !fault.isEmpty())
                    textFaults << name + QStringLiteral(": ") + fault;
            }
            // NRV_WALK_TRACE=name,name (or *) prints what the walk saw of those commands.
            if (const QStringList traced = qEnvironmentVariable("NRV_WALK_TRACE").split(QLatin1Char(','));
                traced.contains(objectName) || traced.contains(QStringLiteral("*")))
                std::cout << "[trace] " << name.toStdString() << " closed: "
                          << closer.names.mid(closer.names.size() - (closer.closed - closedBefore)).join(QLatin1Char(' ')).toStdString()
                          << " messages " << (messages.shown.size() - shownBefore) << " closed " << (closer.closed - closedBefore)
                          << " windows " << (visibleWindows() != windowsBefore) << " observed " << !(observe(w, folders) == before)
                          << " enabled " << (alive && alive->isEnabled()) << " said: " << answers.join(QStringLiteral(" | ")).toStdString()
                          << std::endl;
            if (!alive) {
                if (something)
                    ++working;
                else
                    (inMenu ? silent : silentHidden) << name;
                return;
            }
            // A choice already in force (the mode, the selection kind ticked) has nothing to change.
            const bool alreadyChosen = (a->isCheckable() && wasChecked && a->isChecked()) || (modeItem && a->text() == modeBefore);
            if (something || alreadyChosen)
                ++working;
            else
                (inMenu ? silent : silentHidden) << name;
            // A switch goes back, so that the next commands meet the same window.
            if (a->isCheckable() && a->isChecked() != wasChecked && a->isEnabled())
                a->trigger();
        };

        // Before anything is edited: the jump to the last edit has nowhere to go, and says why.
        run(w.actionRegistry().actionToPlace(cmd::mi_lstedt), true);
        // The menus as a user opens them: each fills itself when it opens.
        std::function<void(QMenu*)> walkMenu = [&](QMenu* menu) {
            emit menu->aboutToShow();
            QList<QPointer<QAction>> entries;
            for (QAction* a : menu->actions())
                entries << a;
            for (const QPointer<QAction>& a : entries) {
                if (!a || a->isSeparator() || !a->isVisible())
                    continue;
                if (a->menu()) {
                    walkMenu(a->menu());
                    continue;
                }
                if (a->isEnabled())
                    run(a, true);
            }
            emit menu->aboutToHide();
        };
        for (QAction* top : w.menuBar()->actions())
            if (top->menu())
                walkMenu(top->menu());
        // The commands without a menu entry: shortcuts, tool-bar buttons, context menus.
        for (QAction* a : w.actionRegistry().actions())
            if (!a->isSeparator() && !a->objectName().isEmpty() && a->isEnabled() && !a->menu() && handled(w.actionRegistry(), a))
                run(a, false);

        // The commands that rewrite text once more, on one word of the paragraph selected as a
        // user selects it: a part of one line.
        const int word = int(kPage.indexOf(QStringLiteral("world")));
        const auto onAWord = [&](QAction* a) {
            if (!a->isEnabled() || !changesText(a->objectName()))
                return;
            prepare();
            DocEditor* e = w.editorAt(-1);
            e->setSelStart(word);
            e->setSelLength(5);
            const qsizetype shownBefore = messages.shown.size(), barsBefore = messages.bars.size();
            const int closedBefore = closer.closed;
            a->trigger();
            QCoreApplication::processEvents();
            const bool said = messages.shown.size() > shownBefore || closer.closed > closedBefore || messages.bars.size() > barsBefore;
            if (const QString fault = textCommandFault(a->objectName(), kPage, word, word + 5, e->buffer().text(), said); !fault.isEmpty())
                textFaults << described(a) + QStringLiteral(" on a word: ") + fault;
        };
        std::function<void(QMenu*)> everyEntry = [&](QMenu* menu) {
            for (QAction* a : menu->actions())
                a->menu() ? everyEntry(a->menu()) : onAWord(a);
        };
        everyEntry(w.actionRegistry().menu(cmd::menu::mi_text2));
        everyEntry(w.actionRegistry().menu(cmd::menu::mi_text6));
        onAWord(w.actionRegistry().actionToPlace(cmd::Action4));
        EXPECT_TRUE(textFaults.isEmpty()) << textFaults.size() << " commands rewrote text wrongly or silently:\n  "
                                          << textFaults.join(QStringLiteral("\n  ")).toStdString();

        std::cout << "[ action walk ] enabled menu entries: " << menuEntries << ", hidden commands: " << hiddenCommands
                  << ", working: " << working << ", silent menu entries: " << silent.size()
                  << ", hidden commands without effect here: " << silentHidden.size() << std::endl;
        // Commands that cannot show their work in this walk, and why.
        const QHash<QString, const char*> cannotRunHere = {
            {QStringLiteral("mitoolwebdelhistory"), "the browser's address list is empty in a fresh program folder"},
            {QStringLiteral("micss161"), "the style list is empty until a page's styles are collected: nothing to sort"},
            {QStringLiteral("micss162"), "the style list is empty until a page's styles are collected: nothing to sort"},
            {QStringLiteral("micss163"), "the style list is empty until a page's styles are collected: nothing to sort"},
            {QStringLiteral("mi_back"), "the browser view has shown one page: there is no earlier page"},
            {QStringLiteral("mi_forward"), "the browser view has shown one page: there is no later page"},
            {QStringLiteral("mibackup5"),
             "shows the copy in the file panel, which shows the copies' folder already after "
             "\"Mentések könyvtára\" (mi_backupdirlast) before it"},
            {QStringLiteral("mi_webbrowser1"), "loads the address in the web engine, whose load may end after the walk's wait"},
            {QStringLiteral("mi_tinymce1"), "loads the WYSIWYG page in the web engine, whose load may end after the walk's wait"},
            {QStringLiteral("mi_tinymce2"), "loads the WYSIWYG page in the web engine, whose load may end after the walk's wait"},
            {QStringLiteral("mi_tinymce3"), "puts the WYSIWYG page's code on the clipboard, once the web engine has loaded the page"},
            {QStringLiteral("mi_stop"), "stops a page that is loading: the walk never sees one loading"},
            {QStringLiteral("mi_webrefresh"), "reloading the unchanged page shows the same page"},
            {QStringLiteral("mi_cmd14"), "puts the page's folder into the command window's folder box, which the walk does not read"},
            {QStringLiteral("mispell4"), "analyses the word in the spelling panel's word box, which is empty in the walk"},
            {QStringLiteral("mispell5"), "goes back to the last spelling replacement, and the walk made none"},
            {QStringLiteral("mispell9"), "turns the hidden spelling panel to its hyphenation page, which the walk does not read"},
            {QStringLiteral("mispell8"),
             "turns the spelling panel to its options page (the check took the Hungarian dictionary and left its suggestions), "
             "which the walk does not read; pressed there it opens the options"},
            {QStringLiteral("mi_memosave"), "writes the notes file; an empty memo without a file leaves nothing to write"},
            {QStringLiteral("mi_memodel"), "deletes the note at the memo's caret, which the walk does not put on a note"},
            {QStringLiteral("misource1"), "hides a browser tab's source view, which the walk never shows"},
            {QStringLiteral("mi_linkcontrol3"), "puts the page's folder into the link checker's base box, which the walk does not read"},
            {QStringLiteral("mi_linkcontrol5"), "the walk's page has no links: the tree has no branch to fold"},
            {QStringLiteral("midefault2"), "F8 deletes only while a file list has the keyboard focus, never from elsewhere"},
            {QStringLiteral("mi_leftproperties"),
             "a folder's properties come from the desktop's file manager over D-Bus, which the test session lacks"},
            {QStringLiteral("mi_webproperties"),
             "reads the loaded page, and the walk does not wait for the web engine's load (the answer comes later)"},
        };
        QStringList silentWithoutReason;
        for (const QString& command : std::as_const(silentHidden)) {
            const QString name = command.section(QLatin1Char(' '), 0, 0);
            if (cannotRunHere.contains(name))
                std::cout << "[ action walk ] not run here: " << command.toStdString() << ": " << cannotRunHere.value(name) << std::endl;
            else
                silentWithoutReason << command;
        }
        EXPECT_TRUE(silentWithoutReason.isEmpty())
            << silentWithoutReason.size() << " commands without a menu entry changed and showed nothing, "
            << "with their panel open:\n  " << silentWithoutReason.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_GT(menuEntries, 150);
        // A command that comes later is never shown ticked, whatever opened its panel.
        for (QAction* a : w.actionRegistry().actions()) {
            if (ActionRegistry::isComingLater(a)) {
                EXPECT_FALSE(a->isChecked()) << described(a).toStdString();
            }
        }
        // The element at the caret has its key on the menu item.
        EXPECT_EQ(w.actionRegistry().actionToPlace(cmd::mi_selectactualtag)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        EXPECT_TRUE(silent.isEmpty()) << silent.size() << " commands changed and showed nothing:\n  "
                                      << silent.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(later.isEmpty()) << "enabled commands that answer they come later:\n  "
                                     << later.join(QStringLiteral("\n  ")).toStdString();
        EXPECT_TRUE(unclearAnswers.isEmpty()) << unclearAnswers.size() << " commands answered unclearly:\n  "
                                              << unclearAnswers.join(QStringLiteral("\n  ")).toStdString();
        nrv::closingFlag = true;
        w.close();
        nrv::closingFlag = false;
    }
}
