/*
 * Runs one search in its own thread and reports it only through signals, so it touches no widget.
 * The engine calls back for rows and files; rows are collected and handed over in batches, and
 * progress is thinned out, to keep the receiving thread from being flooded. After the engine
 * returns, the remaining rows go first, then the closing captions, and searchFinished last.
 */
#include "search/files/FileSearchWorker.h"

#include <QElapsedTimer>

#include "core/ProcessFlags.h"
#include "core/TextTables.h"
#include "core/operations/Operations.h"
#include "utils/TextPlaces.h"

namespace {
constexpr int CaptionLength = 20;
constexpr int RowsPerHandOver = 500;
constexpr int HandOverMs = 100;

// "abc" with 3 inside gives "abc [3]"; an empty caption gives "[3]", without the leading space.
QString bracketed(const QString& caption, const QString& inside, const QString& open, const QString& close)
{
    return caption.isEmpty() ? open.trimmed() + inside + close : caption + open + inside + close;
}
} // namespace

FileSearchWorker::FileSearchWorker(FileSearchRequest request, QObject* parent) : QThread(parent), m_request(std::move(request))
{}

FileSearchWorker::~FileSearchWorker()
{
    // run() uses the members, so the thread must have ended before they are destroyed.
    m_stop = true;
    wait();
}

QString FileSearchWorker::shortCaption(const QString& text)
{
    return text.size() > CaptionLength ? text.left(CaptionLength) + QStringLiteral("...") : text;
}

QString FileSearchWorker::finalCaption(const QString& caption, int hits)
{
    return bracketed(caption, QString::number(hits), QStringLiteral(" ["), QStringLiteral("]"));
}

QString FileSearchWorker::finalHint(const FileSearchRequest& request, const FileSearchOutcome& outcome)
{
    QString folder = request.folder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + (request.mask.isEmpty() ? QStringLiteral("*.*") : request.mask) + QStringLiteral(" (\"") + request.text
        + QStringLiteral("\")  [") + QString::number(outcome.filesWithHits) + QStringLiteral(" / ") + QString::number(outcome.fileCount)
        + QLatin1Char(']');
}

QString FileSearchWorker::reportText(const QString& caption, const QString& hint, const FileSearchOutcome& outcome)
{
    QStringList lines;
    if (outcome.stopped)
        lines << nrv::texts().word(112) << QString();
    lines << caption << hint << QStringLiteral("==") << FileSearchEngine::orderedReport(outcome.summary, outcome.notes);
    return lines.join(QLatin1Char('\n'));
}

void FileSearchWorker::run()
{
    const QString caption = shortCaption(m_request.text);
    RunningOperation operation({.group = nrv::texts().word(108), .text = caption, .path = m_request.folder});
    QString hint = nrv::texts().word(141).toLower() + QStringLiteral("...");
    QString tabCaption = bracketed(caption, hint, QStringLiteral(" ("), QStringLiteral(")"));
    emit tabUpdate(tabCaption, hint, QString());

    QList<FileSearchRow> pending;
    QElapsedTimer sinceHandOver;
    sinceHandOver.start();
    // Without `now`, rows wait until there are 500 or 100 ms have passed. The time is looked at
    // only when a row or file comes in, so the last rows need the forced call after the engine.
    auto handOver = [&](bool now) {
        if (pending.isEmpty() || (!now && pending.size() < RowsPerHandOver && sinceHandOver.elapsed() < HandOverMs))
            return;
        emit rowsFound(pending);
        pending.clear();
        sinceHandOver.restart();
    };

    FileSearchEngine engine(m_request, &m_stop);
    engine.onRow = [&](const FileSearchRow& row) {
        pending << row;
        handOver(false);
    };
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    engine.onFile = [&](int index, int count, const QString& file) {
        // Passes a stop asked of the operation on to the flag the engine was given; it is checked
        // once per file.
        if (operation.stopRequested())
            m_stop = true;
        handOver(false);
        // The caption shows the progress up to the file before; a few updates a second do.
        if (index > 1 && sinceProgress.elapsed() < HandOverMs && index != count)
            return;
        sinceProgress.restart();
        tabCaption = caption + QStringLiteral(" (") + hint + QStringLiteral(" )");
        hint = fillPlaces(nrv::texts().general(180), {QString::number(index), QString::number(count)});
        // Whole percent, rounded down: file 3 of 8 gives 37. A count of 0 must not be divided by.
        operation.setProgress(count ? index * 100 / count : 0);
        emit tabUpdate(tabCaption, hint, file);
    };
    FileSearchOutcome outcome = engine.run();
    handOver(true);
    if (!outcome.stoppedBeforeFilters && !outcome.stopped) {
        tabCaption = finalCaption(caption, outcome.hits);
        hint = finalHint(m_request, outcome);
        emit tabUpdate(tabCaption, hint, QString());
    }
    if (outcome.stopped && !nrv::closingFlag) {
        tabCaption = hint = nrv::texts().word(112);
        emit tabUpdate(tabCaption, hint, QString());
    }
    // The report repeats the last caption and hint: the totals of a full run or the stop word.
    // When the program is closing, a stopped search keeps its last progress text.
    const QString report = reportText(tabCaption, hint, outcome);
    operation.setResult(report, outcome.stopped);
    emit searchFinished(report, outcome.stopped);
}
