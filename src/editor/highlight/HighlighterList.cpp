/*
 * Builds the chooser's lines, finds the line for a document's code and copies definition files,
 * with inverted colours if asked. In the built list the captions come first, so a built-in code is
 * its own line index, and the entry of a file line sits at that index minus builtinCount.
 */
#include "editor/highlight/HighlighterList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "utils/AtomicFile.h"
#include "utils/ColorTexts.h"
#include "utils/IniFile.h"

namespace Highlighters {
HighlighterList build(const QStringList& builtin, const QString& folder, bool onlyForExt, const QString& ext)
{
    HighlighterList out;
    for (const QString& b : builtin)
        out.lines << QLatin1Char('<') + b + QLatin1Char('>');
    out.builtinCount = int(builtin.size());
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : files) {
        IniFile ini;
        if (!ini.load(fi.absoluteFilePath()))
            continue;
        const QString types = ini.readString(QStringLiteral("Basic"), QStringLiteral("FileTypes"));
        // The filter comes before both appends, which keeps `lines` and `entries` in step. An
        // empty `ext` lets every readable file through.
        if (onlyForExt && !types.contains(ext, Qt::CaseInsensitive))
            continue;
        out.lines << fi.fileName();
        out.entries << fi.fileName() + QLatin1Char('|') + types + QLatin1Char('|');
    }
    return out;
}

int lineForCode(const QStringList& lines, const QString& code)
{
    // Length decides, not content: "12" is looked up as a name and not used as an index.
    if (code.size() == 1) {
        bool ok = false;
        const int n = code.toInt(&ok);
        return ok && n >= 0 && n < lines.size() ? n : 0;
    }
    const int at = lines.indexOf(code);
    return at < 0 ? 0 : at;
}

QString fileTypesMask(const QString& entry)
{
    const int bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return QString();
    // The bar before the first type is kept so that the replacement gives that type its "*." too;
    // the leading ";" is cut at the end. An entry without types, "x.ini||", shrinks to "|" and
    // gives no mask.
    QString rest = entry.mid(bar);
    if (rest.endsWith(QLatin1Char('|')))
        rest.chop(1);
    if (rest.size() <= 1)
        return QString();
    rest.replace(QLatin1Char('|'), QStringLiteral(";*."));
    return rest.mid(1);
}
} // namespace Highlighters

QString invertIniColourValue(const QString& line, const QString& key)
{
    const QString prefix = key + QLatin1Char('=');
    if (!line.startsWith(prefix))
        return line;
    bool ok = false;
    // toInt() reads decimal here, so a value such as "$FF" leaves the line unchanged.
    const int value = line.mid(prefix.size()).trimmed().toInt(&ok);
    if (!ok)
        return line;
    return prefix + QString::number(invertColor(value));
}

bool copyHighlighterFile(const QString& source, const QString& target, bool invert)
{
    // QFile::copy() refuses an existing target, so no file is overwritten by it. If the copy
    // cannot be reopened below, it stays in place with its colours as they were.
    if (!QFile::copy(source, target))
        return false;
    if (!invert)
        return true;
    QFile f(target);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    // The copy keeps the source's encoding: UTF-16 files stay UTF-16, others are written UTF-8.
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    const QString text = IniFile::decode(bytes);
    const bool crlf = text.contains(QStringLiteral("\r\n"));
    QStringList lines = text.split(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    for (QString& l : lines)
        l = invertIniColourValue(invertIniColourValue(l, QStringLiteral("BackgroundColor")), QStringLiteral("ForeColor"));
    const QString out = lines.join(crlf ? QStringLiteral("\r\n") : QStringLiteral("\n"));
    return AtomicFile::write(target, utf16 ? IniFile::encodeUtf16(out) : out.toUtf8());
}
