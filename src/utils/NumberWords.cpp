/*
 * Spells whole numbers in Hungarian and writes byte counts with a unit. numberToWords cuts the
 * decimal digits into groups of three from the right, has threeDigitWords spell each one, and puts
 * the result with its multiplier word in front of what is already built. The sign, the capital and
 * the last hyphen are settled once the groups are joined.
 */
#include "utils/NumberWords.h"

#include <QLocale>

namespace {
const char16_t* const kUnits[] = {u"", u"egy", u"kettő", u"három", u"négy", u"öt", u"hat", u"hét", u"nyolc", u"kilenc"};
const char16_t* const kTens[] = {u"", u"tíz", u"húsz", u"harminc", u"negyven", u"ötven", u"hatvan", u"hetven", u"nyolcvan", u"kilencven"};

// Hungarian uses "két" before száz, ezer, millió and milliárd; "kettő" stands alone.
QString unitWord(int digit, bool compound)
{
    if (digit == 2 && compound)
        return QStringLiteral("két");
    return QString::fromUtf16(kUnits[digit]);
}

// A pad space counts as 0, so "5" padded to "  5" yields no hundreds and no tens.
int digitAt(const QString& padded, int i)
{
    const QChar c = padded.at(i);
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
}
} // namespace

QString threeDigitWords(const QString& group, bool beforeMultiplier)
{
    const QString g = group.rightJustified(3, u' ');
    const int h = digitAt(g, 0), t = digitAt(g, 1), u = digitAt(g, 2);
    QString out;
    if (h != 0)
        out += unitWord(h, true) + QStringLiteral("száz");
    // 10 and 20 change form before a unit: 10 is "tíz", but 12 is "tizen" + "kettő".
    if (t == 1)
        out += u == 0 ? QStringLiteral("tíz") : QStringLiteral("tizen");
    else if (t == 2)
        out += u == 0 ? QStringLiteral("húsz") : QStringLiteral("huszon");
    else if (t != 0)
        out += QString::fromUtf16(kTens[t]);
    out += unitWord(u, beforeMultiplier);
    return out;
}

QString numberToWords(qint32 number)
{
    if (number == 0)
        return QStringLiteral("Nulla");
    // Widened before qAbs, because -2147483648 has no positive 32-bit counterpart.
    const qint64 m = qAbs(qint64(number));
    const QString digits = QString::number(m);
    QString result;
    int groupIndex = 0;
    for (qsizetype end = digits.size(); end > 0; end -= 3, ++groupIndex) {
        const qsizetype start = qMax<qsizetype>(0, end - 3);
        const QString group = digits.mid(start, end - start);
        if (group.toInt() == 0)
            continue;
        switch (groupIndex) {
        case 0:
            result = threeDigitWords(group);
            break;
        case 1:
            // The hyphen starts at 2000: 1001 becomes "egyezeregy", 2001 "kétezer-egy".
            result = threeDigitWords(group, true) + (m < 2000 ? QStringLiteral("ezer") : QStringLiteral("ezer-")) + result;
            break;
        case 2:
            result = threeDigitWords(group, true) + QStringLiteral("millió-") + result;
            break;
        default:
            result = threeDigitWords(group, true) + QStringLiteral("milliárd-") + result;
            break;
        }
    }
    if (number < 0)
        result.prepend(QStringLiteral("mínusz "));
    if (!result.isEmpty())
        result[0] = result.at(0).toUpper();
    // Zero groups are skipped, so 2000 leaves "Kétezer-" with nothing behind the hyphen.
    if (result.endsWith(u'-'))
        result.chop(1);
    return result;
}

QString sizeToText(int inKilobytes, qint64 size)
{
    if (size == 0)
        return QStringLiteral("0");
    if (inKilobytes == 1)
        size *= 1024;
    struct Unit
    {
        qint64 limit;
        const char* name;
    };
    static const Unit units[] = {{1073741824, "GB"}, {1048576, "MB"}, {1024, "KB"}};
    qint64 divisor = 1;
    const char* name = "b";
    for (const Unit& u : units) {
        // Strictly greater: 1024 bytes stay "1024 b", while 1536 become 1.5 KB.
        if (size > u.limit) {
            divisor = u.limit;
            name = u.name;
            break;
        }
    }
    QString number = QStringLiteral("0");
    if (size > 0) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        number = locale.toString(double(size) / double(divisor), 'f', 2);
        const QString point = locale.decimalPoint();
        if (number.contains(point)) {
            // The two fixed decimals guarantee that only zeros after the point are cut: 2.50
            // becomes 2.5, and 3.00 loses its point too.
            while (number.endsWith(u'0'))
                number.chop(1);
            if (number.endsWith(point))
                number.chop(point.size());
        }
    }
    return number + u' ' + QLatin1String(name);
}
