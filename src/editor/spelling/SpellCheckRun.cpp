#include "editor/spelling/SpellCheckRun.h"

#include <QElapsedTimer>
#include <QtConcurrent>
#include <algorithm>

#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "editor/control/DocEditor.h"

int SpellCheckRun::stepMs = 20;
int SpellCheckRun::listAfterMs = 1000;

namespace {

// A text up to this long has its readable characters worked out at once, so that a short
// document is checked without waiting for a worker.
constexpr qsizetype kReadableAtOnceBytes = 128 * 1024;

// How long the common start of two texts is, and how long their common end without it.
std::pair<qsizetype, qsizetype> commonEnds(const QByteArray& before, const QByteArray& after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    const qsizetype prefix = std::mismatch(before.cbegin(), before.cbegin() + shorter, after.cbegin()).first - before.cbegin();
    const qsizetype room = shorter - prefix;
    const qsizetype suffix = std::mismatch(before.crbegin(), before.crbegin() + room, after.crbegin()).first - before.crbegin();
    return {prefix, suffix};
}

} // namespace

SpellCheckRun::SpellCheckRun(Request request, QObject* parent) : QObject(parent), m_request(std::move(request)), m_editor(m_request.editor)
{
    m_nextStep.setSingleShot(true);
    connect(&m_nextStep, &QTimer::timeout, this, &SpellCheckRun::step);
    m_listLater.setSingleShot(true);
    connect(&m_listLater, &QTimer::timeout, this, &SpellCheckRun::list);
    connect(&m_readableWork, &QFutureWatcher<ReadableText>::finished, this, [this] {
        const ReadableText done = m_readableWork.result();
        if (done.version != m_textVersion)
            return; // the text changed again meanwhile: newer work is under way
        m_readable = done.bits;
        m_readableVersion = done.version;
        m_readableLine = 0;
        step();
    });
}

SpellCheckRun::~SpellCheckRun()
{
    if (m_operation)
        nrv::operations().finish(m_operation, nrv::texts().word(112), true); // "Megszakítva!"
}

void SpellCheckRun::start()
{
    if (!m_editor) {
        finish(Outcome::Stopped);
        return;
    }
    connect(m_editor, &DocEditor::textChanged, this, [this] { m_changed = true; });
    m_text = m_editor->wholeTextBytes();
    m_startByte = m_nextByte = m_editor->byteFromCoord({m_request.from.column, m_request.from.line});
    askReadable();
    if (listAfterMs > 0)
        m_listLater.start(listAfterMs);
    else
        list();
    step();
}

void SpellCheckRun::stop()
{
    m_stopAsked = true;
    finish(Outcome::Stopped);
}

bool SpellCheckRun::stopAsked() const
{
    return m_stopAsked || nrv::closingFlag || (m_operation && nrv::operations().stopRequested(m_operation));
}

int SpellCheckRun::percent() const
{
    const qsizetype total = m_text.size() - m_startByte;
    return total <= 0 ? 100 : int(qBound(qsizetype(0), (m_nextByte - m_startByte) * 100 / total, qsizetype(100)));
}

void SpellCheckRun::step()
{
    if (!isRunning())
        return;
    if (!m_editor || stopAsked()) {
        finish(Outcome::Stopped);
        return;
    }
    if (m_changed || m_editor->byteLength() != m_text.size())
        followChanges();
    if (m_request.readable && m_readableVersion != m_textVersion)
        return; // the worker's end takes the next step

    DocEditor* editor = m_editor;
    const BufferCoord from = editor->coordFromByte(int(m_nextByte));
    SpellScanner::Position at{from.Line, from.Char};
    SpellScanner scanner(editor->lineCount(), [editor](int line) { return editor->lineText(line); });
    scanner.setApostrophesJoin(m_request.apostrophesJoin);
    QElapsedTimer held;
    held.start();
    SpellScanner::CharacterFilter filter;
    if (m_request.readable || m_request.counts)
        filter = [this](int line, int column) {
            return (!m_request.readable || readableAt(line, column)) && (!m_request.counts || m_request.counts(line, column));
        };
    m_hit = scanner.findMisspeltStep(at, m_request.check, filter, [&held] { return held.elapsed() >= stepMs; });
    if (m_hit.found()) {
        finish(Outcome::Found);
        return;
    }
    if (at.line > editor->lineCount()) {
        m_nextByte = m_text.size();
        finish(Outcome::NotFound);
        return;
    }
    if (!isRunning())
        return;
    if (stopAsked()) {
        finish(Outcome::Stopped);
        return;
    }
    m_nextByte = editor->byteFromCoord({at.column, at.line});
    const int p = percent();
    if (p != m_reportedPercent) {
        m_reportedPercent = p;
        if (m_operation)
            nrv::operations().setProgress(m_operation, p);
        emit progressed(p);
    }
    m_nextStep.start(0);
}

void SpellCheckRun::followChanges()
{
    const QByteArray now = m_editor->wholeTextBytes();
    const auto [prefix, suffix] = commonEnds(m_text, now);
    const qsizetype delta = now.size() - m_text.size();
    const qsizetype changedEnd = m_text.size() - suffix; // in the old text
    // Where an old place is now: before the change it stays, after it it moves, inside it it
    // goes to the change's start.
    const auto moved = [&](qsizetype at) { return at <= prefix ? at : at >= changedEnd ? at + delta : prefix; };
    if (prefix < m_nextByte) {
        if (prefix < m_startByte && changedEnd <= m_startByte) {
            // Only text before the start changed: what was checked is still as it was.
            m_startByte = moved(m_startByte);
            m_nextByte = moved(m_nextByte);
        } else {
            // Checked text changed: it is checked again from the start of the changed line.
            m_startByte = moved(m_startByte);
            const int line = m_editor->coordFromByte(int(prefix)).Line;
            m_nextByte = qMax(m_startByte, qsizetype(m_editor->byteFromCoord({1, line})));
        }
    }
    m_text = now;
    m_changed = false;
    askReadable();
}

void SpellCheckRun::askReadable()
{
    ++m_textVersion;
    m_readableLine = 0;
    if (!m_request.readable)
        return;
    if (m_text.size() <= kReadableAtOnceBytes) {
        m_readable = m_request.readable(QString::fromUtf8(m_text));
        m_readableVersion = m_textVersion;
        return;
    }
    // The worker gets its own copy of the text (a shared, never written buffer) and nothing else.
    m_readableWork.setFuture(QtConcurrent::run([text = m_text, readable = m_request.readable, version = m_textVersion] {
        return ReadableText{version, readable(QString::fromUtf8(text))};
    }));
}

bool SpellCheckRun::readableAt(int line, int column)
{
    // A line's start is asked once, not for each of its characters: the editor counts it.
    if (line != m_readableLine) {
        m_readableLine = line;
        m_readableLineStart = m_editor->indexFromCoord({1, line});
    }
    const int at = m_readableLineStart + column - 1;
    return at >= 0 && at < m_readable.size() && m_readable.testBit(at);
}

void SpellCheckRun::list()
{
    if (!isRunning() || m_operation)
        return;
    m_operation = nrv::operations().start({.group = QStringLiteral("Szóellenőrzés"), .text = m_request.caption, .askBeforeStop = false});
    nrv::operations().setProgress(m_operation, percent());
}

void SpellCheckRun::finish(Outcome outcome)
{
    if (!isRunning())
        return;
    m_outcome = outcome;
    m_nextStep.stop();
    m_listLater.stop();
    if (m_editor)
        disconnect(m_editor, nullptr, this, nullptr);
    if (m_operation) {
        QString result = m_hit.word;
        if (outcome == Outcome::NotFound)
            result = nrv::texts().general(6); // "A művelet véget ért."
        else if (outcome == Outcome::Stopped)
            result = nrv::texts().word(112); // "Megszakítva!"
        nrv::operations().finish(m_operation, result, outcome == Outcome::Stopped);
        m_operation = 0;
    }
    emit finished(outcome);
}
