/*
 * Carries out the copy, move, rename, clipboard and delete commands on one file. A command settles
 * on a path, mostly through source(), asks the user what is still open, works on the disk and then
 * shows the outcome. The open documents are told through DocumentFileMoves only after the disk
 * work has succeeded, so the tabs follow what really happened; the pane is listed again at that
 * point too. The registry, the documents and the panel are held by reference and must outlive this
 * object.
 */
#include "files/commands/FileCommands.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>

#include "core/ProgramFolders.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "core/commands/ActionRegistry.h"
#include "core/commands/CommandIds.h"
#include "core/messages/DisplayTextRules.h"
#include "core/routines/DesktopActions.h"
#include "documents/model/Document.h"
#include "documents/save/RemoteCopies.h"
#include "documents/save/SaveCommands.h"
#include "documents/window/DocumentFileMoves.h"
#include "documents/window/DocumentWorkspace.h"
#include "files/jobs/FileJobWork.h"
#include "files/manager/FileManagerPane.h"
#include "files/manager/FilePanel.h"
#include "platform/InputAndClipboard.h"
#include "utils/CopyRoutines.h"
#include "utils/TextPlaces.h"

namespace {
const QString kCommandsCrLf = QStringLiteral("\r\n");
// The category the commands belong to; their report lines start with it.
const QString kCategory = QStringLiteral("Állományműveletek");

// An action the registry does not hold gives an empty caption, so the report still goes out, only
// without the command's name. The "..." of a menu text is dropped, since the caption ends up
// inside report lines and messages.
QString captionOf(ActionRegistry& actions, ActionId id)
{
    return actions.contains(id) ? frame::cleanCaption(actions.text(id)).remove(QStringLiteral("...")) : QString();
}

// A working copy of a remote file is renamed and deleted on its site, from its remote page.
bool refuseWorkingCopy(const QString& file)
{
    if (!RemoteCopies::isWorkingCopy(file))
        return false;
    // The refusal is explained here, so a caller only has to return false.
    nrv::messages().showInfo(QStringLiteral("Egy távoli állomány munkapéldányát a távoli oldalán, az Állománykezelőben "
                                            "nevezheted át vagy törölheted: ")
                                 + file,
                             MessageLevel::Warning);
    return true;
}
} // namespace

// The handlers drop the bool results, because the methods show their outcome themselves.
FileCommands::FileCommands(ActionRegistry& actions, DocumentWorkspace& documents, FilePanel& panel, QObject* parent)
    : QObject(parent), m_actions(actions), m_documents(documents), m_panel(panel), m_trash([](const QString& file) {
          // The lambda picks the static one-argument form; QFile::moveToTrash is overloaded and
          // could not be passed by its bare name.
          return QFile::moveToTrash(file);
      })
{
    const auto fileCommands = m_actions.forArea<Area::Files>();
    fileCommands.handle(cmd::mi_filecopy, this, [this] { copyOrMove(false); });
    fileCommands.handle(cmd::mi_filemove, this, [this] { copyOrMove(true); });
    fileCommands.handle(cmd::mi_filerename, this, [this] { rename(); });
    fileCommands.handle(cmd::mi_filecopyclipboard, this, [this] { copyToClipboard(); });
    fileCommands.handle(cmd::mi_filedelete, this, [this] { remove(); });
}

FileManagerPane* FileCommands::madePane() const
{
    // The contents are checked first, so commands given before the pane exists fall back to the
    // active document.
    return m_panel.contentsMade() ? m_panel.pane() : nullptr;
}

FileManagerPane* FileCommands::focusedPane() const
{
    FileManagerPane* pane = madePane();
    // The focus has to be in the grid itself. With the focus in another part of the pane the
    // commands act on the active document.
    return pane && pane->grid()->hasFocus() && pane->isVisible() ? pane : nullptr;
}

QString FileCommands::source(bool& fromPane, bool renameOrDelete)
{
    FileManagerPane* pane = focusedPane();
    fromPane = pane != nullptr;
    if (fromPane) {
        const QStringList files = pane->collectSelection(FileManagerPane::ExistingFiles, true);
        // value(0) is empty for an empty selection, so no size check is needed. Further selected
        // files are ignored.
        const QString first = files.value(0);
        // The ".." row stands for the parent folder, so a rename or deletion must not take it as
        // its file.
        if (first.isEmpty() || (renameOrDelete && QFileInfo(first).fileName() == QLatin1String("..")))
            return {};
        return first;
    }
    Document* d = m_documents.documents().active();
    if (!d || !d->hasFile() || d->path().isEmpty()) {
        nrv::messages().showInfo(nrv::texts().message(64), MessageLevel::Plain);
        return {};
    }
    // The file is the document as it stands: unsaved edits are saved first.
    if (d->isModified() && !SaveCommands(m_documents.documents(), m_documents.dialogs()).save())
        return {};
    // Read after the save, so it is the path the document holds at that moment.
    return d->path();
}

// Gives lines of the form "[category > caption] : line". rename() and remove() put their own lines
// together instead.
void FileCommands::report(const QString& caption, const QString& line, bool failed)
{
    ReportOptions once;
    once.oneLine = true;
    nrv::messages().showReport(QLatin1Char('[') + kCategory + QStringLiteral(" > ") + caption + QStringLiteral("] : ") + line, {},
                               failed ? MessageLevel::Error : MessageLevel::Plain, once);
}

void FileCommands::relist(const QString& selectName)
{
    // A pane that has not listed a folder yet is left alone; otherwise the folder it already shows
    // is read again.
    if (FileManagerPane* pane = madePane(); pane && pane->hasListed())
        pane->changeDir(pane->currentFolder(), false, false, true, selectName);
}

bool FileCommands::copyOrMove(bool move)
{
    bool fromPane = false;
    const QString from = source(fromPane, false);
    if (from.isEmpty())
        return false;
    const TextTables& t = nrv::texts();
    // madePane() cannot be null here: fromPane is true only when source() got its pane from the
    // same call.
    const QString folder = fromPane ? madePane()->currentFolder() : QFileInfo(from).absolutePath();
    int filterIndex = 1;
    const QString filter = fillPlaces(t.general(131), QStringLiteral(" (*.*)|*.*|"));
    const QString chosen = m_documents.dialogs().chooseSaveName(folder, QFileInfo(from).fileName(), filter, filterIndex);
    if (chosen.isEmpty())
        return false;
    // A bare name is placed in the starting folder and an absolute path is kept. cleanPath()
    // removes steps such as "/a/b/../c.txt", giving "/a/c.txt", so that the comparison with the
    // source path below can recognise the same file.
    const QString to = QDir::cleanPath(QDir(folder).absoluteFilePath(chosen));
    const QString caption = captionOf(m_actions, move ? cmd::mi_filemove : cmd::mi_filecopy);

    // An empty error means success from here on; each branch has to leave a text in it when it
    // fails.
    QString error;
    if (to == from)
        error = fillPlaces(t.message(5), QStringLiteral(" "));
    else if (!move) {
        const FileCopyOutcome copied = copyFileReplacing(from, to, false);
        error = copied.ok ? QString() : copied.error;
    } else {
        // Replaced only once the source's bytes are in place: a failed move keeps the old target.
        error = FileJobs::moveFile(from, to).error.trimmed();
        // A move that reports no error but leaves the source in place counts as failed. Otherwise
        // the documents would be led to the target while the old file still exists.
        if (error.isEmpty() && QFileInfo::exists(from))
            error = t.word(4);
    }
    const bool failed = !error.isEmpty();
    report(caption,
           from + QStringLiteral(" > ") + to + (failed ? QStringLiteral(" ") + t.word(4) + QStringLiteral(": ") + error : QString()),
           failed);
    // A failure is shown twice: the report line above holds the reason, this message names the
    // command. Returning here keeps the documents and the pane unchanged.
    if (failed) {
        nrv::messages().showInfo(t.message(2) + kCommandsCrLf + caption, MessageLevel::Error);
        return false;
    }
    if (move)
        DocumentFileMoves::moved(m_documents, from, to);
    else
        DocumentFileMoves::copied(m_documents, from, to);
    relist();
    // The focus returns to the document only when the document supplied the file; a command
    // started in the pane leaves the focus alone.
    if (!fromPane)
        m_documents.tabs().focusActive(true);
    return true;
}

bool FileCommands::rename()
{
    bool fromPane = false;
    // source() may save the active document before the new name is asked, so that save stays even
    // if the user then cancels.
    const QString from = source(fromPane, true);
    if (from.isEmpty() || refuseWorkingCopy(from))
        return false;
    const TextTables& t = nrv::texts();
    const QString name = QFileInfo(from).fileName();
    bool ok = false;
    // The current name is the starting text, and the prompt offers a variant as an example:
    // "2_list.txt" for "list.txt".
    const QString answer = askForText(captionOf(m_actions, cmd::mi_filerename),
                                      fillPlaces(t.message(6), {kCommandsCrLf, QStringLiteral("2_") + name}), name, ok, -1, -1)
                               .trimmed();
    // Cancelling, an empty answer and an unchanged name all end quietly, without a report.
    if (!ok || answer.isEmpty() || answer == name)
        return false;
    // A slash would turn the name into a path and the rename into a move to another folder.
    if (answer.contains(QLatin1Char('/'))) {
        nrv::messages().showInfo(t.message(2) + QStringLiteral(" ") + answer, MessageLevel::Error);
        return false;
    }
    const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + answer;
    // An existing target is not replaced. Either answer ends the rename; Yes only shows the source
    // file in the file manager first.
    if (QFileInfo::exists(to)) {
        const QString question =
            fillPlaces(t.message(17), {kCommandsCrLf + QStringLiteral("( ") + to + QStringLiteral(" )") + kCommandsCrLf + kCommandsCrLf});
        if (nrv::messages().ask(question, Question::YesNo) == Answer::Yes)
            revealInFileManager(from);
        return false;
    }
    const FileCopyOutcome moved = moveFileTo(from, to);
    QString line = QLatin1Char('[') + t.word(8) + QStringLiteral("] : ") + from + QStringLiteral(" > ") + to;
    ReportOptions once;
    once.oneLine = true;
    if (!moved.ok) {
        line = QStringLiteral("[X] ") + line + QStringLiteral(" ") + t.word(4) + QStringLiteral(": ") + moved.error;
        nrv::messages().showReport(line, {}, MessageLevel::Error, once);
        nrv::messages().showInfo(t.message(2) + QStringLiteral(" ") + moved.error, MessageLevel::Error);
        return false;
    }
    DocumentFileMoves::moved(m_documents, from, to);
    nrv::messages().showReport(line, to, MessageLevel::Plain, once);
    // The new name is handed to the pane so that the renamed file can be selected again after the
    // listing.
    if (fromPane)
        relist(answer);
    else
        m_documents.tabs().focusActive(true);
    return true;
}

// Only the pane's file comes through source(). A document is not saved first, so the clipboard
// refers to its file as it stands on the disk, without unsaved edits.
bool FileCommands::copyToClipboard()
{
    bool fromPane = false;
    QString file;
    if (focusedPane()) {
        file = source(fromPane, false);
    } else if (Document* d = m_documents.documents().active(); d && d->editor()) {
        // The selected text when it names a file, else the document's own file.
        const QString selected = d->selectedText().trimmed();
        file = !selected.isEmpty() && QFileInfo(selected).isFile() ? selected : d->hasFile() ? d->path() : QString();
    }
    const TextTables& t = nrv::texts();
    const QString caption = captionOf(m_actions, cmd::mi_filecopyclipboard);
    // The clipboard is touched last, once the path is known to be an existing file; a folder
    // chosen in the pane is turned down here.
    if (file.isEmpty() || !QFileInfo(file).isFile() || !setClipboardFiles({file})) {
        nrv::messages().showInfo(t.message(2) + kCommandsCrLf + caption, MessageLevel::Error);
        return false;
    }
    nrv::messages().showInfo(file + QStringLiteral(" > ") + t.word(96), MessageLevel::Plain);
    return true;
}

bool FileCommands::remove()
{
    bool fromPane = false;
    const QString file = source(fromPane, true);
    if (file.isEmpty() || refuseWorkingCopy(file))
        return false;
    const TextTables& t = nrv::texts();
    Messages& messages = nrv::messages();
    // This question works the other way round: Yes stops the deletion and is also the default. It
    // is asked only when the setting is "1".
    if (nrv::settings().text(Setting::ProgramAlert) == QLatin1String("1")
        && messages.ask(fillPlaces(t.message(18), kCommandsCrLf), Question::YesNo, Answer::Yes) == Answer::Yes) // "Stop the deletion?"
        return false;
    // Yes means the trash, No deletes for good, and Cancel, the default, leaves the file alone.
    const Answer how = messages.ask(fillPlaces(t.message(19), {kCommandsCrLf + kCommandsCrLf, kCommandsCrLf, kCommandsCrLf, kCommandsCrLf}),
                                    Question::YesNoCancel, Answer::Cancel);
    if (how == Answer::Cancel)
        return false;
    const bool toTrash = how == Answer::Yes;
    // A file that is already gone skips this step and counts as deleted, so its document is still
    // closed and the pane refreshed.
    if (QFileInfo::exists(file)) {
        // A read-only mark does not keep a file the user chose to delete.
        QFile(file).setPermissions(QFile(file).permissions() | QFile::WriteOwner);
        if (toTrash)
            m_trash(file);
        else
            QFile::remove(file);
    }
    // Whether the file still exists decides the outcome, not the results of the trash function or
    // QFile::remove(), which are ignored above.
    const bool failed = QFileInfo::exists(file);
    const QString caption = captionOf(m_actions, cmd::mi_filedelete);
    if (failed) {
        messages.showInfo(t.word(4).toUpper() + QStringLiteral(": ") + fillPlaces(t.general(14), file), MessageLevel::Information);
        messages.showInfo(t.message(2) + kCommandsCrLf + caption, MessageLevel::Error);
    } else {
        // Its document goes without questions: there is nothing left to save it over.
        if (Document* d = m_documents.documents().find(file))
            m_documents.documents().close(d);
        // Runs only when the file is gone, after its document has been closed.
        DocumentFileMoves::deleted(m_documents, file);
        relist();
    }
    ReportOptions once;
    once.oneLine = true;
    // This line is written after a failure too, with an added mark in brackets; its end tells
    // which way of deleting was chosen.
    messages.showReport(caption + (failed ? QStringLiteral(" [") + t.word(113) + QLatin1Char(']') : QString()) + QStringLiteral(" : ")
                            + file + QStringLiteral(" > ") + (toTrash ? t.word(142) : t.word(18)),
                        {}, MessageLevel::Plain, once);
    return !failed;
}
