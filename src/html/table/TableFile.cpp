/*
 * Turns a table grid and its settings into the text of a table file and back. Going out, compose
 * builds comment lines, a settings line and the cell lines, and encode makes the bytes; coming in,
 * decode yields the text and parse fills a TableFileContent. The two directions share no state,
 * only conventions: the setting keys, the quoting, the cell order and the escaping of line breaks.
 * A change on one side therefore needs its counterpart on the other.
 */
#include "html/table/TableFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

#include "core/TextTables.h"
#include "html/table/TableModel.h"
#include "utils/LegacyCodePage.h"
#include "utils/LineEnd.h"

namespace tableFile {

namespace {

const QString lineBreakMark = QStringLiteral("<br />");

QString percentValue(const QString& value, bool percent)
{
    // An empty size stays empty, since a lone percent sign would be read back as an empty size
    // with the percent flag set.
    return value.isEmpty() || !percent ? value : value + QLatin1Char('%');
}

// A value of the settings line as the reader takes it back: quoted as the settings ask, and
// one that holds a blank or a quote in the quote it does not hold (an image "O'Brien.png"
// comes back whole). A value holding both quotes cannot be written whole.
QString settingValue(const QString& value, const ValueQuoting& quoting)
{
    const bool blank = value.contains(QLatin1Char(' '));
    const bool single = value.contains(QLatin1Char('\''));
    const bool dual = value.contains(QLatin1Char('"'));
    if ((!blank && !single && !dual) || (single && dual))
        return quoteValue(value, QStringLiteral(" "), quoting);
    // A blank alone gets double quotes, because settingsPairs ends an unquoted value at the first
    // blank: my pic.png would come back as my.
    const QChar quote = dual ? QLatin1Char('\'') : QLatin1Char('"');
    return quote + value + quote;
}

// toInt also fails on an empty text and on a number beyond the int range, so a text that passes
// here converts without falling back to 0.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// key=value pairs separated by blanks; a value may be quoted with ' or ", and a key followed
// by "=" and a blank (or the end) has an empty value. Keys are lower-cased.
QHash<QString, QString> settingsPairs(const QString& line)
{
    QHash<QString, QString> pairs;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line.at(i) == QLatin1Char(' '))
            ++i;
        const qsizetype equals = line.indexOf(QLatin1Char('='), i);
        if (equals < 0)
            break;
        const QString key = line.mid(i, equals - i).trimmed().toLower();
        i = equals + 1;
        QString value;
        if (i < n && (line.at(i) == QLatin1Char('\'') || line.at(i) == QLatin1Char('"'))) {
            // The value runs to the next quote of the same kind, so the other kind may stand
            // inside it; without a closing quote it takes the rest of the line.
            const qsizetype close = line.indexOf(line.at(i), i + 1);
            const qsizetype end = close < 0 ? n : close;
            value = line.mid(i + 1, end - i - 1);
            i = end + 1;
        } else {
            // In width= height=5 the search finds the blank at i itself, so width gets an empty
            // value and the scan goes on with height.
            const qsizetype blank = line.indexOf(QLatin1Char(' '), i);
            const qsizetype end = blank < 0 ? n : blank;
            value = line.mid(i, end - i);
            i = end;
        }
        // The first of several equal keys wins.
        if (!pairs.contains(key))
            pairs.insert(key, value);
    }
    return pairs;
}

} // namespace

QString escapeCell(const QString& text)
{
    // "<br />", "<br //>" ... in the text get one slash more; then every line break is a mark.
    static const QRegularExpression literal(QStringLiteral("(<br /+)>"), QRegularExpression::CaseInsensitiveOption);
    // The pair stands first so that CR LF gives one mark, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QString out = text;
    // Must run before the breaks are replaced, or the marks just written would get the extra slash
    // too and be read back as the cell's own text.
    out.replace(literal, QStringLiteral("\\1/>"));
    out.replace(breaks, lineBreakMark);
    return out;
}

QString unescapeCell(const QString& line)
{
    static const QRegularExpression mark(QStringLiteral("<br (/+)>"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += line.mid(from, m.capturedStart() - from);
        // One slash is a line break, given back as CR LF even if the cell held a lone LF or CR. Of
        // several slashes one is removed, so two become one and the tag keeps its letter case.
        out += m.capturedLength(1) == 1 ? QStringLiteral("\r\n") : m.captured(0).remove(m.capturedStart(1) - m.capturedStart(), 1);
        from = m.capturedEnd();
    }
    return out + line.mid(from);
}

QString compose(const TableModel& model, const TableSettings& s, const ValueQuoting& quoting, int firstColumn, int firstRow)
{
    const TextTables& t = TextTables::instance();
    const QString semicolon = QStringLiteral(";");
    // Each of these entries starts with a semicolon, by which parse skips it; the settings line
    // starts with width and so ends the skipping.
    QStringList lines{semicolon + t.general(108),
                      semicolon,
                      semicolon + t.general(109),
                      QStringLiteral(";\";\"  - ") + t.general(110),
                      QStringLiteral(";\";:\" - ") + t.general(111),
                      semicolon,
                      semicolon + t.general(112),
                      QStringLiteral("; ") + t.general(113),
                      QStringLiteral("; ") + t.general(114),
                      QStringLiteral("; ") + t.general(115),
                      QStringLiteral("; ") + t.general(116),
                      semicolon,
                      semicolon + t.word(5),
                      semicolon + t.general(117),
                      semicolon + t.general(118),
                      QStringLiteral(";-") + t.general(119),
                      QStringLiteral(";:")};
    const int columns = std::max(0, model.columns() - firstColumn);
    const int rows = std::max(0, model.rows() - firstRow);
    const auto q = [&](const QString& x) { return settingValue(x, quoting); };
    const auto flag = [](bool on) { return on ? QStringLiteral("\"1\"") : QStringLiteral("\"0\""); };
    // The key col carries the number of rows and row the number of columns, and parse reads them
    // crosswise in the same way: 3 columns and 2 rows are written as col 2 and row 3. The counts
    // come from the grid, not from s.
    QString settings = QStringLiteral("width=") + q(percentValue(s.width, s.widthPercent)) + QStringLiteral(" height=")
        + q(percentValue(s.height, s.heightPercent)) + QStringLiteral(" col=") + q(QString::number(rows)) + QStringLiteral(" row=")
        + q(QString::number(columns)) + QStringLiteral(" cellpadding=") + q(s.padding) + QStringLiteral(" cellspacing=") + q(s.spacing)
        + QStringLiteral(" Szokoz=") + flag(s.fillEmpty) + QStringLiteral(" BR=") + flag(s.breakLines);
    static const char* const aligns[] = {"left", "center", "right"};
    // A value such as -1 leaves the key out, which parse turns back into -1; the check also keeps
    // the index inside aligns.
    if (s.align >= 0 && s.align <= 2)
        settings += QStringLiteral(" align=") + q(QLatin1String(aligns[s.align]));
    settings += QStringLiteral(" border=") + q(s.border) + QStringLiteral(" borderColor=") + q(s.borderColour);
    settings += s.imageOn ? QStringLiteral(" background=") + q(s.image) : QStringLiteral(" bgcolor=") + q(s.colour);
    lines.append(settings);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            lines.append(escapeCell(model.text(c + firstColumn, r + firstRow)));
            lines.append(escapeCell(model.attributes(c + firstColumn, r + firstRow)));
        }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QByteArray encode(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString decode(const QByteArray& bytes)
{
    const auto with = [&](QStringConverter::Encoding encoding, int skip) {
        QStringDecoder decoder(encoding);
        return QString(decoder(bytes.mid(skip)));
    };
    if (bytes.startsWith("\xFF\xFE"))
        return with(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return with(QStringConverter::Utf16BE, 2);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return with(QStringConverter::Utf8, 3);
    return LegacyCodePage::toUnicode(bytes);
}

TableFileContent parse(const QString& text, const TableSettings& base)
{
    QStringList lines = splitAtLineBreaks(text);
    // Only leading lines are dropped, so a cell text further down may start with a semicolon.
    while (!lines.isEmpty() && lines.first().startsWith(QLatin1Char(';')))
        lines.removeFirst();
    TableFileContent out;
    out.settings = base;
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
        return out;
    const QHash<QString, QString> v = settingsPairs(lines.takeFirst());
    TableSettings& s = out.settings;
    const auto size = [&](const QString& key, QString& value, bool& percent) {
        // The writer puts the "%" at the end: only there does it make a size relative.
        value = v.value(key);
        percent = value.endsWith(QLatin1Char('%'));
        if (percent)
            value.chop(1);
    };
    // A missing width or height empties the value taken from base and clears its percent flag,
    // whereas a missing colour or image below keeps what base holds.
    size(QStringLiteral("width"), s.width, s.widthPercent);
    size(QStringLiteral("height"), s.height, s.heightPercent);
    // A missing count becomes 1, but one that is present and not a number is kept and stops the
    // reading of cells below.
    const auto count = [&](const QString& key) {
        const QString value = v.value(key);
        return value.isEmpty() ? QStringLiteral("1") : value;
    };
    s.rows = count(QStringLiteral("col"));
    s.columns = count(QStringLiteral("row"));
    s.padding = v.value(QStringLiteral("cellpadding"));
    s.spacing = v.value(QStringLiteral("cellspacing"));
    s.fillEmpty = v.value(QStringLiteral("szokoz")) == QLatin1String("1");
    s.breakLines = v.value(QStringLiteral("br")) == QLatin1String("1");
    const QString align = v.value(QStringLiteral("align"));
    s.align = align == QLatin1String("left") ? 0 : align == QLatin1String("center") ? 1 : align == QLatin1String("right") ? 2 : -1;
    s.border = v.value(QStringLiteral("border"));
    s.borderColour = v.value(QStringLiteral("bordercolor"));
    if (const QString colour = v.value(QStringLiteral("bgcolor")); !colour.isEmpty()) {
        s.colour = colour.toUpper();
        s.colourOn = true;
        s.imageOn = false;
    }
    // Handled after the colour, so the image wins when the line holds both keys.
    if (const QString image = v.value(QStringLiteral("background")); !image.isEmpty()) {
        s.image = image;
        s.imageOn = true;
        s.colourOn = false;
    }
    s.otherAttributes.clear();
    s.keepCellTexts = false;
    // Counts beyond what a grid can hold are as unreadable as no counts.
    constexpr qint64 mostCells = 1'000'000;
    // The product is taken in 64 bits because two int counts can overflow an int. Counts below 1
    // are taken as 1; 1000 by 1000 is accepted, 1001 by 1000 is not. The settings read so far are
    // returned even then.
    if (!isWholeNumber(s.rows) || !isWholeNumber(s.columns)
        || qint64(std::max(1, s.rows.toInt())) * std::max(1, s.columns.toInt()) > mostCells)
        return out;
    out.cellsRead = true;
    out.columns = std::max(1, s.columns.toInt());
    out.rows = std::max(1, s.rows.toInt());
    out.cells.resize(qsizetype(out.columns) * out.rows);
    qsizetype line = 0;
    for (TableFileContent::Cell& cell : out.cells) {
        cell.text = line < lines.size() ? unescapeCell(lines.at(line)) : QString();
        cell.attributes = line + 1 < lines.size() ? unescapeCell(lines.at(line + 1)) : QString();
        line += 2;
    }
    return out;
}

} // namespace tableFile
