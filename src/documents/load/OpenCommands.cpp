/*
 * Decides what a name means and opens it. openSelection filters the selected words and hands a
 * name, or an empty string for the dialog, to openName, which tries the meanings in a fixed order:
 * remote reference, web address, address for another program, place in the active document, then
 * local path. Local files go on through openAt, which also places the caret, while the dialog's
 * choice goes to openChosen and its stepped run. The reopen commands take their entries from the
 * reopen list and tell remote files by their working copies. Tabs are made by the shared
 * TabOpener, and index -1 means the active tab throughout.
 */
#include "documents/load/OpenCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaMethod>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/text/TextKindChecks.h"
#include "documents/history/HistoryBridge.h"
#include "documents/names/NamePosition.h"
#include "documents/reopen/ReopenMenus.h"
#include "documents/load/FileBatchOpen.h"
#include "documents/load/TabOpener.h"
#include "documents/load/RemoteReference.h"
#include "documents/view/CommandTarget.h"
#include "documents/view/DocumentTabs.h"
#include "editor/control/EditorView.h"
#include "editor/control/TextBuffer.h"
#include "utils/FileAccess.h"
#include "utils/AtomicFile.h"
#include "core/routines/DesktopActions.h"
#include "utils/FileRoutines.h"
#include "core/ProgramFolders.h"
#include "utils/TextPlaces.h"

// The five references are kept and must outlive this object.
OpenCommands::OpenCommands(DocumentTabs& tabs, TabOpener& opener, HistoryBridge& history, ReopenMenus& reopen, DocumentDialogs& dialogs,
                           QObject* parent)
    : QObject(parent), m_tabs(tabs), m_opener(opener), m_history(history), m_reopen(reopen), m_dialogs(dialogs)
{}

namespace {
// A name as written in a text: without surrounding blanks and quotes.
QString cleanName(const QString& text)
{
    // At most one quote goes from each end, and each end is checked alone, so a name selected with
    // only its opening quote is cleaned too.
    QString name = NamePosition::trimControls(text);
    if (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"')) || name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    return name;
}
} // namespace

void OpenCommands::openChosen(const QStringList& files)
{
    // An earlier run still going is ended before its object is replaced below, so two lists do not
    // open tabs in turns.
    if (m_batch)
        m_batch->stop();
    nrv::messages().showInfo(nrv::texts().general(22), MessageLevel::Plain);
    m_batch = std::make_unique<FileBatchOpen>(files, [this](const QString& file, bool show) {
        // The result tells the run whether the file opened; `show` is true for the file to be
        // brought into view.
        return m_opener.show(file, TextPosition{}, TabOpener::ShowOptions{.show = show});
    });
    // Connected before start(), because a short list is finished within that call and its signal
    // would otherwise reach nobody. The empty message takes the place of the one shown above.
    connect(m_batch.get(), &FileBatchOpen::finished, this, [this] {
        m_opener.endBatch();
        nrv::messages().showInfo(QString(), MessageLevel::Plain);
        m_tabs.focusActive();
    });
    // The page lays its tabs out once per step, not once per new tab.
    connect(m_batch.get(), &FileBatchOpen::stepBegins, &m_tabs, &DocumentTabs::holdLayout);
    connect(m_batch.get(), &FileBatchOpen::stepEnds, &m_tabs, &DocumentTabs::releaseLayout);
    // Must come before start() for the same reason: the finished handler calls endBatch, which has
    // to find the batch begun.
    m_opener.beginBatch();
    m_batch->start();
}

QString OpenCommands::baseFolder() const
{
    // Relative names start at the active document's folder.
    const Document* active = m_tabs.view(-1) ? m_tabs.documentAt(-1) : nullptr;
    // With /home/u/a.txt active, "b.txt" means /home/u/b.txt. A document without a file gives the
    // data folder.
    return active && active->hasFile() ? QFileInfo(active->path()).path() : ProgramFolders::dataDir();
}

void OpenCommands::openSelection()
{
    if (EditorView* e = m_tabs.view(-1); e && !e->selAvail())
        nrv::messages().showTip(4, nrv::texts().word(7));
    // Selected words that name no file open the dialog, not an offer to create a file after them.
    const QString name = cleanName(CommandTarget(m_tabs).text(false));
    // The same base that openName resolves against, so a name found to exist here is the one
    // opened there.
    const QDir base(baseFolder());
    QString user, host, path;
    const bool oneLine = !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
    // One of these is enough: an address, something with "://", a remote reference, or what looks
    // like a file name. Several lines fail whatever they hold.
    const bool isName = oneLine
        && (hasAddressPrefix(name) || name.contains(QLatin1String("://")) || RemoteReference::split(name, user, host, path)
            || NamePosition::looksLikeFileName(name, [&base](const QString& f) { return QFileInfo::exists(base.filePath(f)); }));
    openName(isName ? name : QString());
}

void OpenCommands::openName(const QString& nameIn)
{
    const Document* active = m_tabs.view(-1) ? m_tabs.documentAt(-1) : nullptr;
    const QString activeFile = active ? active->path() : QString();
    const QString base = baseFolder();
    const QString name = cleanName(nameIn);
    if (name.isEmpty()) {
        // Setting 7 (or Shift) starts the dialog in the document's folder.
        const bool here = nrv::settings().text(Setting::ProgramBrowse) != QLatin1String("0")
            || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
        // The document's folder, else the folder of the last opening; never the program's own.
        const QString documentFile = active && active->hasFile() ? activeFile : QString();
        // The order of the list is the order of preference: the document's place first when `here`
        // is set, the last folder first otherwise. Any setting text but "0" counts as on, an empty
        // one too.
        const QString folder =
            ProgramFolders::browseFolder(here ? QStringList{documentFile, m_lastFolder} : QStringList{m_lastFolder, documentFile});
        const QStringList files = m_dialogs.chooseFilesToOpen(folder);
        if (!files.isEmpty()) {
            // Only the first chosen file sets the folder for the next dialog.
            m_lastFolder = QFileInfo(files.first()).absolutePath();
            openChosen(files);
            return;
        }
        m_tabs.focusActive();
        return;
    }
    // Tried before anything local, so "me@host:notes.txt" is not looked for as a file here. A path
    // inside the folder of working copies is also taken at this point and opens the remote folder.
    if (RemoteReference::open(name))
        return;
    if (hasAddressPrefix(name)) {
        emit webAddressRequested(name);
        return;
    }
    // An empty setting does not switch this off: the built-in prefix stands in for it.
    const QString exec = nrv::settings().text(Setting::EditorHyperLinkExecPrefixes).isEmpty()
        ? QStringLiteral("thunderlink://")
        : nrv::settings().text(Setting::EditorHyperLinkExecPrefixes);
    if (hasAddressPrefix(name, exec)) {
        // Handed to the desktop as one argument, never through a shell.
        openOrRun(name, QString(), QString(), 1, true);
        return;
    }
    // Comes before the split into file and anchor. When no such place is found the name goes on as
    // a path, so a file whose own name starts with "#" can still be opened.
    if (jumpInActive(name, activeFile))
        return;
    // The callback tests candidates against the base folder, as a relative name would otherwise be
    // checked in the process's working folder.
    const NamePosition::Split sp = NamePosition::split(name, [&](const QString& f) { return QFileInfo(QDir(base).filePath(f)).isFile(); });
    QString file = sp.file;
    // A single leading backslash is dropped, so the name counts from the base folder; a name with
    // two is left as it is.
    if (file.startsWith(QLatin1Char('\\')) && !file.startsWith(QLatin1String("\\\\")))
        file.remove(0, 1);
    // An absolute name passes through filePath unchanged, a relative one is joined to the base:
    // "../b/a.txt" from /home/u becomes /home/b/a.txt.
    file = QDir::cleanPath(QDir(base).filePath(file));
    const FileAccess::Kind kind = FileAccess::kindOf(file);
    if (kind == FileAccess::Kind::Regular) {
        openAt(file, sp.hasAnchor, sp.anchor);
        return;
    }
    if (kind == FileAccess::Kind::Directory) {
        // A folder opens no tab: the user chooses where to show it.
        if (isSignalConnected(QMetaMethod::fromSignal(&OpenCommands::folderMenuRequested)))
            emit folderMenuRequested(file);
        else
            emit folderShowRequested(file);
        return;
    }
    if (kind != FileAccess::Kind::Missing) {
        m_opener.show(file); // a FIFO or device: the opener says why it does not open; never created over
        return;
    }
    // Only a missing file gets this far. If the backup offer deals with it, the question about
    // creating the file is not asked.
    if (m_opener.offerBackup(file))
        return;
    const Answer answer = nrv::messages().ask(
        nrv::texts().message(26) + QLatin1Char('\n') + file + QStringLiteral("\n\n") + nrv::texts().message(69), Question::YesNoCancel);
    // Yes creates the file, No goes back to the dialog, and Cancel does nothing.
    if (answer == Answer::Yes) {
        QString err;
        // Missing parent folders are made first, since the write needs them; mkpath also succeeds
        // when they already exist. The empty file must be on disk before the opener is asked to
        // show it.
        if (!QDir().mkpath(QFileInfo(file).path()) || !AtomicFile::write(file, QByteArray(), &err)) {
            nrv::messages().showInfo(
                fillPlaces(nrv::texts().message(46), {QLatin1Char('\n') + file + QStringLiteral("\n\n"), QStringLiteral("\n")}),
                MessageLevel::Error);
            return;
        }
        m_opener.show(file);
    } else if (answer == Answer::No) {
        // An empty name leads to the dialog branch above, so this call cannot come back to the
        // question by itself.
        openName(QString());
    }
}

bool OpenCommands::jumpInActive(const QString& name, const QString& activeFile)
{
    // "#anchor" (or the active file's own name with one): a place inside the active document.
    EditorView* e = m_tabs.view(-1);
    // With /home/u/a.txt active, "/home/u/a.txt#12" leaves "#12". What then does not start with
    // "#" is no place in this document.
    QString rest = name;
    if (!activeFile.isEmpty() && rest.startsWith(activeFile))
        rest = rest.mid(activeFile.size());
    if (!e || !rest.startsWith(QLatin1Char('#')))
        return false;
    const QString anchor = rest.mid(1);
    // Text is looked for before numbers, so a line found for the anchor "12" wins over line number
    // 12. Only when the search gives a negative result is the anchor read as line and column, with
    // column 1 if none is named.
    int line = NamePosition::findLine(e->buffer().text(), anchor, false);
    int column = 1;
    if (line < 0) {
        int l = 0, c = -1;
        if (NamePosition::parseLineColumn(anchor, l, c)) {
            line = l;
            column = c > 0 ? c : 1;
        }
    }
    if (line < 0)
        return false;
    // Keeps the line inside the document: 500 in a text of 80 lines becomes 80, and 0 becomes 1.
    line = std::max(1, std::min(line, e->buffer().lineCount()));
    e->setTopLine(line);
    e->setCaretXY({column, line});
    e->takeFocus();
    return true;
}

bool OpenCommands::openAt(const QString& fileName, bool restoreCaret, const QString& searchText)
{
    // Only the file part is used here; the place to go to comes from `searchText`.
    const QString file = NamePosition::split(fileName, [](const QString& f) { return QFileInfo(f).isFile(); }).file;
    if (FileAccess::kindOf(file) == FileAccess::Kind::Missing) {
        // An empty name fails without a message, as there is nothing to name in it.
        if (!file.isEmpty())
            nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + file, MessageLevel::Information);
        return false;
    }
    const bool ok = m_opener.show(file);
    // Fetched after show(), which may have made another tab the active one.
    EditorView* e = m_tabs.view(-1);
    if (!ok || !restoreCaret || !e)
        return ok;
    // No search text means the remembered caret. A stored line of 0 or less means there is none,
    // and the caret stays where the opener left it.
    if (searchText.isEmpty()) {
        const ViewState v = m_history.viewState(file);
        if (v.caretLine > 0)
            e->setCaretXY({std::max(1, v.caretColumn), v.caretLine});
        e->ensureCursorPosVisible();
        return ok;
    }
    const QString text = e->buffer().text();
    int line = NamePosition::findLine(text, searchText, false);
    // The second way of searching is used only when the first finds no line, and the reading as
    // numbers only when both fail.
    if (line < 0)
        line = NamePosition::findLine(text, searchText, true);
    int column = 1;
    if (line < 0) {
        int l = 0, c = -1;
        QString s = searchText;
        if (s.startsWith(QLatin1Char('#')))
            s.remove(0, 1);
        if (NamePosition::parseLineColumn(s, l, c)) {
            line = l;
            column = c > 0 ? c : 1;
        }
    }
    // A place that is not found leaves the caret alone; the result still says whether the file
    // opened.
    if (line >= 0) {
        line = std::max(1, std::min(line, e->buffer().lineCount()));
        e->setTopLine(line);
        e->setCaretXY({column, line});
        e->ensureCursorPosVisible();
        e->takeFocus();
    }
    return ok;
}

void OpenCommands::openReopenEntry(const QString& entry)
{
    if (entry.isEmpty())
        return;
    QString user, host, path;
    if (!entry.startsWith(QLatin1Char('/')) && RemoteReference::split(entry, user, host, path)) {
        // A remote file: its working copy when a tab holds it, else fetched again.
        const QString copy = RemoteReference::workingCopyOf(user, host, path);
        // Showing the tab that holds the copy avoids fetching the file again.
        if (m_tabs.tabOfFile(copy) >= 0)
            m_opener.show(copy);
        else
            RemoteReference::open(entry);
        return;
    }
    m_reopen.refresh(false, entry);
    // The document shown already: the choice says so rather than doing nothing.
    if (const Document* active = m_tabs.view(-1) ? m_tabs.documentAt(-1) : nullptr; active && active->path() == entry) {
        nrv::messages().showInfo(QStringLiteral("Az állomány már meg van nyitva: ") + QFileInfo(entry).fileName(),
                                 MessageLevel::Information);
        return;
    }
    // Anything that exists goes to the opener, special files included. The message appears only
    // when the entry is missing and no backup was taken up.
    if (FileAccess::kindOf(entry) != FileAccess::Kind::Missing)
        m_opener.show(entry);
    else if (!m_opener.offerBackup(entry))
        nrv::messages().showBox(nrv::texts().message(26) + QLatin1Char('\n') + entry);
}

QString OpenCommands::reopenClosed()
{
    for (const QString& entry : m_reopen.list().entries()) {
        // Once the program is closing no tab may be brought back, so the search ends with an empty
        // result.
        if (nrv::closingFlag)
            break;
        QString user, host, path;
        const bool remote = !entry.startsWith(QLatin1Char('/')) && RemoteReference::split(entry, user, host, path);
        // Tabs know a remote file by its local working copy, so that path, not the entry's own
        // text, must be compared with them.
        const QString file = remote ? RemoteReference::workingCopyOf(user, host, path) : entry;
        if (entry.isEmpty() || m_tabs.tabOfFile(file) >= 0)
            continue;
        // The search ends with the first entry no tab holds. It is returned even if it could not
        // be opened, and older entries are not tried in its place.
        openReopenEntry(entry);
        return entry;
    }
    return {};
}

void OpenCommands::newDocument(QChar kind, const QString& folder)
{
    TabOpener::NewOptions o;
    // The folder travels in the saveName field; an empty one leaves that field empty.
    o.saveName = folder;
    m_opener.openNew(kind, o);
}
