/*
 * Finds and adds notes in text held whole or split into lines, and moves that text to and from
 * disk. No state is kept between calls, so what a caller gets depends on the text it passes and
 * the file. Loading turns CR LF into bare line feeds, and appendHeading counts on those when it
 * looks for the last line.
 */
#include "tools/notes/NotesText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "utils/AtomicFile.h"
#include "utils/IniFile.h"

namespace NotesText {

QString filePath(const QString& setting, const QString& dataFolder)
{
    const QString name = setting.trimmed().isEmpty() ? QStringLiteral("notes.ini") : setting.trimmed();
    if (name.contains(QLatin1Char('/')))
        return name;
    return QDir(dataFolder).filePath(name);
}

QString keyLine(const QString& path)
{
    return QLatin1Char('[') + QFileInfo(path).fileName() + QLatin1Char(' ') + path + QLatin1Char(']');
}

int findLine(const QStringList& lines, const QString& key)
{
    // The whole line must match, case included, and the first of equal headings wins.
    return int(lines.indexOf(key));
}

bool isBoundary(const QString& line)
{
    return line.startsWith(QLatin1Char('[')) || line.endsWith(QLatin1Char(']'));
}

Range noteAt(const QStringList& lines, int caretLine)
{
    // A caret past the end counts as the last line; with no lines this gives -1 and the search
    // ends at once.
    int first = qMin(caretLine, int(lines.size()) - 1);
    while (first >= 0 && (lines.at(first).isEmpty() || !isBoundary(lines.at(first))))
        --first;
    if (first < 0 || !lines.at(first).startsWith(QLatin1Char('[')) || !lines.at(first).endsWith(QLatin1Char(']')))
        return {};
    int end = first + 1;
    while (end < lines.size() && !isBoundary(lines.at(end)))
        ++end;
    return {first, end};
}

QStringList sectionNames(const QStringList& lines)
{
    QStringList names;
    for (const QString& line : lines)
        if (line.size() >= 2 && line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            names << line.mid(1, line.size() - 2);
    return names;
}

QString appendHeading(const QString& text, const QString& heading, int* caret)
{
    QString out = text;
    // Without a break the index is -1 and the whole text counts as the last line. "a" with the
    // heading "h" becomes "a\n[h]" with the caret at 5; an empty heading gives "a\n[]" and 3.
    const qsizetype lastBreak = out.lastIndexOf(QLatin1Char('\n'));
    if (!out.isEmpty() && !out.mid(lastBreak + 1).isEmpty())
        out += QLatin1Char('\n');
    out += QLatin1Char('[') + heading + QLatin1Char(']');
    if (caret)
        *caret = int(out.size()) - (heading.isEmpty() ? 1 : 0);
    return out;
}

bool load(const QString& path, QString* text)
{
    text->clear();
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *text = IniFile::decode(f.readAll());
    text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return true;
}

bool save(const QString& path, const QString& text, QString* error)
{
    if (text.isEmpty()) {
        QFile f(path);
        if (!f.exists() || f.remove())
            return true;
        if (error)
            *error = f.errorString();
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::write(path, IniFile::encodeUtf16(text), error);
}

QString keepCopy(const QString& text, const QString& notesFile, const QStringList& folders)
{
    const QByteArray bytes = IniFile::encodeUtf16(text);
    // QTemporaryFile replaces the X's with characters of its own choice, so copies made within one
    // second do not collide.
    const QString name = QFileInfo(notesFile).fileName() + QLatin1Char('.')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-XXXXXX");
    for (const QString& folder : folders) {
        if (!QDir().mkpath(folder))
            continue;
        // A new file of its own (the temporary folder is everybody's), readable by the user only.
        QTemporaryFile copy(QDir(folder).filePath(name));
        // The copy has to outlive this object, so a failed one is removed by hand below.
        copy.setAutoRemove(false);
        if (!copy.open())
            continue;
        // Writes are buffered, so a full disk may show only at the flush.
        if (copy.write(bytes) == bytes.size() && copy.flush())
            return copy.fileName();
        copy.remove();
    }
    return {};
}

} // namespace NotesText
