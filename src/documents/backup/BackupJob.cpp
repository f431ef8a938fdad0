/*
 * Makes one backup copy from a request and reports the outcome. For an open document takeDocument
 * comes first, on the document's thread, and puts the bytes and the key into the request; run then
 * calls make on the worker and posts the result to the receiver. make goes from folder to target,
 * content, comparison, sealing and writing, and returns as soon as a step settles the outcome. The
 * stop flags are asked again between the slower steps.
 */
#include "documents/backup/BackupJob.h"

#include <QFile>

#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "documents/model/Document.h"
#include "documents/text/TextReader.h"
#include "documents/backup/BackupComments.h"
#include "documents/backup/BackupStore.h"
#include "documents/save/DocumentKey.h"
#include "documents/save/DocumentSaver.h"
#include "documents/save/SealedDocument.h"
#include "platform/PassphraseCipher.h"
#include "utils/AtomicFile.h"

namespace {
bool stopping(const std::atomic_bool& stop)
{
    return stop.load() || nrv::closingFlag.load();
}

QString failed(const QString& target)
{
    return nrv::texts().message(167).replace(QStringLiteral("%s"), target);
}
} // namespace

BackupJob::BackupJob(BackupStore& store, BackupRequest request, const std::atomic_bool& stop, QObject* receiver, Done done)
    : m_store(store), m_request(std::move(request)), m_stop(stop), m_receiver(receiver), m_done(std::move(done))
{}

void BackupJob::run()
{
    const BackupResult r = make(m_store, m_request, m_stop);
    // The lambda holds its own copies of the callback and the result, because the queued call runs
    // later in the receiver's event loop, when this job may already be deleted.
    if (QObject* receiver = m_receiver.data())
        QMetaObject::invokeMethod(
            receiver, [done = m_done, r] { done(r); }, Qt::QueuedConnection);
}

void BackupJob::takeDocument(BackupRequest& request, const Document& document)
{
    SaveRequest save;
    save.fileName = request.file;
    save.text = document.text();
    save.encoding = document.encoding();
    save.lineEndChoice = document.lineEndChoice();
    save.layout = document.lineLayout();
    save.copy = true;
    save.reportErrors = false;
    SaveOutcome outcome;
    DocumentSaver::bytesFor(save, request.plain, outcome);
    request.key = document.key();
    // An empty key means no sealing, so it never counts as the default key.
    request.defaultKey = !request.key.isEmpty() && request.key == DocumentKey::defaultKey();
}

BackupResult BackupJob::make(BackupStore& store, const BackupRequest& request, const std::atomic_bool& stop)
{
    BackupResult r;
    r.request = request;
    // Only the result's copy of the request loses its bytes; the content below still comes from
    // request.plain.
    r.request.plain.clear();
    if (stopping(stop)) {
        r.closing = true;
        return r;
    }
    QString error;
    const QString folder = store.folderFor(request.file, true, &error);
    if (folder.isEmpty()) {
        r.error = error.isEmpty() ? failed(request.file) : error;
        return r;
    }
    const BackupPlan::Target target = BackupPlan::choose(folder, request.file, request.kind, &stop);
    // An empty path is treated like a stop: nothing is written and no error is set.
    if (stopping(stop) || target.path.isEmpty()) {
        r.closing = true;
        return r;
    }
    r.target = target.path;

    // The content: the document's bytes, or the file's own bytes. A file that cannot be read
    // gives no copy, never an empty one.
    QByteArray plain = request.plain;
    if (request.fromFile && !TextReader::readBytes(request.file, 0, plain, error)) {
        r.error = failed(target.path) + QStringLiteral(" (") + error + QLatin1Char(')');
        return r;
    }

    // Nothing new since the newest copy: no copy.
    if (target.number >= 0) {
        // Only a target numbered 0 or higher gets here; with a negative number the copy is written
        // even when nothing changed. A newest copy that is missing or unreadable does not hold up
        // the backup either.
        const QString newest = BackupPlan::newestCopy(folder, request.file, target.path);
        QByteArray previous;
        QString readError;
        if (!newest.isEmpty() && TextReader::readBytes(newest, 0, previous, readError)) {
            bool comparable = true;
            // plain holds clear bytes, so a sealed copy is opened before the comparison. If the
            // key does not open it, the two count as different and a new copy is written.
            if (!request.key.isEmpty() && !request.fromFile && SealedDocument::isSealed(previous)) {
                QByteArray opened;
                comparable = SealedDocument::open(previous, request.key, opened);
                previous = opened;
            }
            if (comparable && previous == plain) {
                r.identical = true;
                return r;
            }
        }
    }
    // The last chance to stop: from here on the copy is sealed and written to the end.
    if (stopping(stop)) {
        r.closing = true;
        return r;
    }

    QByteArray bytes = plain;
    if (!request.key.isEmpty() && !request.fromFile) {
        SealedDocument::Failure failure = SealedDocument::Failure::None;
        bytes = SealedDocument::seal(plain, request.key, request.defaultKey, &failure);
        if (bytes.isEmpty()) { // never written in clear
            r.error = failed(target.path);
            if (failure == SealedDocument::Failure::NoLibrary)
                r.error += QStringLiteral(" (") + PassphraseCipher::libraryError() + QLatin1Char(')');
            return r;
        }
    }
    if (!AtomicFile::write(target.path, bytes, &error)) {
        r.error = failed(target.path) + QStringLiteral(" (") + error + QLatin1Char(')');
        return r;
    }
    // This stays true when adding the comment fails, so a result can carry both a written copy and
    // an error.
    r.written = true;
    if (!request.comment.isEmpty() && !BackupComments::append(folder, target.number, request.comment, &error))
        r.error = failed(folder + QStringLiteral("comments.txt")) + QStringLiteral(" (") + error + QLatin1Char(')');
    return r;
}
