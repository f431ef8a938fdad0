/*
 * Turns the folder setting into a path, lists its pages, builds their addresses and prepares text
 * from a page or the caret. The functions keep no state; a name from list() goes back into
 * address(), which adds the ".html" again.
 */
#include "preview/help/ReferencePages.h"

#include <QDir>
#include <QFileInfo>

namespace ReferencePages {

QString folder(const QString& setting, const QString& dataFolder)
{
    QString path = setting.trimmed();
    // Done before the relative-path test, which knows "\" as a separator on Windows only.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = QDir(dataFolder).filePath(path);
    return QDir::cleanPath(path);
}

QStringList list(const QString& folder)
{
    QStringList names;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files | QDir::Readable | QDir::CaseSensitive,
                                                           QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files)
        names.append(file.completeBaseName());
    return names;
}

QUrl address(const QString& folder, const QString& name, QString anchor, bool dropBang)
{
    if (dropBang && anchor.startsWith(QLatin1Char('!')))
        anchor.remove(0, 1);
    QUrl url = QUrl::fromLocalFile(QDir(folder).filePath(name + QStringLiteral(".html")));
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QString hoverText(QString text, bool truncate, bool lowerCapitals)
{
    if (truncate && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (lowerCapitals && text == text.toUpper())
        text = text.toLower();
    return text;
}

QString tagAt(const QString& text, int caret)
{
    const int open = text.lastIndexOf(QLatin1Char('<'), qBound(0, caret, text.size()) - 1);
    // With the caret at 0 the search starts from -1, which means the last character, so its result
    // must be dropped. In "</TD>" with the caret at 3, `open` is 0, the run is "/TD" and the
    // result "td".
    if (caret <= 0 || open < 0)
        return {};
    int end = open + 1;
    while (end < text.size() && !text.at(end).isSpace() && text.at(end) != QLatin1Char('>'))
        ++end;
    QString name = text.mid(open + 1, end - open - 1);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name.toLower();
}

} // namespace ReferencePages
