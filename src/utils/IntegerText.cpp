/*
 * Turns whole-number text into 32-bit or 64-bit values through one template shared by both
 * overloads. The template takes off a sign, then a base prefix, checks the remaining digits and
 * tests the signed result against the target type.
 */
#include "utils/IntegerText.h"

#include <QStringView>
#include <limits>

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

namespace {

template <typename T> bool parseInteger(const QString& text, T& value)
{
    value = 0;
    QStringView s(text);
    bool negative = false;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return false;
    // Checked by hand because toLongLong would accept a further sign: "--5" has to fail.
    for (QChar c : s)
        if (base == 10 ? !(c >= u'0' && c <= u'9') : !isHexDigit(c))
            return false;
    bool ok = false;
    const qint64 magnitude = s.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qint64 v = negative ? -magnitude : magnitude;
    // Hexadecimal digits are a plain magnitude: "$FFFFFFFF" is 4294967295 and fails for 32 bits,
    // while "-$10" gives -16.
    if (v < qint64(std::numeric_limits<T>::min()) || v > qint64(std::numeric_limits<T>::max()))
        return false;
    value = T(v);
    return true;
}

} // namespace

bool parseIntegerText(const QString& text, qint32& value)
{
    return parseInteger(text, value);
}

bool parseIntegerText(const QString& text, qint64& value)
{
    return parseInteger(text, value);
}
