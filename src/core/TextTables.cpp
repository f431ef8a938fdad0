#include "core/TextTables.h"

#include <QFile>
#include <QRegularExpression>

namespace {
QStringList readTable(const QString& resource)
{
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString all = QString::fromUtf8(f.readAll());
    all.remove(QLatin1Char('\r'));
    if (all.endsWith(QLatin1Char('\n')))
        all.chop(1);
    return all.split(QLatin1Char('\n'));
}

// A whole number as the design writes it: decimal digits only, within int range.
bool wholeNumber(QStringView text, int& n)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    n = text.toInt(&ok);
    return ok;
}

} // namespace

TextTables& TextTables::instance()
{
    static TextTables tables;
    return tables;
}

TextTables::TextTables()
{
    m_tables[General] = readTable(QStringLiteral(":/texts/egy.txt"));
    m_tables[Messages] = readTable(QStringLiteral(":/texts/mes.txt"));
    m_tables[Words] = readTable(QStringLiteral(":/texts/words.txt"));
    m_tables[Tips] = readTable(QStringLiteral(":/texts/tips.txt"));
    m_designTips = m_tables[Tips];
}

QString TextTables::suffixed(Table table, const char* letter, int n) const
{
    QString s = line(table, n);
    if (m_idSuffix)
        s += QStringLiteral("(%1[%2])").arg(QLatin1String(letter)).arg(n);
    return s;
}

QString TextTables::general(int n) const
{
    return suffixed(General, "e", n);
}
QString TextTables::message(int n) const
{
    return suffixed(Messages, "m", n);
}
QString TextTables::word(int n) const
{
    return suffixed(Words, "w", n);
}
QString TextTables::tip(int n) const
{
    return line(Tips, n);
}

QStringList TextTables::designLines(Table table)
{
    static const char* const kResources[] = {":/texts/egy.txt", ":/texts/mes.txt", ":/texts/words.txt", ":/texts/tips.txt"};
    return readTable(QString::fromLatin1(kResources[table]));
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

void TextTables::extendTips(const QString& usedActionsShortcut, const QString& searchTagShortcut, const QString& searchInsTagShortcut)
{
    if (m_designTips.size() <= 5)
        return;
    setLine(Tips, 2, m_designTips.at(2) + QStringLiteral(": ") + usedActionsShortcut);
    setLine(Tips, 5, m_designTips.at(5) + QStringLiteral(": ") + searchTagShortcut + QStringLiteral(", ") + searchInsTagShortcut);
}

bool TextTables::rewriteHintNumber(QString& hint)
{
    int n = 0;
    if (!hint.startsWith(QLatin1Char('e')) || !wholeNumber(QStringView(hint).mid(1), n))
        return false;
    hint = instance().general(n);
    return true;
}

TextTables::CaptionNumber TextTables::rewriteCaptionNumber(QString& caption)
{
    int n = 0;
    if (!wholeNumber(caption, n))
        return CaptionNumber::NotANumber;
    if (n >= instance().lineCount(Words))
        return CaptionNumber::BeyondWords;
    caption = instance().word(n);
    return CaptionNumber::Replaced;
}

QString TextTables::captionNumberTooBigMessage(const QString& componentName)
{
    return QStringLiteral("Tul nagy index a kovetkezonel (Nincs ennyi words sor, ami a Captionjaban szerepel):\r\n") + componentName;
}

namespace nrv {
TextTables& texts()
{
    return TextTables::instance();
}
} // namespace nrv
