#include "documents/compare/ComparisonSources.h"

#include <QFileInfo>

#include "documents/text/TextReader.h"
#include "documents/compare/TextComparison.h"

LoadedSideText ComparisonSources::fromText(const QString& text, bool loaded)
{
    LoadedSideText side;
    side.loaded = loaded;
    if (!loaded)
        return side;
    side.lines = TextComparison::splitLines(text);
    side.endsWithLineEnd = text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'));
    return side;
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
