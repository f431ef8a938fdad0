#include "documents/compare/ComparisonSources.h"

#include <QFileInfo>

#include "documents/text/TextReader.h"

LoadedSideText ComparisonSources::fromText(const QString& text, bool loaded)
{
    LoadedSideText side;
    side.loaded = loaded;
    if (!loaded)
        return side;
    side.lines = TextLines::split(text);
    side.endsWithLineEnd = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    side.lineEnds = lineEndKinds(text);
    return side;
}

QString ComparisonSources::lineEndKinds(const QString& text)
{
    bool crLf = false, lf = false, cr = false;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == QLatin1Char('\r')) {
            const bool pair = i + 1 < n && p[i + 1] == QLatin1Char('\n');
            (pair ? crLf : cr) = true;
            i += pair ? 1 : 0;
        } else if (p[i] == QLatin1Char('\n')) {
            lf = true;
        }
    }
    QStringList kinds;
    if (crLf)
        kinds << QStringLiteral("CRLF");
    if (lf)
        kinds << QStringLiteral("LF");
    if (cr)
        kinds << QStringLiteral("CR");
    return kinds.join(QLatin1Char('+'));
}

LoadedSideText ComparisonSources::readFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return {};
    const ReadResult read = TextReader::readFile(path);
    if (!read.error.isEmpty()) {
        LoadedSideText side;
        side.error = read.error;
        return side;
    }
    return fromText(read.text);
}
