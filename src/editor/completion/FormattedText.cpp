/*
 * Turns text with backslash commands into runs that share one colour, style and column, and
 * answers questions about that text from the same runs. The parser carries a current run along:
 * letters collect in it, and a command first closes it and then changes the state the next run
 * starts with. The plain and column texts are joined from the parsed runs, so they follow the same
 * rules as the drawing.
 */
#include "editor/completion/FormattedText.h"

#include <algorithm>
#include <cmath>

#include "utils/ColorNames.h"

namespace {

// An unknown letter gives 0, which leaves the style as it is under all three operations.
int styleBit(QChar c)
{
    switch (c.toUpper().unicode()) {
    case 'B':
        return 1;
    case 'I':
        return 2;
    case 'U':
        return 4;
    case 'S':
        return 8;
    }
    return 0;
}

int applyStyle(int style, const QString& arg)
{
    // A sign holds until the next one, and plus is assumed at the start. With style 4, "BI~U"
    // gives 5, then 7, then 3.
    QChar op = QLatin1Char('+');
    for (QChar c : arg) {
        if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('~')) {
            op = c;
            continue;
        }
        int bit = styleBit(c);
        if (op == QLatin1Char('+'))
            style |= bit;
        else if (op == QLatin1Char('-'))
            style &= ~bit;
        else
            style ^= bit;
    }
    return style;
}

} // namespace

QList<FormattedRun> FormattedText::parse(const QString& s)
{
    QList<FormattedRun> runs;
    FormattedRun cur;
    // Colour, style and column pass on to the next run; only text and space start afresh. A run
    // without text is kept when it carries space.
    auto flush = [&] {
        if (!cur.text.isEmpty() || cur.hspace > 0)
            runs.append(cur);
        cur.text.clear();
        cur.hspace = 0;
    };
    for (int i = 0; i < s.size(); ++i) {
        QChar c = s.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= s.size()) {
            cur.text += c;
            continue;
        }
        if (s.at(i + 1) == QLatin1Char('\\')) {
            cur.text += c;
            ++i;
            continue;
        }
        int brace = s.indexOf(QLatin1Char('{'), i + 1);
        int close = brace < 0 ? -1 : s.indexOf(QLatin1Char('}'), brace + 1);
        if (brace < 0 || close < 0) {
            cur.text += c;
            continue;
        }
        const QString cmd = s.mid(i + 1, brace - i - 1).toLower();
        const QString arg = s.mid(brace + 1, close - brace - 1);
        bool known = cmd == QLatin1String("column") || cmd == QLatin1String("style") || cmd == QLatin1String("color")
            || cmd == QLatin1String("hspace") || cmd == QLatin1String("image");
        // A blank in the name shows that the brace belongs to later text: in "C:\dir {x}" the name
        // would be "dir ", so the backslash stays.
        if (!known && cmd.contains(QLatin1Char(' '))) {
            cur.text += c; // a lone backslash in ordinary text
            continue;
        }
        flush();
        if (cmd == QLatin1String("column")) {
            ++cur.column;
        } else if (cmd == QLatin1String("style")) {
            cur.fontStyle = applyStyle(cur.fontStyle, arg);
        } else if (cmd == QLatin1String("color")) {
            cur.color = arg.trimmed().isEmpty() ? QColor() : colorOfName(arg);
        } else if (cmd == QLatin1String("hspace")) {
            cur.hspace = arg.trimmed().toInt();
        }
        // Stops on the closing brace; the loop's own step moves past it.
        i = close;
    }
    flush();
    return runs;
}

QColor FormattedText::colorOfName(const QString& name)
{
    const int bgr = colorFromName(name);
    // For example 0x0080FF gives red 255, green 128 and blue 0.
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

QString FormattedText::plain(const QString& formatted)
{
    QString out;
    for (const FormattedRun& r : parse(formatted))
        out += r.text;
    return out;
}

QString FormattedText::columnText(const QString& formatted, int column)
{
    QString out;
    for (const FormattedRun& r : parse(formatted))
        if (r.column == column)
            out += r.text;
    return out;
}

namespace {
// The relative luminance of a colour, as the web's contrast rules measure it.
double luminance(const QColor& c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

QColor FormattedText::readableOn(const QColor& wanted, const QColor& background, const QColor& fallback)
{
    if (!wanted.isValid())
        return fallback;
    const double a = luminance(wanted), b = luminance(background);
    // The lighter one goes on top, so the order of the two colours does not matter. White and
    // black give 1.05 / 0.05 = 21.
    const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    return ratio >= 3.0 ? wanted : fallback;
}
