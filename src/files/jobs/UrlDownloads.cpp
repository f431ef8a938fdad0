/*
 * Fetches a web address in a background job and hands the result over on the main thread, as a new
 * document, a saved file or both. The three entry points share one pattern: read the time-out,
 * queue FileJobs::fetchUrl with copied values, then report a failure or deliver the result in the
 * end step. Each end step emits finished last, after success and failure alike, so a listener
 * finds the document or message already made.
 */
#include "files/jobs/UrlDownloads.h"

#include <QFile>
#include <memory>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/messages/Messages.h"
#include "core/routines/HttpQueries.h"
#include "documents/load/TabOpener.h"
#include "documents/window/DocumentWorkspace.h"
#include "core/jobs/FileJobRunner.h"
#include "files/jobs/FileJobWork.h"
#include "utils/EncodingDetect.h"

UrlDownloads::UrlDownloads(FileJobRunner& jobs, DocumentWorkspace& documents, QObject* parent)
    : QObject(parent), m_jobs(jobs), m_documents(documents)
{}

// The empty target makes fetchUrl return the body as the outcome's text instead of writing a file,
// and the end step fills the new tab from it. On failure no tab opens and the error is shown under
// the address.
void UrlDownloads::openAsDocument(const QString& address, const QString& caption, bool addressFirst)
{
    // Read before the job is queued, since the worker gets plain values only; its lambda copies
    // them and uses no member.
    const int timeout = httpTimeoutMs();
    m_jobs.run(
        address, [=](const FileJobs::StopCheck& stop) { return FileJobs::fetchUrl(address, QString(), addressFirst, timeout, stop); },
        [this, address, caption](const FileJobs::Outcome& outcome) {
            if (outcome.failed()) {
                nrv::messages().showOperationFailed(nrv::texts().word(7), address + QLatin1Char('\n') + outcome.error.trimmed(),
                                                    MessageLevel::Error);
            } else {
                TabOpener::NewOptions options;
                options.initialText = outcome.text;
                options.caption = caption;
                m_documents.opener().openNew(QLatin1Char('t'), options);
            }
            emit finished(!outcome.failed());
        });
}

void UrlDownloads::saveToFile(const QString& address, const QString& file, std::function<void(const QString&)> saved)
{
    const int timeout = httpTimeoutMs();
    m_jobs.run(
        address, [=](const FileJobs::StopCheck& stop) { return FileJobs::fetchUrl(address, file, false, timeout, stop); },
        [this, address, file, saved = std::move(saved)](const FileJobs::Outcome& outcome) {
            if (outcome.failed()) {
                nrv::messages().showOperationFailed(nrv::texts().word(61), address + QLatin1Char('\n') + outcome.error.trimmed(),
                                                    MessageLevel::Error);
            } else {
                nrv::messages().showInfo(nrv::texts().word(61) + QStringLiteral(": ") + file, MessageLevel::Information);
                // The callback is optional and runs on success only, before finished is emitted.
                if (saved)
                    saved(file);
            }
            emit finished(!outcome.failed());
        });
}

void UrlDownloads::downloadAndOpen(const QString& address, const QString& file)
{
    const int timeout = httpTimeoutMs();
    // Carries the worker's verdict to the end step. It starts false, so a document opens only
    // after the content check has said yes.
    auto textual = std::make_shared<bool>(false);
    m_jobs.run(
        address,
        [=](const FileJobs::StopCheck& stop) {
            FileJobs::Outcome outcome = FileJobs::fetchUrl(address, file, false, timeout, stop);
            if (!outcome.failed()) {
                QFile saved(file);
                if (saved.open(QIODevice::ReadOnly)) {
                    // The whole file is read for decoding, but the content check sees at most its
                    // first 8192 bytes; qMin keeps the slice inside a shorter file, so 3000 bytes
                    // give a slice of 3000.
                    const QByteArray bytes = saved.readAll();
                    // Only text opens as a document: a picture or an archive stays the file it is.
                    *textual = FileJobs::isTextContent(outcome.mimeType, QByteArrayView(bytes).first(qMin<qsizetype>(bytes.size(), 8192)));
                    if (*textual)
                        outcome.text = decodeUtf8OrLegacy(bytes);
                }
            }
            return outcome;
        },
        [this, address, file, textual](const FileJobs::Outcome& outcome) {
            nrv::messages().showReport(FileJobs::downloadLogLine(address, file, outcome), QString(), MessageLevel::Plain);
            if (!outcome.failed() && *textual) {
                TabOpener::NewOptions options;
                options.initialText = outcome.text;
                options.caption = file;
                options.saveName = file;
                m_documents.opener().openNew(QLatin1Char('t'), options);
            } else if (!outcome.failed()) {
                nrv::messages().showInfo(
                    QStringLiteral("A letöltött állomány nem szöveges (%1), ezért nem nyílik meg dokumentumként:\r\n%2")
                        .arg(outcome.mimeType.isEmpty() ? QStringLiteral("ismeretlen típus") : outcome.mimeType, file),
                    MessageLevel::Information);
            }
            emit finished(!outcome.failed());
        });
}
