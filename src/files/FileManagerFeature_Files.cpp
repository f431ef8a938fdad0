// The file panel's commands that create, show, copy and close files and folders, and the main
// window's commands on one file.
#include "files/FileManagerFeature.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QMainWindow>
#include <QTableView>
#include <QTableWidget>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "editor/capabilities/WindowHost.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/DesktopActions.h"
#include "documents/load/TabOpener.h"
#include "documents/model/Document.h"
#include "documents/save/FileProperties.h"
#include "documents/save/FilePropertiesPanel.h"
#include "documents/window/DocumentFileMoves.h"
#include "documents/window/DocumentWorkspace.h"
#include "editor/control/EditorView.h"
#include "core/panels/PanelRegistry.h"
#include "files/commands/FileCommands.h"
#include "files/encryption/FileEncryptionPanel.h"
#include "files/linkcheck/LinkCheckSettingsPanel.h"
#include "files/manager/FileListModel.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"
#include "files/remote/RemotePage.h"
#include "platform/FileDialogs.h"
#include "platform/InputAndClipboard.h"
#include "utils/TextPlaces.h"

namespace {
// The line break put into message texts, either between joined parts or as a value for
// fillPlaces().
const QString kFilesCrLf = QStringLiteral("\r\n");

// Adds the slash only when it is missing: "/home/a" becomes "/home/a/", while "/" stays "/". An
// empty folder becomes "/", so newFile() returns on an empty folder before it gets here.
QString withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

// Builds the text offered in the input box and touches nothing on the disk. In "/home/a", no
// selection gives "/home/a/", "b.txt" gives "/home/a/b.txt", and the absolute "/tmp/c.txt" is kept
// as it is.
QString FileManagerFeature::newFileName(const QString& folder, const QString& selected)
{
    if (selected.isEmpty())
        return withSlash(folder);
    return QDir::isAbsolutePath(selected) ? selected : withSlash(folder) + selected;
}

void FileManagerFeature::addFileCommands()
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    m_fileCommands = new FileCommands(m_actions, m_documents, *m_panel, this);

    fileCommands.handle(cmd::mi_newfile, this, [this] {
        if (remotePage()) {
            m_actions.trigger(cmd::mi_newtxt);
            return;
        }
        onLocalPage([this] { newFile(); });
    });
    fileCommands.handle(cmd::mi_newdir, this, [this] {
        if (RemotePage* remote = remotePage())
            remote->askCreate(true);
        else
            onLocalPage([this] { newFolder(); });
    });
    fileCommands.handle(cmd::mi_opendir, this, [this] {
        if (!remotePage())
            if (const QString path = m_panel->itemPath(FileListModel::kNameColumn); !path.isEmpty())
                revealInFileManager(path);
    });
    // The name selected in the document, else the document's file: shown in the file panel or
    // in the desktop's file manager.
    for (auto [id, here] : {std::pair{cmd::mi_opendir1, true}, std::pair{cmd::mi_opendir2, false}})
        fileCommands.handle(id, this, [this, inPanel = here] { // clang 14 captures no structured binding
            const QString path = documentPlace();
            if (path.isEmpty())
                nrv::messages().showInfo(nrv::texts().message(2) + QLatin1Char(' ')
                                             + (m_documents.tabs().view(-1)
                                                    ? QStringLiteral("Nincs kijelölt név, és a dokumentum még nincs állományba mentve.")
                                                    : QStringLiteral("Nincs megnyitott dokumentum.")),
                                         MessageLevel::Information);
            else if (inPanel)
                showPath(path, 0);
            else if (!saidMissing(path))
                revealInFileManager(path);
        });
    fileCommands.handle(cmd::mi_leftproperties, this, [this] {
        const QString path = remotePage() ? QString() : m_panel->itemPath(FileListModel::kNameColumn);
        if (path.isEmpty() || !showProperties(path))
            nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
    });
    fileCommands.handle(cmd::mi_clipboardfile, this, [this] {
        // contentsMade() is tested before pane() is called, and the order matters: with the
        // panel's contents not yet made the list is simply empty and the message below follows.
        const QStringList files =
            remotePage() || !m_panel->contentsMade() ? QStringList() : pane()->collectSelection(FileManagerPane::ExistingFiles, true);
        if (files.isEmpty()) {
            nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
            return;
        }
        if (!setClipboardFiles(files))
            nrv::messages().showInfo(nrv::texts().message(2) + kFilesCrLf + QStringLiteral("CopyToClipBoard: ") + kFilesCrLf + kFilesCrLf
                                         + files.join(kFilesCrLf),
                                     MessageLevel::Error);
    });
    fileCommands.handle(cmd::mi_opendir3, this, [this] {
        // A folder's path on the clipboard is used at once, with blanks around it removed.
        // Anything else opens the file dialog, and the chosen file only tells the folder: picking
        // "/srv/x.txt" shows "/srv". Cancelling leaves the path empty and nothing happens.
        QString path = clipboardHasText() ? clipboardPlainText().trimmed() : QString();
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            const QString chosen = selectOpenFile(m_window, paneFolder(), QString(), QString());
            path = chosen.isEmpty() ? QString() : QFileInfo(chosen).absolutePath();
        }
        if (!path.isEmpty())
            showPath(path, 1);
    });
    fileCommands.handle(cmd::miclose3, this, [this] {
        const QString path = m_panel->itemPath(FileListModel::kNameColumn);
        if (Document* d = path.isEmpty() ? nullptr : m_documents.documents().find(path)) {
            // The trigger carries no document, so the one found by its path has to be made active
            // first.
            m_documents.documents().activate(d);
            m_actions.trigger(cmd::mi_closefile);
        } else {
            nrv::messages().showInfo(QStringLiteral("Nincs kijelölve betöltött állomány a listában."), MessageLevel::Information);
        }
    });
    // The saved setting goes to the action and the panel before the toggle handler is connected,
    // so restoring it does not run the handler and write the setting back. This is why the panel
    // needs its own call here.
    m_actions.setChecked(cmd::mi_opsingleclick, nrv::settings().flag(Setting::FileManagerLoadedOperationOnClick));
    m_panel->setSingleClick(m_actions.isChecked(cmd::mi_opsingleclick));
    fileCommands.handleToggled(cmd::mi_opsingleclick, this, [this](bool on) {
        nrv::settings().setFlag(Setting::FileManagerLoadedOperationOnClick, on);
        m_panel->setSingleClick(on);
    });
    // The file encryption panel.
    nrv::panels().add({QStringLiteral("pFileEnDecrypt"), QSize(460, 250), QStringLiteral("file-encoding"), PanelPlacement::Origin,
                       [this](InputPanelHost& host) {
                           auto* panel = new FileEncryptionPanel(host);
                           connect(panel, &FileEncryptionPanel::openWanted, this,
                                   [this](const QString& file) { m_documents.opener().openFile(file); });
                           return panel;
                       }});
    fileCommands.handle(cmd::mi_fileendecrypt, this, [this] {
        // The panel is found by the name it was registered under above, so the two texts must stay
        // equal; otherwise the command finds no panel and ends without a word.
        auto* panel = qobject_cast<FileEncryptionPanel*>(m_host.inputPanel(QStringLiteral("pFileEnDecrypt")));
        if (!panel)
            return;
        const Document* d = m_documents.documents().active();
        panel->run(frame::cleanCaption(m_actions.text(cmd::mi_fileendecrypt)).remove(QStringLiteral("...")),
                   d && d->hasFile() ? d->path() : QString());
        m_documents.tabs().focusActive(true);
    });
    // The link checker's settings: what it looks at, from "Patterns/linkcontrol.lst".
    nrv::panels().add({QStringLiteral("pLinkcontrol"), QSize(420, 360), QStringLiteral("edithelps"), PanelPlacement::Origin,
                       [this](InputPanelHost& host) {
                           auto* panel = new LinkCheckSettingsPanel(host);
                           connect(panel, &LinkCheckSettingsPanel::openWanted, this,
                                   [this](const QString& file) { m_documents.opener().openFile(file); });
                           return panel;
                       }});
    fileCommands.handle(cmd::milinkcontrol2, this, [this] {
        auto* panel = qobject_cast<LinkCheckSettingsPanel*>(m_host.inputPanel(QStringLiteral("pLinkcontrol")));
        if (panel)
            panel->runOnDialog(frame::cleanCaption(m_actions.text(cmd::mi_edithelps)), QStringLiteral("edithelps"), true);
        m_documents.tabs().focusActive(true);
    });
    // F8 deletes only where the keyboard is: in the local grid or a remote page's grid.
    fileCommands.handle(cmd::midefault2, this, [this] {
        // An open remote page decides alone: when its grid has no focus nothing is deleted, and
        // the local selection is not considered.
        if (RemotePage* remote = remotePage()) {
            if (remote->grid()->hasFocus())
                remote->askDelete();
        } else if (m_panel->contentsMade() && pane()->grid()->hasFocus() && m_panel->currentPage() == FilePanel::LocalPage) {
            pane()->deleteSelected();
        }
    });
}

bool FileManagerFeature::showProperties(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    Document* active = m_documents.documents().active();
    const auto panels = [this](const QString& name) { return m_host.inputPanel(name); };
    // The document is passed along only when it is the active one and its path is the same text,
    // letter for letter. A file loaded in another tab is shown with nullptr, like one that is not
    // loaded.
    return FilePropertiesPanel::showFor(panels, path, active && active->path() == path ? active : nullptr, m_documents, m_actions);
}

void FileManagerFeature::newFile()
{
    const QString folder = pane()->workDir(false);
    if (folder.isEmpty())
        return;
    // A name selected in the document is offered, never taken without the user seeing it.
    const EditorView* editor = m_documents.tabs().view(-1);
    const QString selected = editor ? editor->selectedText().trimmed() : QString();
    // A selection of several lines is no file name and is dropped. The text was trimmed before
    // this test, so "b.txt" with a line break after it still counts as one line.
    QString initial = newFileName(folder, selected.contains(QLatin1Char('\n')) ? QString() : selected);
    const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_newfile));
    // Only a failed creation comes round again, with the full path of the first answer offered.
    // Cancelling, a name already taken and a folder that cannot be made all return at once. After
    // the second failure the loop ends and the error below is shown.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool ok = false;
        const QString file = askForText(caption, QString(), initial, ok, -1, -1).trimmed();
        // A closing slash means that no file name was given, so accepting the offered "/home/a/"
        // unchanged creates nothing.
        if (!ok || file.isEmpty() || file.endsWith(QLatin1Char('/')))
            return;
        // An absolute answer is kept, a relative one is taken in the pane's work folder, and dots
        // are resolved: "sub/../x.txt" in "/home/a" gives "/home/a/x.txt".
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(file));
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            nrv::messages().showBox(nrv::texts().message(2), Notice::Warning);
            return;
        }
        if (QFileInfo::exists(path)) {
            nrv::messages().showBox(fillPlaces(nrv::texts().message(143), {path, kFilesCrLf}));
            return;
        }
        QFile empty(path);
        // NewOnly makes the open fail if the file has appeared since the check above, so its
        // contents are not cut to nothing.
        if (empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            empty.close();
            m_documents.opener().openFile(path);
            m_documents.tabs().focusActive(true);
            return;
        }
        initial = path; // asked once more
    }
    nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Error);
}

void FileManagerFeature::newFolder()
{
    bool ok = false;
    const QString caption = frame::cleanCaption(m_actions.text(cmd::mi_newdir));
    const QString answer = askForText(caption, QString(), withSlash(pane()->workDir(false)), ok, -1, -1).trimmed();
    if (!ok || answer.isEmpty())
        return;
    // A closing slash typed by the user is dropped by cleanPath: "/home/a/new/" becomes
    // "/home/a/new". A relative answer is taken in the pane's current folder.
    const QString folder = QDir::cleanPath(QDir(pane()->currentFolder()).absoluteFilePath(answer));
    // A file of this name stops the command just as a folder does, and so does accepting the
    // offered text unchanged when that folder exists.
    if (QFileInfo::exists(folder)) {
        nrv::messages().showInfo(fillPlaces(nrv::texts().message(5), kFilesCrLf), MessageLevel::Plain);
        return;
    }
    if (!QDir().mkpath(folder)) {
        nrv::messages().showInfo(nrv::texts().message(2), MessageLevel::Information);
        return;
    }
    pane()->changeDir(folder);
}

// Gives the selected name as a path, else the document's own file. The result is empty when there
// is no document, or when nothing is selected and the document has no file. A path that is not
// empty may still name nothing on the disk.
QString FileManagerFeature::documentPlace() const
{
    EditorView* e = m_documents.tabs().view(-1);
    const Document* d = e ? m_documents.tabs().documentAt(-1) : nullptr;
    if (!d)
        return {};
    const QString file = d->hasFile() ? d->path() : QString();
    // The name as the open command reads it: without the quotes of an attribute value.
    QString name = e->selAvail() ? e->selText().trimmed() : QString();
    // Double quotes are taken off first, then single ones, one pair of each at most. The length
    // test keeps a lone quote, which both begins and ends the text, from passing for a pair.
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
        if (name.size() >= 2 && name.startsWith(quote) && name.endsWith(quote))
            name = name.mid(1, name.size() - 2).trimmed();
    if (name.isEmpty())
        return file;
    // A relative name is taken in the document's folder (the program folder for a document never
    // saved, as the open command takes it; never the program's working folder), and so is a root
    // path that names nothing on the disk ("/images" of the site).
    if (QDir::isRelativePath(name) || !QFileInfo::exists(name)) {
        // One leading slash goes, so that the rest is joined to the folder: for
        // "/home/a/site/index.html" the name "/images/b.png" becomes "/home/a/site/images/b.png",
        // and "..\c.css" becomes "/home/a/c.css". An absolute path that exists does not come here.
        if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
            name.remove(0, 1);
        const QString base = file.isEmpty() ? ProgramFolders::dataDir() : QFileInfo(file).absolutePath();
        name = QDir::cleanPath(base + QLatin1Char('/') + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
    }
    return name;
}
