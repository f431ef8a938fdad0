/*
 * Takes the active document from a save command to a written file. save() asks about outside
 * changes and locks, saveActive() clears what stands in the way of writing, and saveDocument()
 * writes and then updates the document's state. saveAs() gives the document its new name first and
 * sends it through the same chain, so a failed write has to put the old name back. The steps find
 * their document through the registry's active one, which therefore must not change between them.
 * A termination request seen after the questions stops the write.
 */
#include "documents/save/SaveCommands.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/dialogs/DocumentDialogs.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/dialogs/FileMessages.h"
#include "documents/save/DocumentSaver.h"
#include "documents/save/FilterLookup.h"
#include "documents/save/OriginalCopies.h"
#include "documents/save/OutsideChanges.h"
#include "documents/save/RemoteCopies.h"
#include "core/routines/DocumentFolders.h"
#include "core/routines/LockWarnings.h"
#include "utils/FileAccess.h"
#include "utils/FileNameBytes.h"
#include "utils/ReferenceTables.h"
#include "utils/TextSearch.h"
#include "utils/TextPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
const QString nl = QStringLiteral("\n");

QString saveAsCaption()
{
    return cleanCaption(QStringLiteral("Mentés más&ként..."));
}

// The POSIX mode of a file, -1 when it cannot be read. Permission flags of Qt would report
// what the running user may do, which for root is everything.
int modeOf(const QString& file)
{
    struct stat st
    {};
    // The mask drops the file type and keeps the permission, set-id and sticky bits, so 0100644
    // becomes 0644 and the value can be handed back to chmod unchanged.
    return ::stat(FileNameBytes::toBytes(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

QString SaveCommands::saveFilter()
{
    // Any name gives the list of every language.
    return fillPlaces(nrv::texts().general(131), {QStringLiteral(" (*.*)|*.*|")}) + languageTableFile(QStringLiteral("x.txt"), 1);
}

bool SaveCommands::saveDocument(Document& document)
{
    const QString file = document.path();
    Messages& messages = nrv::messages();
    if (file.isEmpty()) {
        messages.showOperationFailed(nrv::texts().word(9), QString(), MessageLevel::Error);
        return false;
    }
    if (document.fileIsScrambled() && document.key().isEmpty()) {
        // A scrambled file is never written in clear without the user's word.
        if (nrv::messages().ask(fillPlaces(FileMessages::saveInClearQuestion(), {FileNameBytes::forDisplay(file), nl + nl}),
                                Question::YesNo)
            != Answer::Yes)
            return false;
    }
    // Old-format files go through their own question and backup here, before anything is written.
    // A false ends the save with the file untouched.
    if (document.fileScrambledTheOldWay() && !setOldScrambledFileAside(document))
        return false;
    // A termination that came while this save asked or waited cancels it: nothing is written
    // that the user was still deciding about.
    if (nrv::terminationRequested)
        return false;
    SaveRequest request;
    request.fileName = file;
    // The editor's bytes in place: no copy of a big text, and every byte (NUL bytes too).
    request.utf8 = document.textBytes();
    // Null and empty differ here: only a null array falls back to the text, while an empty
    // document with a non-null array stays as it is.
    if (request.utf8.isNull())
        request.text = document.text();
    request.encoding = document.encoding();
    request.lineEndChoice = document.lineEndChoice();
    request.layout = document.lineLayout();
    request.key = document.key();
    const SaveOutcome outcome = DocumentSaver::write(request);
    // Taken over before the result is looked at, so the document follows the encoding the saver
    // settled on even when the write itself failed.
    if (outcome.encodingChanged)
        document.setEncoding(outcome.encoding);
    if (!outcome.ok)
        return false;
    // While the program is closing, the document's message and the info line are left alone.
    if (!nrv::closingFlag) {
        document.hideMessage();
        messages.showInfo(QString(), MessageLevel::Plain);
    }
    // Read after the write, so the stamp describes the file just written and not the one it
    // replaced.
    document.setStamp(FileStamp::of(file));
    document.setFileScrambled(outcome.encrypted);
    // Without clearing this, the next save would go through the old-format question and backup
    // again.
    document.setFileScrambledTheOldWay(false);
    document.setHasFile(true);
    document.setCaption(FileNameBytes::forDisplay(QFileInfo(file).fileName()));
    document.setModified(false);
    // A failed upload only warns: the local file is written, so the document still counts as saved
    // and the result stays true.
    if (RemoteCopies::isWorkingCopy(file) && !RemoteCopies::upload(file))
        messages.showInfo(QFileInfo(file).fileName() + QLatin1String(": ") + nrv::texts().word(4), MessageLevel::Warning);
    m_documents.announceSaved(&document);
    return true;
}

bool SaveCommands::setOldScrambledFileAside(Document& document)
{
    // The old format has no check: a text opened with a wrong key is garbage, and sealing it
    // would lose the file. It is written again only when changed, after a question, with its
    // old bytes kept.
    const QString file = document.path();
    if (!QFileInfo::exists(file))
        return true; // a new name (save as): the old file stays as it is
    // Rewriting an unchanged text would gain nothing and risk the old bytes, so the save ends here
    // with a notice.
    if (!document.isModified()) {
        nrv::messages().showInfo(FileMessages::oldScrambledUnchanged(file), MessageLevel::Warning);
        return false;
    }
    const QString place = OriginalCopies::placeFor(file);
    if (nrv::messages().ask(fillPlaces(FileMessages::resealQuestion(), {FileNameBytes::forDisplay(file), nl + nl, nl, nl + nl}),
                            Question::YesNo)
        != Answer::Yes)
        return false;
    QString error;
    // The copy must exist before the caller writes. If it cannot be made, the save is refused,
    // because the old bytes would then be nowhere else.
    if (!OriginalCopies::keep(file, place, error)) {
        nrv::messages().showBox(FileMessages::originalNotKept(place, error), Notice::Error);
        return false;
    }
    return true;
}

bool SaveCommands::save()
{
    // With no active document the questions are skipped, and saveActive() reports that there is
    // none.
    if (Document* doc = m_documents.active()) {
        const QString file = doc->path();
        bool ask = OutsideChanges::checkActive(m_documents, false);
        // The lock is looked at only when no outside change was found, so one save asks this
        // question at most once here. It needs a file known to exist under a name.
        if (!ask && doc->hasFile() && !file.isEmpty())
            ask = !lockFileWarning(QString(), QFileInfo(file).fileName(), file).isEmpty();
        if (ask) {
            const QString question = fillPlaces(nrv::texts().message(66), {nl, nl + nl, nl + nl, nl});
            // No writes over the other program's change; a termination keeps it.
            if (nrv::messages().ask(question, Question::YesNo, Answer::Yes) == Answer::Yes) {
                // Yes means not saving: the comparison is offered instead, except during a
                // termination, and false is returned either way. Another answer falls through to
                // the write.
                if (!nrv::terminationRequested)
                    m_documents.requestComparison(doc);
                return false;
            }
        }
    }
    return saveActive(false);
}

bool SaveCommands::saveActive(bool fromSaveAs)
{
    Messages& messages = nrv::messages();
    Document* doc = m_documents.active();
    if (!doc) {
        messages.showBox(nrv::texts().message(161));
        return false;
    }
    const QString file = doc->path();
    // Brings the document's file flag in line with the disk. saveAs() sets that flag before the
    // new file exists, so without the fromSaveAs test a fresh name would be marked as deleted.
    if (!doc->isNew() && !fromSaveAs) {
        const bool exists = FileAccess::kindOf(file) != FileAccess::Kind::Missing;
        if (!doc->hasFile() && exists) {
            doc->setHasFile(true);
            doc->hideMessage();
        } else if (doc->hasFile() && !exists) {
            OutsideChanges::markDeleted(*doc, false);
        }
    }
    // toggleReadOnly() may ask and leave the state alone, so the state is read again to learn the
    // answer.
    if (doc->isReadOnly()) {
        toggleReadOnly();
        if (doc->isReadOnly())
            return false; // the user kept it read-only
    }

    const QFileInfo info(file);
    const int mode = doc->isNew() ? -1 : modeOf(file);
    // A mode of -1, for a new document or an unreadable one, skips this. A file with 0444 has no
    // owner write bit: after a Yes it becomes 0644 for the save and returns to 0444 afterwards.
    if (mode >= 0 && !(mode & S_IWUSR)) {
        if (messages.ask(fillPlaces(nrv::texts().message(43), {nl + nl}), Question::YesNo) != Answer::Yes)
            return false;
        const QByteArray path = FileNameBytes::toBytes(file);
        if (::chmod(path.constData(), mode_t(mode | S_IWUSR)) != 0) {
            messages.showInfo(QString::fromLocal8Bit(strerror(errno)), MessageLevel::Error);
            return false;
        }
        // Runs the whole chain again. The owner write bit is now set, so this branch is not
        // entered a second time. The old mode is put back whether or not the save worked, hence
        // the result is kept in a variable.
        const bool ok = save();
        doc->setCaption(info.fileName());
        ::chmod(path.constData(), mode_t(mode));
        return ok;
    }

    if (doc->isNew())
        return saveAs();

    messages.showInfo(fillPlaces(nrv::texts().general(83), {info.fileName()}) + nrv::texts().general(22), MessageLevel::Plain);
    if (!saveDocument(*doc))
        return false;
    m_documents.requestFocus(doc);
    return true;
}

bool SaveCommands::saveAs(const QString& folder)
{
    Messages& messages = nrv::messages();
    Document* doc = m_documents.active();
    if (!doc) {
        messages.showBox(nrv::texts().message(161));
        return false;
    }
    const QString oldName = doc->path();
    QString initial;
    const QString last = m_documents.lastActiveFile();
    // A document without a file starts in the folder of the last active file, one that is not new
    // in its own folder, and the rest in the base folder. A folder given by the caller overrides
    // them all.
    if (!last.isEmpty() && !doc->hasFile())
        initial = QFileInfo(last).absolutePath();
    else if (!doc->isNew())
        initial = QFileInfo(oldName).absolutePath();
    else
        initial = documentBaseFolder(doc->hasFile() ? doc->path() : QString());
    if (!folder.isEmpty())
        initial = folder;

    const QString& filter = m_filter;
    int filterIndex = 0;
    const QString oldExt = QFileInfo(oldName).suffix();
    // The lookup is used in both directions: here an extension gives the filter entry's index, and
    // further down the index with an empty extension gives the extension to add.
    if (!oldExt.isEmpty())
        filterIndex = filterEntryLookup(filter, 0, oldExt).toInt();
    QString name = QFileInfo(oldName).fileName();
    if (!doc->suggestedSaveName().isEmpty())
        name = doc->suggestedSaveName();

    const QString chosen = m_dialogs.chooseSaveName(initial, name, filter, filterIndex);
    if (chosen.isEmpty())
        return false;

    // The name as given, its extension from the filter entry when it has none.
    const QFileInfo given(QDir(initial).absoluteFilePath(chosen));
    QString base = given.fileName();
    // Only the last dot counts: "notes.tar.gz" splits into "notes.tar" and ".gz", and "notes"
    // takes its extension from the filter. A trailing dot counts as an extension, so "notes." gets
    // nothing added.
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    QString ext = dot >= 0 ? base.mid(dot) : QString();
    if (ext.isEmpty())
        ext = filterEntryLookup(filter, filterIndex, QString());
    else
        base.truncate(dot);
    const QString newName = QDir::cleanPath(given.absolutePath() + QLatin1Char('/') + base + ext);

    if (QFileInfo::exists(newName)) {
        // An existing target has three cases: this document's own file, a file not open here, and
        // a file open in another document.
        Document* other = m_documents.find(newName);
        if (other == doc)
            return saveActive(false); // its own name: saving it under that name is a save
        if (!other) {
            // "Keep the existing file?": a termination keeps it.
            if (messages.ask(fillPlaces(nrv::texts().message(1), {nl + nl, nl}), Question::YesNo, Answer::Yes) == Answer::Yes)
                return false;
        } else {
            // The other document is shown while the question stands. This one must be active again
            // before saveActive(), which writes the active document, and it does so under its
            // present path, not the chosen one.
            m_documents.activate(other);
            const Answer answer = messages.ask(fillPlaces(nrv::texts().message(30), {nl, nl + nl}), Question::YesNo);
            m_documents.activate(doc);
            return answer == Answer::Yes ? saveActive(false) : false;
        }
    }

    // Kept for the way back: path, file flag and caption change before the write, since the chain
    // saves under the document's own path.
    const bool oldHasFile = doc->hasFile();
    const QString oldCaption = doc->caption();
    doc->setCaption(QFileInfo(newName).fileName());
    doc->setHasFile(true);
    doc->setPath(newName);
    m_documents.activate(doc, false);

    const bool ok = saveActive(true);
    QString line = saveAsCaption();
    if (!ok)
        line += QLatin1String(" [") + nrv::texts().word(4) + QLatin1Char(']');
    messages.showReport(line + QLatin1String(" : ") + oldName + QLatin1String(" > ") + newName, newName, MessageLevel::Plain,
                        {.oneLine = true});
    // The three values go back together, otherwise the document would point to a file that was
    // never written.
    if (!ok) {
        doc->setPath(oldName);
        doc->setHasFile(oldHasFile);
        doc->setCaption(oldCaption);
        messages.showInfo(oldName, MessageLevel::Plain);
        return false;
    }
    doc->hideMessage();
    return true;
}

void SaveCommands::toggleReadOnly()
{
    Document* doc = m_documents.active();
    if (!doc) {
        nrv::messages().showBox(nrv::texts().message(161));
        return;
    }
    // The state wanted, not the present one: the questions below come only when the lock is being
    // lifted, and a No leaves the document read-only.
    const bool on = !doc->isReadOnly();
    if (!on && doc->displayBreaks() > 0) {
        // Its long lines were broken only to show them: editing makes the breaks part of the text.
        const QString question = QStringLiteral("A(z) %1 állomány %2 túl hosszú sorát csak a megjelenítéshez tördeltem. "
                                                "Ha szerkeszted és mented, a tördelés is az állományba kerül.%3"
                                                "Feloldod a csak olvasható állapotot?")
                                     .arg(QFileInfo(doc->path()).fileName())
                                     .arg(doc->displayBreaks())
                                     .arg(nl + nl);
        if (nrv::messages().ask(question, Question::YesNo) != Answer::Yes)
            return;
        doc->setDisplayBreaks(0);
    }
    if (!on && doc->keyUnconfirmed()) {
        const QString question = fillPlaces(FileMessages::oldKeyQuestion(), {QFileInfo(doc->path()).fileName(), nl + nl});
        if (nrv::messages().ask(question, Question::YesNo) != Answer::Yes)
            return;
        // Cleared once the user has accepted the key, so the next unlocking does not ask again.
        doc->setKeyUnconfirmed(false);
    }
    // The bars are added only when missing, so they never double. Lifting the state turns "||
    // a.txt ||" into " a.txt " and the trim leaves "a.txt".
    doc->setReadOnly(on);
    // A read-only document shows it in its tab: "|| name ||".
    if (on && !doc->caption().startsWith(QLatin1String("||")))
        doc->setCaption(QLatin1String("|| ") + doc->caption() + QLatin1String(" ||"));
    else if (!on)
        doc->setCaption(doc->caption().remove(QLatin1Char('|')).trimmed());
}

bool SaveCommands::setEncoding(Encoding encoding)
{
    Document* doc = m_documents.active();
    return doc && doc->changeEncoding(encoding);
}
