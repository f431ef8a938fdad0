/*
 * Carries out the backup commands for the active document, from making copies to browsing,
 * comparing and restoring them. attach() ties the commands to the methods, which find the
 * document, ask the service's store for its folder or latest copy and pass the result to the host,
 * the tab opener or the editor. The browser is kept nowhere here: it is found again as a child of
 * its tab, and its current row decides which copy a command means. Methods give up quietly when a
 * step yields nothing, except where a message is shown.
 */
#include "documents/backup/BackupCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/LoadedFiles.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "documents/model/Document.h"
#include "documents/window/DocumentWorkspace.h"
#include "documents/backup/BackupBrowser.h"
#include "documents/backup/BackupComments.h"
#include "documents/backup/BackupHost.h"
#include "documents/backup/BackupListing.h"
#include "documents/backup/BackupService.h"
#include "documents/backup/BackupStore.h"
#include "documents/load/DocumentLoader.h"
#include "documents/view/CommandTarget.h"
#include "documents/view/DocumentTab.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"

// The three services are held by reference and have to outlive this object.
BackupCommands::BackupCommands(DocumentWorkspace& documents, BackupService& service, BackupHost& host, QObject* parent)
    : QObject(parent), m_documents(documents), m_service(service), m_host(host)
{}

void BackupCommands::attach(const ActionRegistry& actions)
{
    const auto documentCommands = actions.forArea<Area::Documents>();
    documentCommands.handle(cmd::mi_backupsave, this, [this] { backup(false); });
    documentCommands.handle(cmd::mi_backupsavecomment, this, [this] { backup(true); });
    documentCommands.handle(cmd::mi_backupsaveall, this, [this] { backupAll(); });
    documentCommands.handle(cmd::mi_backupsaveforcompare, this, [this] { backupForComparison(); });
    documentCommands.handle(cmd::mi_backupview, this, [this] { openBrowser(); });
    documentCommands.handle(cmd::mi_backuplog, this, [this] { openLog(); });
    documentCommands.handle(cmd::mi_backupoptions, this, [this] { m_host.showBackupOptions(); });
    documentCommands.handle(cmd::mi_backupdir, this, [this] { showBackupFolder(); });
    documentCommands.handle(cmd::mibackup1, this, [this] { closeBrowser(); });
    documentCommands.handle(cmd::mibackup2, this, [this] { toggleComment(); });
    documentCommands.handle(cmd::mibackup3, this, [this] { compareCopy(); });
    documentCommands.handle(cmd::mibackup4, this, [this] { openCopy(); });
    documentCommands.handle(cmd::mibackup5, this, [this] { showCopy(); });
    documentCommands.handle(cmd::mibackupinfo, this, [this] { m_host.showHelp(QStringLiteral("backup")); });
    // The action is remembered when it is made, because its data holds the kind of folder to show.
    // The handler below reads it at the time of the call and takes kind 1 while there is no
    // action.
    actions.whenMade(cmd::mi_backupdirlast, this, [this](QAction* a) { m_barKind = a; });
    documentCommands.handle(cmd::mi_backupdirlast, this, [this] { showBarFolder(m_barKind ? m_barKind->data().toInt() : 1); });
    documentCommands.handle(cmd::mi_backupfiledel, this, [this] { forgetOriginal(); });
    documentCommands.handle(cmd::mi_backupcompare, this, [this] { compareWithLatest(); });
    documentCommands.handle(cmd::mi_backupchangetobackup, this, [this] { takeLatestBackup(); });
    documentCommands.handle(cmd::mi_backupfileinfo, this, [this] { m_host.showHelp(QStringLiteral("backup")); });

    // The browser's tool bar, made with the first browser.
    m_tools = [&actions] {
        // The order matches the browser's fallback icons, which are chosen by position. The lambda
        // keeps a reference to `actions`, so the registry has to live as long as browsers can be
        // opened.
        QList<QAction*> tools;
        for (ActionId name : {cmd::mibackup2, cmd::mibackupinfo, cmd::mibackup3, cmd::mibackup4, cmd::mibackup5, cmd::mibackup1})
            if (QAction* t = actions.actionToPlace(name))
                tools << t;
        return tools;
    };
}

// With `ask`, CommandTarget decides whether the document counts as saved; without it, a document
// that has no file simply gives null.
Document* BackupCommands::activeSavedDocument(bool ask) const
{
    DocumentTabs& tabs = m_documents.tabs();
    if (ask)
        return CommandTarget(tabs).requireSaved() ? tabs.documentAt(-1) : nullptr;
    Document* d = tabs.view(-1) ? tabs.documentAt(-1) : nullptr;
    return d && d->hasFile() ? d : nullptr;
}

void BackupCommands::backup(bool askComment)
{
    if (m_documents.tabs().count() == 0)
        return;
    // Holding Shift turns the plain command into the one with a comment. The keyboard is queried
    // directly, since the state kept from the last event may be out of date.
    const bool withComment = askComment || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    BackupService::Run run;
    // Fixed before the comment dialog, so the run keeps the tab that was current when the command
    // began.
    run.tab = m_documents.tabs().currentIndex();
    if (withComment) {
        QString comment;
        const QString folder = m_service.store().folderPath(m_documents.tabs().tab(-1) ? m_documents.tabs().tab(-1)->file() : QString());
        // The texts already used in the folder are offered for choice, or none if there is no
        // folder. Refusing the dialog cancels the whole backup.
        if (!m_host.askComment(folder.isEmpty() ? QStringList() : BackupComments::allTexts(folder), comment))
            return;
        run.comment = comment;
    }
    // Serves only as a gate; the service gets the tab's number, not the document.
    if (!activeSavedDocument(true))
        return;
    m_service.createBackups(run);
}

void BackupCommands::backupAll()
{
    // Only the active document is tested here. A run with tab -1 leaves the choice of documents to
    // the service, whereas backup() names one tab.
    if (activeSavedDocument(true))
        m_service.createBackups({-1, QString(), false, BackupPlan::Kind::Normal});
}

void BackupCommands::backupForComparison()
{
    // The same run as in backupAll() apart from its kind.
    if (activeSavedDocument(true))
        m_service.createBackups({-1, QString(), false, BackupPlan::Kind::ForCompare});
}

void BackupCommands::openLog()
{
    // An empty log gives a message instead of an empty new tab.
    if (m_service.log().isEmpty()) {
        nrv::messages().showInfo(nrv::texts().word(94) + QLatin1Char('!'), MessageLevel::Plain);
        return;
    }
    TabOpener::NewOptions o;
    o.initialText = m_service.log().text();
    m_documents.opener().openNew(QLatin1Char('t'), o);
}

// Null gives false without a message, so the result of activeSavedDocument() can be passed in
// untested. After true the document is known not to be null, and callers use it directly.
bool BackupCommands::hasBackups(const Document* d) const
{
    if (!d)
        return false;
    if (!m_service.store().latestCopy(d->path()).isEmpty())
        return true;
    nrv::messages().showInfo(QStringLiteral("Ehhez az állományhoz még nem készült biztonsági mentés: ") + QFileInfo(d->path()).fileName(),
                             MessageLevel::Information);
    return false;
}

void BackupCommands::showBackupFolder()
{
    const Document* d = activeSavedDocument(true);
    if (hasBackups(d))
        m_host.showInFilePanel(m_service.store().folderPath(d->path()));
}

BackupBrowser* BackupCommands::browser(int tab) const
{
    DocumentTab* t = m_documents.tabs().tab(tab);
    // Only direct children are searched, which is enough because openBrowser() makes the browser a
    // child of the tab.
    return t ? t->findChild<BackupBrowser*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool BackupCommands::openBrowser()
{
    const Document* d = activeSavedDocument(true);
    if (!hasBackups(d))
        return false;
    DocumentTab* tab = m_documents.tabs().tab(-1);
    BackupBrowser* b = browser(-1);
    if (!b) {
        int height = nrv::settings().integer(Setting::EditorBackupToolHeight);
        // A stored height under 5, such as 0, becomes 150; the browser may still raise it to fit
        // its tool bar.
        if (height < 5)
            height = 150;
        b = new BackupBrowser(m_tools ? m_tools() : QList<QAction*>(), height, tab);
        // Position 0 puts the browser above everything else in the tab.
        if (auto lay = qobject_cast<QVBoxLayout*>(tab->layout()))
            lay->insertWidget(0, b);
        connect(b, &BackupBrowser::rowChosen, this, [this](const QString& name) { showCommentOf(name); });
        // The name sent is not needed: openCopy() reads the current row itself, as it does for the
        // tool bar command.
        connect(b, &BackupBrowser::rowActivated, this, [this](const QString&) { openCopy(); });
        // Its commands in the shared context menu (kind 21).
        connect(b, &BackupBrowser::menuRequested, this, [this] { emit sharedMenuRequested(21); });
    }
    nrv::messages().showInfo(QStringLiteral("Biztonsági mentések listájának betöltése..."), MessageLevel::Plain);
    const QString folder = m_service.store().folderPath(d->path());
    // Filled on each opening, also when the browser is already there, so that copies made since
    // then appear.
    b->fill(BackupListing::rows(folder, nrv::settings().text(Setting::ProgramDateFormat)));
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
    b->show();
    b->grid()->setFocus();
    return true;
}

void BackupCommands::closeBrowser(int tab)
{
    // A tab without an editor view is left alone.
    if (!m_documents.tabs().view(tab))
        return;
    if (BackupBrowser* b = browser(tab)) {
        nrv::settings().setText(Setting::BackupHeight, QString::number(b->height()));
        // Deleted later because the command can come from a button on the browser's own tool bar,
        // which is still handling the click. Hiding takes it off the screen at once.
        b->deleteLater();
        b->hide();
    }
    // The editor gets the focus back even when no browser was open.
    if (EditorView* e = m_documents.tabs().view(tab))
        e->takeFocus();
}

void BackupCommands::showCommentOf(const QString& name)
{
    const Document* d = m_documents.tabs().documentAt(-1);
    BackupBrowser* b = browser(-1);
    // Does nothing once the program is closing.
    if (!d || !b || nrv::closingFlag)
        return;
    const QString folder = m_service.store().folderPath(d->path());
    nrv::messages().showInfo(nrv::texts().message(25).replace(QStringLiteral("%s"), QStringLiteral("comments.txt")), MessageLevel::Plain);
    // Comments are found by the copy's number, taken from its file name, not by the name itself.
    b->showComment(BackupComments::textOf(folder, BackupStore::copyNumber(name), true));
    nrv::messages().showInfo(QString(), MessageLevel::Plain);
}

void BackupCommands::toggleComment()
{
    BackupBrowser* b = browser(-1);
    if (!b)
        return;
    b->setMemoVisible(!b->memoVisible());
    // Loaded on each switch, since the current row may have been selected without a click and its
    // comment not yet read.
    showCommentOf(b->currentName());
}

// Full path of the copy in the browser's current row. Empty without a document, a browser, a data
// row or a backup folder, so callers test just the string.
QString BackupCommands::currentCopy() const
{
    const Document* d = m_documents.tabs().documentAt(-1);
    const BackupBrowser* b = browser(-1);
    const QString name = b ? b->currentName() : QString();
    if (!d || name.isEmpty())
        return {};
    const QString folder = m_service.store().folderFor(d->path(), true);
    // Joined without a separator, so this relies on folderFor() returning a path that ends in one.
    return folder.isEmpty() ? QString() : folder + name;
}

void BackupCommands::compareCopy()
{
    if (const QString copy = currentCopy(); !copy.isEmpty())
        m_host.compareWithDocument(copy, m_documents.tabs().documentAt(-1));
}

void BackupCommands::openCopy()
{
    if (const QString copy = currentCopy(); !copy.isEmpty())
        m_documents.opener().show(copy);
}

void BackupCommands::showCopy()
{
    if (const QString copy = currentCopy(); !copy.isEmpty())
        m_host.showInFilePanel(copy);
}

void BackupCommands::showBarFolder(int kind)
{
    const Document* d = m_documents.tabs().view(-1) ? m_documents.tabs().documentAt(-1) : nullptr;
    if (!d)
        return;
    // Kind 1 shows the document's own file; other kinds show its latest copy, and nothing happens
    // if there is none.
    if (kind == 1) {
        m_host.showInFilePanel(d->path());
        return;
    }
    if (const QString latest = m_service.store().latestCopy(d->path()); !latest.isEmpty())
        m_host.showInFilePanel(latest);
}

void BackupCommands::forgetOriginal()
{
    const Document* d = m_documents.tabs().view(-1) ? m_documents.tabs().documentAt(-1) : nullptr;
    if (!d)
        return;
    // Here the active document is taken to be a backup copy, and it is the file it was made from
    // that leaves the list of loaded files. An empty answer changes nothing.
    if (const QString original = m_service.store().fileOfCopy(d->path()); !original.isEmpty())
        removeLoadedFile(original);
}

void BackupCommands::compareWithLatest()
{
    Document* d = m_documents.tabs().view(-1) ? m_documents.tabs().documentAt(-1) : nullptr;
    if (!d)
        return;
    // Without a copy this ends silently, unlike the commands that go through hasBackups().
    if (const QString latest = m_service.store().latestCopy(d->path()); !latest.isEmpty())
        m_host.compareWithDocument(latest, d);
}

// Replaces the editor's text with that of the latest copy. The copy is read and opened completely
// before the editor is touched, so each return of false leaves the document as it was.
bool BackupCommands::takeLatestBackup()
{
    Document* d = m_documents.tabs().documentAt(-1);
    EditorView* e = m_documents.tabs().view(-1);
    if (!d || !e)
        return false;
    const QString latest = m_service.store().latestCopy(d->path());
    if (latest.isEmpty())
        return false;
    // No line broken for display: the copy's text replaces the document's as it is.
    LoadedText t = DocumentLoader::read(latest, QString(), 0);
    // A sealed copy is tried with the document's own key; if that is empty or does not open it,
    // the method gives up without asking for another.
    if (t.needsKey() && (d->key().isEmpty() || !DocumentLoader::openSealed(t, latest, d->key(), QString(), nullptr, 0)))
        return false;
    if (!t.ok())
        return false;
    // Groups the replacement so that one undo brings back the whole former text.
    e->buffer().beginUndoAction();
    e->selectAll();
    e->replaceSelectedText(QString::fromUtf8(t.utf8));
    e->buffer().endUndoAction();
    // Reached only after the text was replaced, so a failed attempt leaves the message standing.
    d->hideMessage();
    return true;
}
