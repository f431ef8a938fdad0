#include "documents/load/BackgroundOpen.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "core/SoftAssert.h"
#include "documents/model/Document.h"
#include "documents/view/DocumentTab.h"
#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "documents/load/LongLines.h"
#include "utils/EditorTextLimit.h"
#include "utils/EncodingDetect.h"
#include "utils/TextPlaces.h"

namespace {
// Reading counts for this share of the progress, filling the editor for the rest.
constexpr int kReadShare = 30;
// A slice of filling takes about this long, so the window answers between slices; a piece
// (about 10 ms on a quiet machine) may end it later, twice as late on a loaded one.
constexpr qint64 kSliceMs = 20;
constexpr qsizetype kReadPiece = qsizetype(1) << 20;
} // namespace

qsizetype BackgroundOpen::sliceBytes = qsizetype(64) << 20;
int BackgroundOpen::holdBeforeDecodingMs = 0;
int BackgroundOpen::listAfterMs = 500;

BackgroundOpen::BackgroundOpen(const QString& path, DocumentTab* tab, std::unique_ptr<Document> document, std::unique_ptr<DocEditor> editor,
                               int longLineLimit, QObject* parent)
    : QObject(parent),
      m_path(path),
      m_tab(tab),
      m_document(std::move(document)),
      m_editor(std::move(editor)),
      m_longLineLimit(longLineLimit),
      m_control(std::make_shared<ReadControl>()),
      m_handOff(std::make_shared<EditorHandOff>())
{
    m_handOff->editor = m_editor.get();
    connect(&m_watcher, &QFutureWatcher<LoadedText>::finished, this, &BackgroundOpen::onRead);
    m_poll.setInterval(100);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (shouldStop())
            end(Outcome::Stopped);
        else
            report();
    });
    m_listLater.setSingleShot(true);
    connect(&m_listLater, &QTimer::timeout, this, &BackgroundOpen::list);
}

BackgroundOpen::~BackgroundOpen()
{
    // The worker keeps only its own share of the control and its own bytes.
    m_control->stop = true;
    releaseHandOff();
    if (m_operation)
        nrv::operations().end(m_operation);
}

DocumentTab* BackgroundOpen::tab() const
{
    return m_tab;
}

void BackgroundOpen::start()
{
    if (listAfterMs <= 0)
        list();
    else
        m_listLater.start(listAfterMs);
    const QString path = m_path;
    const int limit = m_longLineLimit;
    const std::shared_ptr<ReadControl> control = m_control;
    const std::shared_ptr<EditorHandOff> handOff = m_handOff;
    // Room is never made beyond what the editor takes: a file that grew past it is refused.
    const qint64 fileSize = std::min(QFileInfo(path).size(), EditorTextLimit::mostBytes);
    m_fileSize = qsizetype(fileSize);
    m_control->early = true;
    m_control->holdBeforeDecodingMs = holdBeforeDecodingMs;
    m_watcher.setFuture(QtConcurrent::run([path, limit, control, handOff, fileSize] {
        // The editor's room for the text is made beside the window, and beside the read: both
        // mostly wait for fresh memory, which can take seconds for a big file. The room asked
        // first covers the file's bytes and the breaks of its long lines; a text that decodes
        // longer (8-bit, UTF-16) grows it once it is known.
        const auto reserve = [handOff, control](qsizetype bytes) {
            const std::lock_guard<std::mutex> lock(handOff->mutex);
            if (handOff->editor && !control->stop.load())
                handOff->editor->buffer().reserveLoad(bytes);
        };
        QFuture<void> room;
        if (fileSize > 0)
            room = QtConcurrent::run([reserve, handOff, bytes = fileSize + (limit > 0 ? fileSize / limit * 2 : 0)] {
                reserve(bytes);
                handOff->roomMade = true;
            });
        else
            handOff->roomMade = true;
        LoadedText t = DocumentLoader::read(path, QString(), limit, control.get());
        room.waitForFinished();
        if (t.ok())
            reserve(t.utf8.size());
        return t;
    }));
    m_poll.start();
    QTimer::singleShot(0, this, &BackgroundOpen::fillEarly);
}

void BackgroundOpen::fillEarly()
{
    if (m_ended || m_earlyOver)
        return;
    if (m_early.isEmpty()) {
        {
            const std::lock_guard<std::mutex> lock(m_control->lock);
            m_early = m_control->whole;
        }
        qsizetype start = std::min(m_early.size(), kReadPiece);
        while (start > 0 && start < m_early.size() && EncodingScan::isUtf8Continuation(m_early.at(start))) // whole characters
            --start;
        if (!m_early.isEmpty() && !likelyKeptAsRead(QByteArrayView(m_early).first(start))) {
            // Filled early, a text that decodes otherwise would have to be cleared again, and
            // clearing a big text line by line holds the window.
            m_early = QByteArray();
            m_earlyOver = true;
            return;
        }
    }
    bool progressed = false;
    // The worker may make room in the editor meanwhile: the editor is touched only while it
    // does not, and the window never waits for it.
    std::unique_lock<std::mutex> editorLock(m_handOff->mutex, std::try_to_lock);
    if (!m_early.isEmpty() && m_filled < m_early.size() && editorLock.owns_lock() && m_handOff->roomMade.load()) {
        if (!m_begun) {
            m_document->beginLoad(m_early.size());
            m_begun = true;
        }
        const qsizetype before = m_filled;
        appendPieces(QByteArrayView(m_early));
        progressed = m_filled > before;
    }
    editorLock = {};
    if (progressed)
        report();
    QTimer::singleShot(progressed ? 0 : 5, this, &BackgroundOpen::fillEarly);
}

bool BackgroundOpen::likelyKeptAsRead(QByteArrayView start) const
{
    // UTF-8 without a byte order mark and without lines to break for display, as far as the
    // first piece tells (a text that turns out otherwise further on is filled again).
    return !start.startsWith("\xEF\xBB\xBF")
        && EncodingScan::scanUtf8(start.data(), size_t(start.size())) != EncodingScan::Utf8Result::Invalid
        && (m_longLineLimit <= 0 || !LongLines::any(start, m_longLineLimit));
}

void BackgroundOpen::appendPieces(QByteArrayView text)
{
    const qsizetype sliceEnd = std::min(text.size(), m_filled + std::max<qsizetype>(1, sliceBytes));
    QElapsedTimer slice;
    slice.start();
    while (m_filled < sliceEnd && slice.elapsed() < kSliceMs) {
        qsizetype end = std::min(sliceEnd, m_filled + kReadPiece);
        while (end < text.size() && EncodingScan::isUtf8Continuation(text.at(end))) // never inside a character
            ++end;
        m_document->appendLoad(text.sliced(m_filled, end - m_filled));
        m_filled = end;
    }
}

bool BackgroundOpen::earlyFillMatches() const
{
    if (m_filled > m_loaded.utf8.size())
        return false;
    if (!m_early.isEmpty() && m_early.constData() == m_loaded.utf8.constData())
        return true; // the decoded text is the very bytes that were read
    const QByteArray filled = m_editor->buffer().bytes();
    return filled.size() == m_filled && std::memcmp(filled.constData(), m_loaded.utf8.constData(), size_t(m_filled)) == 0;
}

void BackgroundOpen::list()
{
    if (m_ended || m_operation)
        return;
    m_operation = nrv::operations().begin(fillPlaces(nrv::texts().message(25), {QFileInfo(m_path).fileName()}), false);
    m_lastPercent = -1; // the list hears the progress so far at the next report
}

void BackgroundOpen::stop()
{
    end(Outcome::Stopped);
}

bool BackgroundOpen::shouldStop() const
{
    return !m_tab || nrv::closingFlag || (m_operation && nrv::operations().stopRequested(m_operation));
}

int BackgroundOpen::percent() const
{
    if (m_loaded.utf8.isEmpty() && m_filled == 0)
        return m_control->percent * kReadShare / 100;
    const qsizetype total = std::max<qsizetype>(1, m_loaded.utf8.isEmpty() ? m_fileSize : m_loaded.utf8.size());
    return kReadShare + int(m_filled * (100 - kReadShare) / total);
}

void BackgroundOpen::report()
{
    const int p = percent();
    if (p == m_lastPercent)
        return;
    m_lastPercent = p;
    if (m_operation)
        nrv::operations().setProgress(m_operation, p);
    emit progressed(p);
}

void BackgroundOpen::onRead()
{
    NRV_ASSERT(nrv::onGuiThread());
    if (m_ended)
        return;
    m_earlyOver = true;
    // Taken out of the future: no second reference keeps the text alive once the editor has it.
    m_loaded = m_watcher.future().takeResult();
    if (shouldStop() || m_loaded.stopped) {
        end(Outcome::Stopped);
        return;
    }
    if (accept) {
        // No stop is taken while the user is asked: the open ends after the answer.
        m_poll.stop();
        const bool accepted = accept(m_loaded);
        if (m_ended)
            return;
        if (shouldStop()) {
            end(Outcome::Stopped);
            return;
        }
        if (!accepted) {
            end(Outcome::Refused);
            return;
        }
        m_poll.start();
    }
    if (!m_loaded.ok() || m_loaded.needsKey()) {
        end(Outcome::Failed);
        return;
    }
    if (!m_begun || !earlyFillMatches()) {
        m_filled = 0;
        m_document->beginLoad(m_loaded.utf8.size());
    }
    m_begun = true;
    m_early = QByteArray();
    {
        const std::lock_guard<std::mutex> lock(m_control->lock);
        m_control->whole = QByteArray();
    }
    QTimer::singleShot(0, this, &BackgroundOpen::fillSlice);
}

void BackgroundOpen::fillSlice()
{
    if (m_ended)
        return;
    if (shouldStop()) {
        end(Outcome::Stopped);
        return;
    }
    const QByteArrayView text(m_loaded.utf8);
    appendPieces(text);
    report();
    if (m_filled < text.size()) {
        QTimer::singleShot(0, this, &BackgroundOpen::fillSlice);
        return;
    }
    m_document->endLoad();
    m_loaded.utf8 = QByteArray(); // the document holds the text now
    end(Outcome::Filled);
}

void BackgroundOpen::end(Outcome outcome)
{
    if (m_ended)
        return;
    m_ended = true;
    m_poll.stop();
    m_listLater.stop();
    m_control->stop = true;
    m_early = QByteArray();
    if (m_operation) {
        nrv::operations().end(m_operation);
        m_operation = 0;
    }
    if (outcome != Outcome::Filled) {
        releaseHandOff();
        m_editor.reset();
        m_document.reset();
    }
    emit finished(this, outcome);
}

std::unique_ptr<Document> BackgroundOpen::takeDocument()
{
    return std::move(m_document);
}

std::unique_ptr<DocEditor> BackgroundOpen::takeEditor()
{
    releaseHandOff();
    return std::move(m_editor);
}

void BackgroundOpen::releaseHandOff()
{
    // Waits for a worker still making room (only when the open stops at that very moment).
    const std::lock_guard<std::mutex> lock(m_handOff->mutex);
    m_handOff->editor = nullptr;
}
