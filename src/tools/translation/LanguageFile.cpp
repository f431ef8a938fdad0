/*
 * Turns the lines of a language file into window, component, property and value records, and the
 * editor's rows back into such lines. For loading, read() gives the lines, isValid() checks them
 * and parse() takes them apart; for saving, compose() builds the lines and write() encodes them.
 * The functions keep no state and do not call one another across these steps, so the caller keeps
 * the order: parse() does not check validity itself.
 */
#include "tools/translation/LanguageFile.h"

#include <QFile>
#include <algorithm>

#include "core/TextTables.h"
#include "utils/AtomicFile.h"
#include "utils/IniFile.h"
#include "utils/LineEnd.h"

namespace {
const char* const kRequired[] = {"[frmMain]", "[frmTextOperations]", "[frmImageConvert]", "[frmSearchThread]"};

bool isSection(const QString& line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}
} // namespace

bool LanguageFile::isValid(const QStringList& lines)
{
    for (const char* required : kRequired) {
        const QString name = QString::fromLatin1(required);
        if (std::none_of(lines.cbegin(), lines.cend(), [&name](const QString& l) { return l.compare(name, Qt::CaseInsensitive) == 0; }))
            return false;
    }
    return true;
}

QVector<LanguageText> LanguageFile::parse(const QStringList& lines)
{
    QVector<LanguageText> out;
    QString window;
    for (const QString& line : lines) {
        if (isSection(line)) {
            // Strips the two brackets: "[frmMain]" has 9 characters, so mid(1, 7) leaves
            // "frmMain".
            window = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype dot = line.indexOf(QLatin1Char('.'));
        // The "=" is sought only behind the first dot, and the first one found ends the property:
        // "12.Caption=a=b" gives component "12", property "Caption" and value "a=b".
        const qsizetype equals = dot < 0 ? -1 : line.indexOf(QLatin1Char('='), dot);
        if (dot <= 0 || equals < 0)
            continue;
        const QString property = line.mid(dot + 1, equals - dot - 1);
        if (property != QLatin1String("Caption") && property != QLatin1String("Hint") && property != QLatin1String("Text"))
            continue;
        out.append({window, line.left(dot), property, decodeValue(line.mid(equals + 1))});
    }
    return out;
}

QStringList LanguageFile::compose(const QVector<LanguageRow>& rows)
{
    QStringList out;
    QString previous;
    // Since `previous` starts out empty, a first row with an empty window name would otherwise get
    // no section line.
    bool first = true;
    for (const LanguageRow& row : rows) {
        // A section opens whenever the window changes from the row before, so the rows of one
        // window should stand together.
        if (first || row.window != previous)
            out << QLatin1Char('[') + row.window + QLatin1Char(']');
        first = false;
        previous = row.window;
        if (!row.caption.isEmpty())
            out << row.component + QStringLiteral(".Caption=") + encodeValue(row.caption);
        if (!row.hint.isEmpty())
            out << row.component + QStringLiteral(".Hint=") + encodeValue(row.hint);
        if (!row.lines.isEmpty())
            out << row.component + QStringLiteral(".Text=") + encodeValue(row.lines);
    }
    // A window the grid lacks still gets its section: the file must stay loadable.
    for (const char* required : kRequired)
        if (std::none_of(out.cbegin(), out.cend(),
                         [required](const QString& l) { return l.compare(QLatin1String(required), Qt::CaseInsensitive) == 0; }))
            out << QString::fromLatin1(required);
    return out;
}

int LanguageFile::textTableOf(const QString& section)
{
    // The comparison heeds case, unlike the one in isValid(): "messages" counts as a window's
    // section.
    if (section == QLatin1String("Messages"))
        return TextTables::Messages;
    if (section == QLatin1String("Texts"))
        return TextTables::General;
    if (section == QLatin1String("Words"))
        return TextTables::Words;
    return -1;
}

QStringList LanguageFile::textTableSections()
{
    return {QStringLiteral("Messages"), QStringLiteral("Texts"), QStringLiteral("Words")};
}

QString LanguageFile::encodeValue(const QString& value)
{
    QString out = value;
    // The pair goes first; replacing single characters first would turn one CR LF into "#13#13",
    // which decodes to two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("#13"));
    out.replace(QLatin1Char('\n'), QStringLiteral("#13"));
    out.replace(QLatin1Char('\r'), QStringLiteral("#13"));
    return out;
}

QString LanguageFile::decodeValue(const QString& value)
{
    QString out = value;
    return out.replace(QStringLiteral("#13"), QStringLiteral("\r\n"));
}

bool LanguageFile::read(const QString& path, QStringList* lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QStringList all = splitAtLineBreaks(IniFile::decode(file.readAll()));
    // Only trailing empty lines go; those between texts stay. An empty file gives an empty list
    // and still returns true.
    while (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    *lines = all;
    return true;
}

bool LanguageFile::write(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes("\xEF\xBB\xBF");
    // join() puts breaks only between lines, so the last line gets its own here.
    bytes += (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return AtomicFile::write(path, bytes, error);
}
