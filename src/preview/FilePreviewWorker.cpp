#include "preview/FilePreviewWorker.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/ProcessFlags.h"
#include "documents/text/TextKindChecks.h"
#include "preview/engine/FileAnchor.h"
#include "utils/EditorTextLimit.h"
#include "utils/EncodingDetect.h"
#include "utils/ReferenceTables.h"

namespace {

// The head of a file may end inside a UTF-8 character: drop the broken tail before testing.
QString decodeHead(QByteArray bytes, bool whole)
{
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes))
        return QStringDecoder(*marked).decode(bytes); // the mark itself is dropped
    if (!whole) {
        for (int drop = 0; drop < 4 && drop < bytes.size(); ++drop) {
            const QByteArray cut = bytes.left(bytes.size() - drop);
            if (EncodingScan::scanUtf8(cut.constData(), size_t(cut.size())) != EncodingScan::Utf8Result::Invalid) {
                bytes = cut;
                break;
            }
        }
    }
    return decodeUtf8OrLegacy(bytes);
}

} // namespace

FilePreviewWorker::FilePreviewWorker(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<FilePreviewResult>();
    m_thread.setObjectName(QStringLiteral("FilePreview"));
    connect(
        &m_thread, &QThread::started, this, [this] { run(); }, Qt::DirectConnection);
    m_thread.start();
}

FilePreviewWorker::~FilePreviewWorker()
{
    stop();
}

void FilePreviewWorker::stop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_wake.wakeAll();
    }
    // The thread's own loop starts once run() returns: it ends at once when asked first.
    m_thread.quit();
    m_thread.wait();
}

bool FilePreviewWorker::busy() const
{
    QMutexLocker lock(&m_mutex);
    return m_busy;
}

bool FilePreviewWorker::request(const FilePreviewRequest& r)
{
    QMutexLocker lock(&m_mutex);
    if (m_busy || m_stop)
        return false;
    m_busy = true;
    m_pending = r;
    m_hasRequest = true;
    // The flag is set under the lock the worker waits with, so no wake-up is missed.
    m_wake.wakeAll();
    return true;
}

void FilePreviewWorker::run()
{
    for (;;) {
        FilePreviewRequest r;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_hasRequest && !m_stop && !nrv::closingFlag)
                m_wake.wait(&m_mutex, 500);
            if (m_stop || nrv::closingFlag)
                return;
            r = m_pending;
            m_hasRequest = false;
        }
        const FilePreviewResult result = examine(r);
        {
            QMutexLocker lock(&m_mutex);
            m_busy = false;
        }
        if (!m_stop && !nrv::closingFlag)
            emit ready(result);
    }
}

FilePreviewResult FilePreviewWorker::examine(const FilePreviewRequest& r)
{
    FilePreviewResult out;
    out.request = r;
    out.target = r.target;
    if (r.target.isEmpty())
        return out;
    const bool web = hasAddressPrefix(r.target);
    const QFileInfo info(r.target);
    const bool exists = !web && info.isFile();
    const int kind = exists ? fileKindOf(r.target) : 0;
    if (exists && kind != 1 && kind != 2 && kind != 6) {
        QFile f(r.target);
        if (!f.open(QIODevice::ReadOnly))
            return out;
        // A place named by an anchor needs the whole text, unless the view could not hold it:
        // then the head is shown as for any other file.
        const bool whole = !r.anchor.isEmpty() && EditorTextLimit::fits(f.size());
        const QByteArray bytes = whole ? f.readAll() : f.read(kHeadBytes);
        out.kind = FilePreviewResult::Text;
        out.text = decodeHead(bytes, whole || f.atEnd());
        out.show = true;
        if (whole) {
            QString normalised = out.text;
            normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QStringList lines = normalised.split(QLatin1Char('\n'));
            const FileAnchor a = FileAnchor::locate(r.anchor, lines);
            if (a.line >= 0) {
                out.topLine = qMin(a.line, int(lines.size()) - 1);
                out.column = a.column;
                out.highlightLine = a.column < 0;
            }
        }
        return out;
    }
    if (exists || web) {
        out.kind = FilePreviewResult::Page;
        out.show = true;
    }
    return out;
}
