/*
 * Reads the four text tables from the program's resources when instance() is first called, and
 * answers look-ups by line number from memory. The Lang functions go through that one shared
 * object, so a line changed with setLine shows in every later look-up.
 */
#include "utils/TextTables.h"

#include <QFile>

namespace {
QStringList readTable(const QString& resource)
{
    QFile f(resource);
    // A table that cannot be read stays without lines, and line() then gives empty texts.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    all.remove(QLatin1Char('\r'));
    // Otherwise split() would add an empty line at the end and lineCount() would be one too high.
    if (all.endsWith(QLatin1Char('\n')))
        all.chop(1);
    return all.split(QLatin1Char('\n'));
}

QString suffixed(TextTables::Table t, const char* letter, int n)
{
    const TextTables& tt = TextTables::instance();
    QString s = tt.line(t, n);
    if (tt.idSuffix())
        s += QStringLiteral("(%1[%2])").arg(QLatin1String(letter)).arg(n);
    return s;
}
} // namespace

TextTables& TextTables::instance()
{
    static TextTables tables;
    return tables;
}

TextTables::TextTables()
{
    m_tables[Egy] = readTable(QStringLiteral(":/texts/egy.txt"));
    m_tables[Mes] = readTable(QStringLiteral(":/texts/mes.txt"));
    m_tables[Words] = readTable(QStringLiteral(":/texts/words.txt"));
    m_tables[Tips] = readTable(QStringLiteral(":/texts/tips.txt"));
}

QString TextTables::line(Table table, int n) const
{
    const QStringList& t = m_tables[table];
    return (n >= 0 && n < t.size()) ? t.at(n) : QString();
}

int TextTables::lineCount(Table table) const
{
    return m_tables[table].size();
}

void TextTables::setLine(Table table, int n, const QString& text)
{
    QStringList& t = m_tables[table];
    if (n >= 0 && n < t.size())
        t[n] = text;
}

QString LangEgy(int n) { return suffixed(TextTables::Egy, "e", n); }
QString LangMes(int n) { return suffixed(TextTables::Mes, "m", n); }
QString LangWords(int n) { return suffixed(TextTables::Words, "w", n); }
QString LangTip(int n) { return TextTables::instance().line(TextTables::Tips, n); }
