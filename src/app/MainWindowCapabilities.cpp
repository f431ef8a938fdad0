/*
 * Lets panels and commands reach the main window's parts without knowing them: calls about
 * documents, docks, help, shortcuts and options are forwarded through the window pointer to the
 * part that does the work. Parts such as the documents workspace, the frame wiring or a feature
 * may be absent, so they are looked up on each call and tested for null; the caller then gets an
 * empty value, false or no effect. The object keeps a little state itself: fallback copies of the
 * reopen list and the used-actions path, the user command table, and a flag that merges requests
 * for a full settings write.
 */
#include "app/MainWindowCapabilities.h"
#include "editor/events/EditorEvents.h"
#include "app/BackupWiring.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include "editor/control/DocEditor.h"

#include "app/MainWindow.h"
#include "app/FeatureSet.h"
#include "tools/notes/Notes.h"
#include "files/FileManagerFeature.h"
#include "files/manager/FileManagerPane.h"
#include "app/EditorEventWiring.h"
#include "app/CloseSequence.h"
#include "app/ShortcutQueries.h"
#include "preview/help/HelpPages.h"
#include "app/InputDialogCommands.h"
#include "app/frame/MessageCentre.h"
#include "app/options/InputDialog.h"
#include "app/settings/SettingsLifecycle.h"
#include "app/skins/SkinManager.h"
#include "app/skins/ThemeColors.h"
#include "app/toolbars/FrameWiring.h"
#include "app/toolbars/ToolBarManager.h"
#include "app/toolbars/ToolPalette.h"
#include "tools/ExternalProgramsFeature.h"
#include "documents/load/TabOpener.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "core/ProgramFolders.h"
#include "core/commands/CommandIds.h"
#include "core/messages/Messages.h"

namespace {
// Settings 9 and 343 may hold a bare name: it lies in the data folder's "Data/".
QString resolveListFile(const QString& name)
{
    // A bare name such as "list.txt" becomes "Data/list.txt" in the data folder, while a name with
    // either kind of slash is taken as a path and returned as it is. An empty name stays empty;
    // otherwise it would turn into the path of the folder itself.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    return ProgramFolders::dataPath(QStringLiteral("Data/") + name);
}
} // namespace

// Connects the two lists that outlive a single call to their storage: the test programs to the
// settings records, the user's words to an error message. `stored` may be null, and the lambda
// captures the pointer by value, so the records must live as long as the window, which is the
// connection's context object.
MainWindowCapabilities::MainWindowCapabilities(MainWindow* main, SettingsLifecycle* stored) : m_main(main), m_stored(stored)
{
    // The test programs live in the settings records, which the settings file is written from.
    QObject::connect(&m_testers, &TestProgramList::changed, main, [stored](const QStringList& programs) {
        if (stored)
            stored->records().testers = programs;
    });
    // The user's words are saved in the background; a failed save is told, the words stay.
    QObject::connect(&m_spellChecker.userWords(), &UserWordList::saveFailed, &m_spellChecker,
                     [](const QString& file, const QString& reason) {
                         nrv::messages().showOperationFailed(QStringLiteral("Saját szavak mentése"), file + QStringLiteral(": ") + reason,
                                                             MessageLevel::Warning);
                     });
}

MainWindowCapabilities::~MainWindowCapabilities() = default;

// ---- the active document ----

int MainWindowCapabilities::documentCount() const
{
    return m_main->tabWidget()->count();
}

QString MainWindowCapabilities::fileName() const
{
    return m_main->activeFileName();
}

// Gives a document a name even before it has a file: the full file name if there is one, otherwise
// the tab's caption without the modified mark. A new document shown as "New 1 *" yields "New 1",
// so the key stays the same when the text is edited.
QString MainWindowCapabilities::key() const
{
    const QString file = m_main->activeFileName();
    if (!file.isEmpty())
        return file;
    // Without a tab the index is -1 and the key is empty.
    const int i = m_main->tabWidget()->currentIndex();
    QString caption = i < 0 ? QString() : m_main->tabWidget()->tabText(i);
    // The modified mark is no part of the name.
    if (caption.endsWith(QLatin1String(" *")))
        caption.chop(2);
    return caption;
}

QString MainWindowCapabilities::selectedText() const
{
    DocEditor* e = m_main->editorAt(-1);
    return e ? e->selectedText() : QString();
}

DocEditor* MainWindowCapabilities::editor() const
{
    return m_main->editorAt(-1);
}

DocEditor* MainWindowCapabilities::tabEditor() const
{
    // A document tab is the editor itself or a sheet holding it (with its message bar).
    QWidget* w = m_main->tabWidget()->currentWidget();
    // The tab widget has no current widget while it holds no tabs.
    if (!w)
        return nullptr;
    // The page itself has to be tested first, because findChild() searches the descendants and
    // would miss a page that is the editor.
    if (auto* editor = qobject_cast<DocEditor*>(w))
        return editor;
    return w->findChild<DocEditor*>();
}

QString MainWindowCapabilities::caption() const
{
    // Unlike key(), this keeps the modified mark. Without a tab the index is -1, for which
    // tabText() gives an empty string.
    return m_main->tabWidget()->tabText(m_main->tabWidget()->currentIndex());
}

// ---- the window host ----

QWidget* MainWindowCapabilities::parentWidget() const
{
    return m_main;
}

ActionRegistry& MainWindowCapabilities::actions()
{
    return m_main->actionRegistry();
}

void MainWindowCapabilities::addDock(Qt::DockWidgetArea area, QDockWidget* dock)
{
    m_main->addDockWidget(area, dock);
}

QWidget* MainWindowCapabilities::takeLeftPage(int index, const QString& title, QObject* watcher)
{
    return m_main->takeLeftPage(index, title, watcher);
}

bool MainWindowCapabilities::leftPageShown(const QWidget* page) const
{
    // Both widgets are found by object name, so these strings must match the names set where the
    // left panel is built; after a rename the page would count as not shown.
    auto* dock = m_main->findChild<QDockWidget*>(QStringLiteral("tool_left"));
    auto* pages = m_main->findChild<QStackedWidget*>(QStringLiteral("pgBal"));
    // Being the current page is not enough, as the stack keeps its current page while the dock is
    // hidden. The test of `page` stops a null page from matching an empty stack, whose current
    // widget is null too.
    return dock && dock->isVisible() && pages && page && pages->currentWidget() == page;
}

void MainWindowCapabilities::showSidePage(const QString& panelName, int page)
{
    m_main->messageCentre().showSidePage(panelName, page, true);
}

void MainWindowCapabilities::hideLeftPanel()
{
    if (auto* dock = m_main->findChild<QDockWidget*>(QStringLiteral("tool_left")))
        dock->hide();
}

void MainWindowCapabilities::resetToolBars()
{
    if (FrameWiring* frame = m_main->frameWiring())
        frame->toolBars().saveToolBarPage(true, {});
}

void MainWindowCapabilities::whenTabChanges(QObject* receiver, std::function<void()> call)
{
    // `receiver` is the connection's context, so the calls end when it is destroyed. The new tab
    // index is dropped; the callback has to ask for the active document itself. An empty function
    // must not be passed, since calling it throws.
    QObject::connect(m_main->tabWidget(), &QTabWidget::currentChanged, receiver, [call = std::move(call)] { call(); });
}

InputPanel* MainWindowCapabilities::inputPanel(const QString& name)
{
    InputDialog* dialog = m_main->inputDialogs().inputDialog();
    return dialog ? dialog->panel(name) : nullptr;
}

bool MainWindowCapabilities::openDocument(const QString& fileName)
{
    return m_main->openDocument(fileName) >= 0;
}

// ---- opening documents ----

void MainWindowCapabilities::openFile(const QString& path, const QString& jumpTo)
{
    // A failed open must end here: the editor fetched next is the active one, and the jump would
    // move the caret in whatever document was active before.
    if (m_main->openDocument(path) < 0 || jumpTo.isEmpty())
        return;
    if (DocEditor* e = m_main->editorAt(-1)) {
        bool ok = false;
        const int line = jumpTo.toInt(&ok);
        if (ok && line > 0)
            e->setCaretXY({1, line});
        else
            e->findFirst(jumpTo, false, false, false, false, true, 0, 0);
    }
}

void MainWindowCapabilities::openWrittenFile(const QString& path, Encoding encoding)
{
    DocumentWorkspace* documents = m_main->documents();
    if (!documents)
        return;
    // The caller knows the encoding the file was written with, so it is handed to the opener by
    // name. The path is made absolute, a relative one counting from the current folder.
    TabOpener::ShowOptions o;
    o.encoding = encoding.name();
    documents->opener().show(QFileInfo(path).absoluteFilePath(), TextPosition{}, o);
}

void MainWindowCapabilities::openText(const QString& text)
{
    const int tab = m_main->newDocumentTab();
    if (DocEditor* e = m_main->editorAt(tab))
        e->setText(text);
}

void MainWindowCapabilities::openHtmlText(const QString& html)
{
    DocumentWorkspace* docs = m_main->documents();
    if (!docs)
        return;
    // In contrast to openText(), which fills an empty tab afterwards, the text goes to the opener
    // together with the document kind, and the new document starts out as modified.
    TabOpener::NewOptions o;
    o.initialText = html;
    o.markModified = true;
    docs->opener().openNew(QLatin1Char('h'), o);
}

bool MainWindowCapabilities::showIfOpen(const QString& path)
{
    DocumentWorkspace* docs = m_main->documents();
    // A missing workspace and a file without a tab both give -1, so one test covers them.
    const int tab = docs ? docs->tabs().tabOfFile(path) : -1;
    if (tab < 0)
        return false;
    docs->tabs().activateTab(tab);
    return true;
}

// A tab still waiting to be shown reads the file when it is; edits not saved are never dropped.
bool MainWindowCapabilities::reloadIfOpen(const QString& path)
{
    DocumentWorkspace* docs = m_main->documents();
    const int tab = docs ? docs->tabs().tabOfFile(path) : -1;
    Document* document = tab >= 0 ? docs->tabs().documentAt(tab) : nullptr;
    // False means that nothing was reloaded, either because the file is not open or because its
    // document has unsaved edits.
    if (!document || document->isModified())
        return false;
    return docs->opener().reload(*document, QString(), true);
}

bool MainWindowCapabilities::isOpen(const QString& path) const
{
    DocumentWorkspace* docs = m_main->documents();
    return docs && docs->tabs().tabOfFile(path) >= 0;
}

QStringList MainWindowCapabilities::openFiles() const
{
    DocumentWorkspace* docs = m_main->documents();
    return docs ? docs->tabs().files() : QStringList();
}

QStringList MainWindowCapabilities::recentFiles() const
{
    return reopenList();
}

void MainWindowCapabilities::showInFilePanel(const QString& path)
{
    if (FileManagerFeature* files = m_main->features().fileManager)
        files->showPath(path, 0);
}

QString MainWindowCapabilities::filePanelFolder() const
{
    const FileManagerFeature* files = m_main->features().fileManager;
    return files ? files->paneFolder() : QString();
}

// ---- help ----

QString MainWindowCapabilities::topic() const
{
    return m_main->help().helpKey();
}

void MainWindowCapabilities::setTopic(const QString& key, const QString& anchor)
{
    m_main->help().setHelpKey(key, anchor);
}

void MainWindowCapabilities::openTopic()
{
    // Opens the page for the key that topic() returns, so setTopic() has to come first; openPage()
    // takes its topic directly.
    m_main->help().openLocalHelp(m_main->help().helpKey());
}

void MainWindowCapabilities::openPage(const QString& topic)
{
    m_main->help().openLocalHelp(topic);
}

QString MainWindowCapabilities::commandCaption() const
{
    QAction* help = m_main->action(cmd::mi_openhelp);
    // text() returns a copy, so removing the mnemonic mark leaves the menu entry untouched:
    // "&Help" is given as "Help".
    return help ? help->text().remove(QLatin1Char('&')).trimmed() : QStringLiteral("Súgó");
}

// ---- the commands' keys and names ----

QString MainWindowCapabilities::keyHolder(const QString& keyText) const
{
    // An empty key must not reach the query, since keyList() passes an empty key to get the whole
    // listing.
    if (keyText.isEmpty())
        return {};
    return m_main->shortcuts().queryShortcuts(keyText, false, {}, {});
}

QStringList MainWindowCapabilities::operationNames() const
{
    // No part records user operations yet, so none has a name.
    return {};
}

namespace {
// The caption of the main menu that holds the command, followed up from its submenu; popup
// menus that borrow the command lead to no menu bar and are passed over.
QString topMenuOf(const QAction* action, int depth = 0)
{
    // The depth limit ends the climb if menus should contain each other.
    if (!action || depth > 8)
        return {};
    // Climbs from the command to the menus holding it. For a command in a submenu of File, the
    // first call finds the submenu, the second finds File, and the third finds the menu bar and
    // returns File's title. A menu that leads to no bar gives an empty string and the next holder
    // is tried.
    for (QObject* o : action->associatedObjects()) {
        if (qobject_cast<QMenuBar*>(o))
            return action->menu() ? action->menu()->title() : QString();
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            const QString top = topMenuOf(menu->menuAction(), depth + 1);
            if (!top.isEmpty())
                return top;
        }
    }
    return {};
}
} // namespace

QStringList MainWindowCapabilities::keyList() const
{
    // The listing gives "name%caption%hint%key"; the page shows caption, key and menu.
    QStringList out;
    // The empty key asks for the listing of all shortcuts, one command per line.
    const QStringList lines = m_main->shortcuts().queryShortcuts({}, true, {}, {}).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString name = line.section(QLatin1Char('%'), 0, 0);
        QAction* a = m_main->actionRegistry().find(commandIdNamed(name));
        // Names without a registered action are left out, so the result can be shorter than the
        // listing.
        if (!a)
            continue;
        // The key is read as the last field, so a percent sign in the hint does not shift it. The
        // caption comes from the action, not from the listing: "name%old%hint%Ctrl+S" becomes
        // "name%caption%Ctrl+S%menu".
        out.append(name + QLatin1Char('%') + a->text() + QLatin1Char('%') + line.section(QLatin1Char('%'), -1) + QLatin1Char('%')
                   + topMenuOf(a));
    }
    return out;
}

QString MainWindowCapabilities::assignKey(const QString& name, const QString& keyText)
{
    if (name.isEmpty() || keyText.isEmpty())
        return {};
    // The same query as in keyHolder(), but with the command's name and its new key filled in. An
    // empty name or key returns earlier, so this call cannot be used to clear a shortcut.
    return m_main->shortcuts().queryShortcuts(keyText, false, name, keyText);
}

// ---- what the options keep outside the grid ----

QStringList MainWindowCapabilities::reopenList() const
{
    // The documents keep the list while the program runs.
    if (DocumentWorkspace* documents = m_main->documents())
        return documents->reopen().list().entries();
    // Without a workspace the settings records answer, and without those the copy that
    // setReopenList() left here.
    if (SettingsLifecycle* s = m_stored)
        return s->records().reopen;
    return m_reopen;
}

void MainWindowCapabilities::setReopenList(const QStringList& files, bool markMissing)
{
    // The reopen menu keeps at most setting 50 entries; 0 or less means no limit.
    QStringList list;
    // Blank names and repeats are dropped before the limit is applied, so they use up no places.
    // With a limit of 3, the names a, blank, b, a, c, d become a, b, c. The first occurrence keeps
    // its position, and names are compared exactly, including case.
    for (const QString& f : files)
        if (!f.trimmed().isEmpty() && !list.contains(f))
            list.append(f);
    const int limit = nrv::settings().integer(Setting::ReopenCount);
    if (limit > 0 && list.size() > limit)
        list = list.mid(0, limit);
    // The list is written to every place reopenList() may read from, so that the answer does not
    // depend on which of them exists.
    if (SettingsLifecycle* s = m_stored)
        s->records().reopen = list;
    m_reopen = list;
    if (DocumentWorkspace* documents = m_main->documents()) {
        documents->reopen().list().setEntries(list);
        documents->reopen().refresh(markMissing);
    }
}

QString MainWindowCapabilities::notesFile() const
{
    Notes* notes = m_main->features().notes;
    // The notes feature knows the file in use; without it the path is worked out from the setting.
    return notes ? notes->filePath() : Notes::resolveFile(nrv::settings().text(Setting::NotesFile));
}

void MainWindowCapabilities::setNotesFile(const QString& path)
{
    // The setting is stored even when the notes feature is absent, because notesFile() then falls
    // back on it.
    nrv::settings().setText(Setting::NotesFile, path);
    if (Notes* notes = m_main->features().notes)
        notes->setFilePath(path);
}

void MainWindowCapabilities::saveNotes()
{
    if (Notes* notes = m_main->features().notes)
        notes->save(true);
}

QString MainWindowCapabilities::usedActionsFile() const
{
    // A path set in this run comes before the setting. It is stored as given and resolved on each
    // read, so a bare name keeps following the data folder.
    return resolveListFile(m_usedActions.isEmpty() ? nrv::settings().text(Setting::UsedActionsFile) : m_usedActions);
}

void MainWindowCapabilities::setUsedActionsFile(const QString& path)
{
    m_usedActions = path;
    nrv::settings().setText(Setting::UsedActionsFile, path);
}

QStringList MainWindowCapabilities::saveSettingsFile(int part)
{
    if (SettingsLifecycle* s = m_stored)
        return s->save(part);
    // The returned list names the files that could not be written. With no settings to save from,
    // the settings file itself is reported as failed.
    return {QStringLiteral("config.ini")};
}

void MainWindowCapabilities::startFullSettingsWrite()
{
    // The whole write (history, log, connections) follows on the next turn of the event loop,
    // so the options dialog closes first; the writer reads widgets, so it stays on this thread.
    if (m_fullWritePending)
        return;
    // Requests made before the timer fires are merged into one write.
    m_fullWritePending = true;
    // With the window as context, the call is dropped if the window is destroyed first; the window
    // also owns this object, so `this` is still valid when it runs.
    QTimer::singleShot(0, m_main, [this] {
        // Cleared before the write, so a request that arrives during it schedules another one.
        m_fullWritePending = false;
        // Checked when the timer fires and not when the write is requested, because the close may
        // begin in between.
        if (m_main->closeSequence().isClosing())
            return;
        const QStringList failed = saveSettingsFile(0);
        for (const QString& f : failed)
            nrv::messages().showInfo(f, MessageLevel::Warning);
    });
}

void MainWindowCapabilities::openOptions(int category)
{
    m_main->inputDialogs().openOptions(category, 0);
}

// Brings the running parts in line with settings that are already stored; it reads them and writes
// none, so the new values must be in place before the call.
void MainWindowCapabilities::applyOptions()
{
    Settings& s = nrv::settings();
    if (FrameWiring* look = m_main->frameWiring()) {
        look->applySavedOptions();
        // Setting 178: the general tool bars.
        const bool general = s.text(Setting::CompPaletteVisibleBasic).trimmed() != QLatin1String("0");
        // Just "0", with or without spaces around it, hides the bars; an empty or any other value
        // shows them. The menu command's check mark is set from the same value so that both agree.
        look->toolBars().setMainDockVisible(general);
        if (QAction* a = m_main->action(cmd::mi_toolbars1))
            a->setChecked(general);
    }
    // setChecked() does not emit triggered(), so showing the state does not run the command as a
    // click would.
    if (QAction* a = m_main->action(cmd::mi_clip2))
        a->setChecked(s.integer(Setting::ProgramAutoReplace) == 1);
    m_main->messageCentre().applyLevelColors();
    if (EditorEvents* events = m_main->editorEventWiring().editorEvents())
        events->reloadSettings();
    if (DocumentWorkspace* documents = m_main->documents())
        documents->tabs().refreshActive();
    if (BackupWiring* backups = m_main->features().backups)
        backups->service().setTimers();
}

void MainWindowCapabilities::repaintSkin(bool loadSkin)
{
    FrameWiring* look = m_main->frameWiring();
    if (!look)
        return;
    // Loading a skin ends with the skin manager's repaint; without loading, the theme colours are
    // applied after it as well.
    if (loadSkin) {
        look->skins().repaintWithSkin(1, 0, nullptr);
        return;
    }
    look->skins().repaintWithSkin(0, 1, nullptr);
    applyThemeColors(nullptr, 0, 0, 0);
}

// ---- user commands ----

// ---- the reopen menu ----

QString MainWindowCapabilities::activeCodePage() const
{
    // Index -1 stands for the active tab, as with editorAt().
    const Document* d = m_main->documents() ? m_main->documents()->tabs().documentAt(-1) : nullptr;
    return d ? d->codePage() : QString();
}

Encoding MainWindowCapabilities::activeEncoding() const
{
    const Document* d = m_main->documents() ? m_main->documents()->tabs().documentAt(-1) : nullptr;
    return d ? d->encoding() : Encoding();
}

void MainWindowCapabilities::recordActiveCodePage(int page)
{
    Document* d = m_main->documents() ? m_main->documents()->tabs().documentAt(-1) : nullptr;
    if (!d)
        return;
    d->setCodePage(QString::number(page));
    // The history is keyed by path, so a document without a file keeps the code page just in
    // itself. The value is read back from the document, so both hold the same text.
    if (!d->path().isEmpty())
        m_main->documents()->history().setCell(d->path(), DocProperties::ColCodePage, d->codePage());
    if (QAction* a = m_main->action(cmd::mi_codepage))
        a->setText(QStringLiteral("Kódlap módosítása (%1)").arg(page));
}

void MainWindowCapabilities::editCodePageList()
{
    // Runs the existing menu command, so a disabled command does nothing here either.
    if (QAction* list = m_main->action(cmd::mi_showcodepage))
        list->trigger();
}

QStringList MainWindowCapabilities::historyFileNames() const
{
    return m_main->documents() ? m_main->documents()->history().fileNames() : QStringList();
}

void MainWindowCapabilities::userCommandsChanged()
{
    // The external programs are told first and do not depend on the tool palette, whose absence
    // ends the method below.
    if (ExternalProgramsFeature* programs = m_main->features().externalPrograms)
        programs->userCommandsChanged();
    ToolPalette* palette = m_main->frameWiring() ? m_main->frameWiring()->toolPalette() : nullptr;
    if (!palette)
        return;
    QList<ToolPalette::UserCommand> rows;
    const UserCommandTable& table = m_commands;
    for (int i = 0; i < table.rowCount(); ++i) {
        const QStringList row = table.row(i);
        // Commands are numbered from 1, so table row 0 becomes command 1. value() gives an empty
        // string for a column that a short row lacks.
        rows.append({i + 1, row.value(UserCommandTable::Icon), row.value(UserCommandTable::Program)});
    }
    // The palette gets the complete list each time, including an empty one when the table has no
    // rows.
    palette->setUserCommands(rows);
}
