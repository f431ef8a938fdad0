/*
 * Expands the dollar-enclosed macros of header and footer texts and gives each text its line and
 * alignment. The work has two passes: expand() puts in what a PrintMacroSource from current()
 * holds and leaves page number and count as placeholders, which fillPage() then replaces for one
 * given page. headerLines() runs the first pass on each edit it places.
 */
#include "editor/export/PrintSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/ProgramFolders.h"
#include "utils/FileRoutines.h"

namespace printmacros {
namespace {
QString localTime(const QDateTime& t)
{
    return QLocale::system().toString(t, QLocale::ShortFormat);
}

QString withSeparator(const QString& dir)
{
    // The path of a root folder ends with a slash already, so a second one is not added.
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The value of one macro name (without its dollars); a null string for a name that is none.
QString valueOf(const QString& name, const PrintMacroSource& s)
{
    const auto is = [&name](const char* macro) { return name.compare(QLatin1String(macro), Qt::CaseInsensitive) == 0; };
    if (is("UserName"))
        return s.userName;
    if (is("ComputerName"))
        return s.computerName;
    if (is("Date"))
        return localTime(s.now);
    // The page is not known yet; the upper-case spelling is the exact text fillPage() looks for.
    if (is("PageNum"))
        return QStringLiteral("$PAGENUM$");
    if (is("PageCount"))
        return QStringLiteral("$PAGECOUNT$");
    if (is("Path"))
        return withSeparator(s.filePath.isEmpty() ? s.programDir : QFileInfo(s.filePath).absolutePath());
    if (is("PathFile"))
        return s.filePath;
    if (is("File"))
        return QFileInfo(s.filePath).fileName();
    if (is("FileDate")) {
        const QFileInfo info(s.filePath);
        return s.filePath.isEmpty() || !info.exists() ? QStringLiteral("-") : localTime(info.lastModified());
    }
    return QString();
}
} // namespace

// Scans for pairs of dollars and copies the text between macros unchanged; a dollar without a
// partner ends the scan and the rest goes out as it is.
QString expand(const QString& text, const PrintMacroSource& source)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('$'), i);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('$'), open + 1);
        if (close < 0)
            break;
        const QString value = valueOf(text.mid(open + 1, close - open - 1), source);
        if (value.isNull()) {
            // Not a macro: its closing dollar may open the next one.
            out += text.mid(i, close - i);
            // In "$5 $Date$" the name "5 " is none, so "$5 " is copied and the scan resumes at the
            // second dollar, which then opens "$Date$".
            i = close;
            continue;
        }
        out += text.mid(i, open - i) + value;
        i = close + 1;
    }
    return out + text.mid(i);
}

QString fillPage(const QString& text, int page, int pageCount)
{
    QString out = text;
    out.replace(QLatin1String("$PAGENUM$"), QString::number(page));
    out.replace(QLatin1String("$PAGECOUNT$"), QString::number(pageCount));
    return out;
}

PrintMacroSource current(const QString& filePath)
{
    PrintMacroSource s;
    s.userName = userNameText();
    s.computerName = computerNameText();
    // Read once, so every "$Date$" expanded from this source shows the same time.
    s.now = QDateTime::currentDateTime();
    s.filePath = filePath;
    s.programDir = ProgramFolders::programDir();
    return s;
}
} // namespace printmacros

QList<PrintHeaderText> headerLines(const PrintHeaderEdits& edits, const PrintMacroSource& source)
{
    QList<PrintHeaderText> lines;
    const auto add = [&](int edit, Qt::Alignment align, int line) {
        lines.append({printmacros::expand(edits.texts[edit], source), edits.fonts[edit], align, line});
    };
    int next = 1;
    if (!edits.texts[0].isEmpty() || !edits.texts[1].isEmpty() || !edits.texts[2].isEmpty()) {
        add(0, Qt::AlignLeft, 1);
        add(1, Qt::AlignHCenter, 1);
        next = 2;
    }
    if (!edits.texts[3].isEmpty())
        add(3, Qt::AlignLeft, next);
    // Added last and even when empty, so the list is not in line order: go by the line field, not
    // the position.
    add(2, Qt::AlignRight, 1);
    return lines;
}
