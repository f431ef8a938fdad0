/*
 * Closes documents after asking about unsaved changes, and tidies up behind them. close is the
 * centre: closeAll and closeFile go through it, closeMissing by way of closeFile. It has askToSave
 * put the question first, and a cancel or a failed save leaves the document open; otherwise the
 * registry drops it, the loaded-file entry and any remote working copy go, and memory is trimmed.
 * The remaining functions choose what to reload and turn a view's state into text for storing.
 */
#include "documents/save/ClosingLogic.h"

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"
#include "documents/save/RemoteCopies.h"
#include "documents/save/SaveCommands.h"
#include "core/LoadedFiles.h"
#include "utils/TextPlaces.h"

#include <QFileInfo>
#include <QPointer>

#include <malloc.h>

bool ClosingLogic::askToSave(bool all, Document* document)
{
    QList<Document*> asked;
    if (all)
        asked = m_documents.documents();
    else if (Document* d = document ? document : m_documents.active())
        asked = {d};
    Messages& messages = nrv::messages();
    bool result = true;
    for (Document* found : asked) {
        // The question and the save can let other events run; this pointer becomes null if the
        // document is destroyed meanwhile, which the test after save relies on.
        QPointer<Document> doc = found;
        if (!result)
            break;
        if (!doc)
            continue;
        const QString shortName = QFileInfo(doc->path()).fileName();
        messages.showPanelText(3, fillPlaces(nrv::texts().general(74), {shortName}));
        if (doc->isModified()) {
            // The document must be in front before the question: the user sees what is meant, and
            // save below is not told which document to write.
            m_documents.activate(doc);
            // A saved document by its full name; a new one by its name (or caption) without
            // the modified mark.
            QString name = doc->hasFile() ? doc->path() : (shortName.isEmpty() ? doc->caption() : shortName);
            // A new document shown as "Name *" is asked about as "Name". A real file keeps its
            // name untouched, as a "*" may belong to it.
            if (!doc->hasFile() && name.endsWith(QLatin1Char('*'))) {
                name.chop(1);
                name = name.trimmed();
            }
            const QString nl = QStringLiteral("\n");
            const Answer answer = messages.ask(fillPlaces(nrv::texts().message(38), {nl, name, nl + nl}), Question::YesNoCancel);
            if (answer == Answer::Yes) {
                // The document must really be written (and still be this one) to close.
                result = SaveCommands(m_documents, m_dialogs).save() && doc && !doc->isModified();
            } else if (answer != Answer::No) {
                // Whatever is neither Yes nor No counts as cancel; the remaining documents are
                // then not asked about.
                result = false;
            }
        }
        messages.showPanelText(3, QString());
    }
    m_documents.requestFocus(m_documents.active());
    return result;
}

bool ClosingLogic::close(Document* document, bool askFirst, bool noQuestion)
{
    Document* doc = document ? document : m_documents.active();
    if (!doc)
        return false;
    // The path is copied now because the document may no longer exist after the registry has
    // closed it, and the steps below still need it.
    const QString file = doc->path();
    if (askFirst && !noQuestion && !askToSave(false, doc))
        return false;
    m_documents.close(doc); // the history row, the lock and the reopen list follow
    if (!file.isEmpty())
        removeLoadedFile(file);
    // The working copy is deleted only after the close, so a refused question leaves it in place.
    if (!file.isEmpty() && RemoteCopies::isWorkingCopy(file))
        RemoteCopies::deleteAfterClose(file);
    trimMemory(true);
    return true;
}

bool ClosingLogic::closeFile(const QString& fileName, bool askFirst)
{
    Document* doc = m_documents.find(fileName);
    return doc && close(doc, askFirst);
}

void ClosingLogic::closeMissing()
{
    // A copy of the list is walked, because each successful close takes its file out of the loaded
    // files.
    const QStringList files = loadedFileList();
    int missing = 0;
    for (const QString& f : files) {
        if (nrv::closingFlag)
            return;
        if (!QFileInfo::exists(f)) {
            // Counted even if the user then keeps the document open, so the closing message
            // appears only when no file was missing.
            ++missing;
            closeFile(f, true);
        }
    }
    // Every file is where it was: the command says so rather than doing nothing.
    if (missing == 0)
        nrv::messages().showInfo(QStringLiteral("Minden betöltött állomány megtalálható, nincs mit bezárni."), MessageLevel::Information);
}

void ClosingLogic::closeAll(bool keepActive, bool ask)
{
    if (m_documents.count() == 0)
        return;
    if (keepActive && m_documents.count() == 1) {
        nrv::messages().showInfo(QStringLiteral("Nincs másik megnyitott dokumentum."), MessageLevel::Information);
        return;
    }
    const QPointer<Document> kept = keepActive ? m_documents.active() : nullptr;
    // This guard has to live until the loop is done: ReopenMenus holds back its menu filling
    // during a mass close and does it once at the end.
    const DocumentRegistry::ClosingMany many(m_documents);
    while (m_documents.count() > 0) {
        if (kept && m_documents.count() == 1)
            break;
        // The list shrinks with each close, so the front is taken every time. With the kept
        // document first, as in K, B, C, index 1 takes B and then C, until only K is left.
        Document* next = m_documents.at(0);
        if (kept && next == kept)
            next = m_documents.at(1);
        // Only a document asked about comes forward (the question does that): activating each
        // of a thousand tabs in turn made every close redo the window's views.
        const int before = m_documents.count();
        close(next, ask);
        // A count that did not fall means the close was refused; going on would ask about the same
        // document forever.
        if (m_documents.count() >= before)
            break;
    }
}

bool ClosingLogic::confirmReload(bool modified)
{
    if (!modified)
        return true;
    const QString nl = QStringLiteral("\n");
    return nrv::messages().confirm(fillPlaces(nrv::texts().message(178), {nl + nl, nl}), true, 0);
}

QString ClosingLogic::reloadTarget(const Document* doc)
{
    if (!doc || !doc->hasFile() || doc->path().isEmpty())
        return {};
    const QString file = doc->path();
    if (!QFileInfo::exists(file)) {
        nrv::messages().showInfo(nrv::texts().message(26) + QLatin1Char('\n') + file, MessageLevel::Information);
        return {};
    }
    return file;
}

void ClosingLogic::trimMemory(bool afterClose)
{
    // The setting and the closing flag matter only after a close; a call with afterClose false
    // always trims. Only "0" switches trimming off, so an empty setting leaves it on.
    if (afterClose && (nrv::settings().text(Setting::ProgramFreeMemoryOnClose).trimmed() == QLatin1String("0") || nrv::closingFlag))
        return;
    // Hands unused heap pages back to the system; memory still in use is not affected.
    malloc_trim(0);
}

char ClosingLogic::startModeKind(int startMode)
{
    switch (startMode) {
    case 1:
        return 'h';
    case 2:
        return 'p';
    default:
        return 't';
    }
}

QString ClosingLogic::bookmarksText(const View& view)
{
    bool any = false;
    QString out;
    for (size_t i = 0; i < 10; ++i) {
        if (view.bookmarkLine[i] >= 0) {
            any = true;
            out += QString::number(view.bookmarkColumn[i]) + QLatin1Char(',') + QString::number(view.bookmarkLine[i]) + QLatin1Char(';');
        } else {
            out += QLatin1String(" ;");
        }
    }
    // With no bookmark set the result is empty rather than ten blank places.
    return any ? out : QString();
}

QMap<int, QString> ClosingLogic::viewColumns(const View& view, bool modified, bool closing)
{
    QMap<int, QString> cols;
    cols[5] = QString::number(view.topLine);
    cols[3] = QString::number(view.caretColumn);
    cols[4] = QString::number(view.caretLine);
    cols[10] = QString::number(view.leftChar);
    // A document closed with unsaved changes stores no selection, as its length was measured in
    // text the file does not hold. Otherwise the sign tells the caret's side: 8 characters with
    // the caret at their start are stored as -8.
    if (modified && closing)
        cols[13] = QStringLiteral("0");
    else
        cols[13] = QString::number(view.caretAtSelectionStart ? -view.selectionLength : view.selectionLength);
    cols[8] = bookmarksText(view);
    return cols;
}
