/*
 * Runs one download or upload on a worker thread of its own. start() counts the transfer and
 * starts run(), which goes through connecting, moving the file, disconnecting and reporting.
 * `error` and `cancelled` carry the outcome between these steps, so a failed connection skips the
 * transfer but still reaches the reports. Both signals are emitted on the worker, and the owner
 * reaches it through m_cancel, which the client reads too.
 */
#include "OneShotTransfer.h"

#include "core/TextTables.h"
#include "files/remote/PasswordRetry.h"
#include "files/remote/WorkingCopyPath.h"
#include "utils/NumberWords.h"

#include <QDir>
#include <QFileInfo>

OneShotTransfer::OneShotTransfer(Job job, std::unique_ptr<RemoteFileClient> client, const std::atomic_bool* closing, QObject* parent)
    : QObject(parent), m_job(std::move(job)), m_client(std::move(client)), m_closing(closing)
{
    m_client->setCancelFlag(&m_cancel);
}

void OneShotTransfer::start()
{
    if (m_started)
        return;
    // A plain bool is enough: the worker does not touch it. The count goes up before the thread
    // exists, so running() includes this transfer as soon as start() returns.
    m_started = true;
    ++s_running;
    m_worker = std::thread([this] { run(); });
}

OneShotTransfer::~OneShotTransfer()
{
    // Destroying a thread that is still joinable would end the program, and run() uses the
    // members. The wait lasts until the transfer ends by itself unless cancel() was called before.
    if (m_worker.joinable())
        m_worker.join();
}

void OneShotTransfer::run()
{
    const TextTables& texts = nrv::texts();
    const QString site = m_job.login.user + QLatin1Char('@') + m_job.login.host;
    QString line = m_job.direction == Direction::Upload
        ? texts.general(310).replace(QStringLiteral("%s"), QFileInfo(m_job.localFile).fileName())
        : texts.general(198).replace(QStringLiteral("%s"), m_job.remotePath);
    QString error;
    QString localFile;
    bool cancelled = m_cancel; // a cancel before the start: nothing is begun
    RemoteFileClient& client = *m_client;
    if (!cancelled) {
        emit status(texts.general(33) + QStringLiteral(" (") + site + QLatin1Char(')'), 0);
        try {
            PasswordRetry::connect(client, m_job.passwordRetry, m_job.login);
        } catch (const RemoteError& e) {
            error = QStringLiteral(": ") + e.message();
        }
    }
    if (error.isEmpty() && !cancelled) {
        // The folder is needed for an upload only: "/a/b.txt" gives "/a", while "/b.txt" (slash at
        // 0) and "b.txt" (slash at -1) both give "/".
        const qsizetype slash = m_job.remotePath.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash <= 0 ? QStringLiteral("/") : m_job.remotePath.left(slash);
        try {
            if (m_job.direction == Direction::Download) {
                const WorkingCopyPath::Result copy =
                    WorkingCopyPath::localPath(m_job.workingRoot, m_job.login.user, m_job.login.host, m_job.remotePath);
                if (!copy.ok())
                    throw RemoteError(copy.error);
                if (!QDir().mkpath(QFileInfo(copy.path).absolutePath()))
                    throw RemoteError(QStringLiteral("A mappa nem hozható létre: ") + QFileInfo(copy.path).absolutePath());
                const quint64 size = client.fileSize(m_job.remotePath);
                line += QStringLiteral(" (") + sizeToText(0, qint64(size)) + QLatin1Char(')');
                emit status(line, 0);
                client.download(m_job.remotePath, copy.path); // swapped in only when complete
                localFile = copy.path;
            } else {
                const QFileInfo local(m_job.localFile);
                // Tested before the size is shown and the client is called, so a missing file or a
                // folder ends as an error.
                if (!local.isFile())
                    throw RemoteError(nrv::texts().message(26) + QStringLiteral(" \"") + m_job.localFile + QLatin1Char('"'));
                line += QStringLiteral(" (") + sizeToText(0, local.size()) + QLatin1Char(')');
                emit status(line, 0);
                client.upload(m_job.localFile, folder);
                localFile = m_job.localFile;
            }
        } catch (const RemoteError& e) {
            cancelled = e.kind() == RemoteError::Kind::Cancelled;
            error = e.message();
        }
    }
    client.disconnect();
    // The order decides: a real cancel comes first, then a cancel that came too late to stop
    // anything. That late one shows level 2 but leaves `error` empty, so finished() still reports
    // success.
    if (cancelled)
        emit status(line + QLatin1Char(' ') + texts.word(112), 2);
    else if (error.isEmpty() && m_cancel) // the cancel came once the file was in place
        emit status(line + QStringLiteral(" – a megszakítás előtt már célba ért."), 2);
    else if (error.isEmpty())
        emit status(line + QLatin1Char(' ') + texts.word(110), 1);
    else
        emit status(texts.word(4) + QStringLiteral(": ") + error, 3);
    // A cancel before the start leaves `error` empty, which would count as success below; the text
    // makes `ok` false.
    if (cancelled)
        error = texts.word(112);
    // Lowered before finished(), so a slot that reads running() no longer counts this transfer.
    --s_running;
    emit finished(error.isEmpty(), error.isEmpty() ? localFile : QString());
}
