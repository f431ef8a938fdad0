/*
 * Resolves a link's anchor to a line and column, and splits a link at its first "#".
 */
#include "preview/engine/FileAnchor.h"

FileAnchor FileAnchor::locate(const QString& anchor, const QStringList& lines)
{
    FileAnchor a;
    QString text = anchor;
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    if (text.isEmpty())
        return a;
    // Text is tried before numbers, so for the anchor "12" a line reading "12" wins over index 12.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            a.line = i;
            a.exactLine = true;
            return a;
        }
    }
    const qsizetype semi = text.indexOf(QLatin1Char(';'));
    bool ok = false;
    const int line = (semi < 0 ? text : text.left(semi)).trimmed().toInt(&ok);
    if (!ok || line < 0)
        return a;
    a.line = line;
    if (semi >= 0) {
        const int column = text.mid(semi + 1).trimmed().toInt(&ok);
        if (ok && column >= 0)
            a.column = column;
    }
    return a;
}

void FileAnchor::split(const QString& link, QString& target, QString& anchor)
{
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    target = hash < 0 ? link : link.left(hash);
    anchor = hash < 0 ? QString() : link.mid(hash + 1);
}
