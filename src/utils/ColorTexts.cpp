/*
 * Converts colour values to and from text, and adds small helpers for font bits, string grids and
 * action lists. Writing a colour as hex runs through resolveSystemColor(), so a negative value
 * becomes palette RGB before its bytes are split. Reading starts in parseColorText(), which picks
 * the kind of text and hands hex on to htmlHexToColor(). No call changes state for the next, but a
 * system colour depends on the application's palette at that moment.
 */
#include "utils/ColorTexts.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace {

int rgbToColor(int r, int g, int b)
{
    return r + g * 256 + b * 65536;
}

} // namespace

int resolveSystemColor(int color)
{
    if (color >= 0)
        return color;
    // System colours carry their index in the low byte.
    QPalette::ColorRole role;
    // 0x80000005 is negative as an int and leaves 5, the Base role; an index with no case, such as
    // 15, takes Button.
    switch (color & 0xFF) {
    case 1:
    case 2:
    case 3:
        role = QPalette::Window;
        break; // desktop, captions
    case 4:
        role = QPalette::Window;
        break; // menu
    case 5:
        role = QPalette::Base;
        break; // window
    case 6:
        role = QPalette::Dark;
        break; // window frame
    case 7:
        role = QPalette::WindowText;
        break; // menu text
    case 8:
        role = QPalette::Text;
        break; // window text
    case 13:
        role = QPalette::Highlight;
        break;
    case 14:
        role = QPalette::HighlightedText;
        break;
    case 16:
        role = QPalette::Mid;
        break; // button shadow
    case 17:
        role = QPalette::PlaceholderText;
        break; // grey text
    case 18:
        role = QPalette::ButtonText;
        break;
    case 20:
        role = QPalette::Light;
        break; // button highlight
    case 21:
        role = QPalette::Shadow;
        break; // dark shadow
    case 23:
        role = QPalette::ToolTipText;
        break;
    case 24:
        role = QPalette::ToolTipBase;
        break;
    default:
        role = QPalette::Button;
        break; // button face and the rest
    }
    const QColor c = QGuiApplication::palette().color(role);
    return rgbToColor(c.red(), c.green(), c.blue());
}

QString colorToHtmlHex(int color)
{
    const int c = resolveSystemColor(color);
    // Red comes first in the text though it is the low byte, so 0x030201 gives "010203"; the width
    // of 2 keeps the leading zeros.
    return QStringLiteral("%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

int htmlHexToColor(const QString& text)
{
    if (text.size() != 6 && text.size() != 7)
        return 0;
    const qsizetype start = text.startsWith(u'#') ? 1 : 0;
    // Six characters that start with "#" leave only five digits, as in "#12345", and are refused.
    if (text.size() - start < 6)
        return 0;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const QStringView pair = QStringView(text).mid(start + 2 * i, 2);
        if (!isHexDigit(pair[0]) || !isHexDigit(pair[1]))
            return 0;
        parts[i] = pair.toInt(nullptr, 16);
    }
    return rgbToColor(parts[0], parts[1], parts[2]);
}

int parseColorText(const QString& text, quint8& kind)
{
    if (text.startsWith(u'#')) {
        // Set before the checks, so the caller learns the form even when -1 comes back.
        kind = 1;
        const QString t = text.toUpper();
        if (t.size() != 7)
            return -1;
        for (int i = 1; i < 7; ++i)
            if (!((t.at(i) >= u'0' && t.at(i) <= u'9') || (t.at(i) >= u'A' && t.at(i) <= u'F')))
                return -1;
        return htmlHexToColor(t);
    }
    static const QString separators = QStringLiteral("-;., ");
    bool hasSeparator = false;
    for (QChar c : text)
        hasSeparator = hasSeparator || separators.contains(c);
    // A minus counts as a separator, so "-5" goes on to the three-number branch and is not read as
    // a negative value.
    if (!hasSeparator) {
        kind = 2;
        qint32 v = 0;
        parseIntegerText(text, v); // not a number gives 0
        return v;
    }
    kind = 3;
    QString groups[3];
    int group = 1;
    for (QChar c : text) {
        if (separators.contains(c))
            ++group;
        else if (group <= 3)
            groups[group - 1] += c;
    }
    qint32 rgb[3];
    for (int i = 0; i < 3; ++i)
        if (!parseIntegerText(groups[i], rgb[i]))
            return -1;
    // Each channel wraps into 0 to 255 instead of being refused: 300 gives 44. The added 256 is
    // for C++'s remainder, which takes the sign of the dividend, so -1 gives 255.
    return rgbToColor(((rgb[0] % 256) + 256) % 256, ((rgb[1] % 256) + 256) % 256, ((rgb[2] % 256) + 256) % 256);
}

int invertColor(int color)
{
    // Works on the three low bytes as they stand, without the palette; inverting an RGB value
    // twice gives it back.
    const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
    return rgbToColor(255 - r, 255 - g, 255 - b);
}

QString htmlStyleSheet(int index)
{
    if (index != 0 && index != 1)
        return QString();
    const QString page = index == 0 ? QStringLiteral("#D6E8D2") : QStringLiteral("#E0E1F8");
    const QString table = index == 0 ? QStringLiteral("#C8E0C2") : QStringLiteral("#BCC9E7");
    return QStringLiteral("body {background-color:%1;}\r\n"
                          "table {background-color:%2; font-family:Arial; font-size:11px;}\r\n"
                          "h1 {font-family:Arial; font-size:15px;}\r\n"
                          "hr {color:%1;}\r\n"
                          ".t1 {background-color:%2; font-family:Arial; font-size:15px; font-weight:bold; text-align:center}")
        .arg(page, table);
}

FontStyles intToFontStyles(int value)
{
    return FontStyles::fromInt(value & 15);
}

int fontStylesToInt(FontStyles styles)
{
    return styles.toInt() & 15;
}

void sortRowsByColumn(QList<QStringList>& rows, int column, int descending)
{
    if ((descending != 0 && descending != 1) || rows.size() < 3)
        return;
    auto cell = [column](const QStringList& row) { return column >= 0 && column < row.size() ? row.at(column) : QString(); };
    // The descending sort compares with > rather than reversing the ascending result, so equal
    // rows keep their order both ways. A cell missing from a short row counts as empty and comes
    // first when ascending.
    if (descending == 1)
        std::stable_sort(rows.begin() + 1, rows.end(), [&](const QStringList& a, const QStringList& b) { return cell(a) > cell(b); });
    else
        std::stable_sort(rows.begin() + 1, rows.end(), [&](const QStringList& a, const QStringList& b) { return cell(a) < cell(b); });
}

bool isNotInColumn(const QString& text, const QAbstractItemModel* grid, int column)
{
    if (!grid)
        return true;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->index(row, column).data().toString() == text)
            return false;
    return true;
}

bool deleteActionsFrom(QList<QAction*>* list, int index)
{
    if (!list)
        return true;
    // takeAt() closes the gap, so the index stays put while the list shrinks: five actions with
    // index 2 lose three. Each pointer is taken out before its action is deleted; a negative index
    // deletes nothing.
    while (list->size() > index && index >= 0) {
        QAction* a = list->takeAt(index);
        delete a;
    }
    return true;
}

QString spaceLineText()
{
    return QStringLiteral(" \r\n");
}
