/*
 * Loads the four tables once, when the instance is first asked for, as raw UTF-8 bytes plus the
 * offset of each line start. A lookup goes through line(), which prefers text set at run time and
 * otherwise decodes the design line from the bytes. The numbered getters add the developer suffix
 * on top, and the rewriting functions turn numbers in hints and captions into such lookups.
 */
#include "core/TextTables.h"

#include <QFile>
#include <QRegularExpression>
#include <QResource>

namespace {
// Indexed by TextTables::Table, so the order must follow that enum.
const char* const kResources[] = {":/texts/egy.txt", ":/texts/mes.txt", ":/texts/words.txt", ":/texts/tips.txt"};

// The resource's bytes where the program file holds them (the tables are stored plain); a
// copy only for a resource stored compressed.
QByteArray resourceBytes(const QString& path)
{
    const QResource resource(path);
    // fromRawData copies nothing: the array points into the resource's own memory, which must stay
    // registered as long as the table is used.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A whole number as the design writes it: decimal digits only, within int range.
bool wholeNumber(QStringView text, int& n)
{
    // toInt alone would also take a sign or leading spaces; the pattern keeps "+5" and " 5" out. A
    // number too large for int passes the pattern and fails in toInt.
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

TextTables::LineTable TextTables::load(Table table)
{
    LineTable t;
    t.text = resourceBytes(QString::fromLatin1(kResources[table]));
    qsizetype end = t.text.size();
    // The final line break ends the last line and does not begin an empty one.
    if (end > 0 && t.text.at(end - 1) == '\n')
        --end;
    if (end == 0) {
        t.starts = {0}; // an empty table has no lines
        return t;
    }
    t.starts.reserve(t.text.count('\n') + 2);
    t.starts.append(0);
    for (qsizetype i = t.text.indexOf('\n'); i >= 0 && i < end; i = t.text.indexOf('\n', i + 1))
        t.starts.append(quint32(i + 1));
    t.starts.append(quint32(end + 1));
    return t;
}

QString TextTables::LineTable::designLine(int n) const
{
    if (n < 0 || n >= size())
        return {};
    const qsizetype from = starts.at(n);
    QString line = QString::fromUtf8(text.constData() + from, qsizetype(starts.at(n + 1)) - 1 - from);
    line.remove(QLatin1Char('\r'));
    return line;
}

TextTables::TextTables()
{
    for (Table table : {General, Messages, Words, Tips})
        m_tables[table] = load(table);
}

QString TextTables::suffixed(Table table, const char* letter, int n) const
{
    QString s = line(table, n);
    // The suffix is added even when the number is outside the table: the empty text then becomes
    // "(m[999])".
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
    // Loaded afresh, so neither run-time changes nor the instance are involved.
    const LineTable t = load(table);
    QStringList lines;
    lines.reserve(t.size());
    for (int n = 0; n < t.size(); ++n)
        lines.append(t.designLine(n));
    return lines;
}

QString TextTables::line(Table table, int n) const
{
    const LineTable& t = m_tables[table];
    const auto changed = t.changed.constFind(n);
    return changed != t.changed.cend() ? *changed : t.designLine(n);
}

int TextTables::lineCount(Table table) const
{
    return m_tables[table].size();
}

void TextTables::setLine(Table table, int n, const QString& text)
{
    LineTable& t = m_tables[table];
    if (n < 0 || n >= t.size())
        return;
    // Setting the design text again drops the override, so `changed` holds only lines that differ.
    if (text == t.designLine(n))
        t.changed.remove(n);
    else
        t.changed.insert(n, text);
}

void TextTables::extendTips(const QString& usedActionsShortcut, const QString& searchTagShortcut, const QString& searchInsTagShortcut)
{
    const LineTable& tips = m_tables[Tips];
    if (tips.size() <= 5)
        return;
    setLine(Tips, 2, tips.designLine(2) + QStringLiteral(": ") + usedActionsShortcut);
    setLine(Tips, 5, tips.designLine(5) + QStringLiteral(": ") + searchTagShortcut + QStringLiteral(", ") + searchInsTagShortcut);
}

bool TextTables::rewriteHintNumber(QString& hint)
{
    int n = 0;
    // "e12" is rewritten; "e" alone and "edit" are not. A number past the table still counts as
    // rewritten and gives an empty text.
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
    // With 300 words, caption "299" is replaced and "300" stays as it is.
    if (n >= instance().lineCount(Words))
        return CaptionNumber::BeyondWords;
    caption = instance().word(n);
    return CaptionNumber::Replaced;
}

QString TextTables::captionNumberTooBigMessage(const QString& componentName)
{
    return QStringLiteral("Túl nagy index a következőnél (a szavak táblájában nincs ennyi sor, amennyi a feliratában szerepel):\r\n")
        + componentName;
}

namespace nrv {
TextTables& texts()
{
    return TextTables::instance();
}
} // namespace nrv
