/*
 * Converts numbers between notations, singly or inside running text. convertNumbersInText cuts the
 * text into runs, passes each to convertNumber and copies the characters between them unchanged.
 * The operation name decides both which characters form a run and how it is converted. A run that
 * reports an error keeps its own text.
 */
#include "utils/NumberSystems.h"

#include <algorithm>

namespace {
// The order carries the values, alternating between 1 and 5 times a power of ten, so letters must
// not be moved. The small ones go on above M: "v" is 5000, "x" 10000.
const QString kRomanLetters = QStringLiteral("IVXLCDMvxlcdm?!#");

qint64 romanValue(QChar c)
{
    const qsizetype p = kRomanLetters.indexOf(c) + 1; // 1-based, 0: no value
    if (p <= 0)
        return -1;
    // Odd positions start from 1, even ones from 5, with a zero added for each full pair before
    // them: L is fourth, so 5 with (4 - 1) / 2 = 1 zero, 50.
    qint64 v = (p % 2 == 1) ? 1 : 5;
    for (qsizetype i = 0; i < (p - 1) / 2; ++i)
        v *= 10;
    return v;
}

bool isRunChar(QChar c, const QString& operation)
{
    if (c >= u'0' && c <= u'9')
        return true;
    if (operation.startsWith(QLatin1String("HexTo")) && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
        return true;
    return operation == QLatin1String("RomanToInt") && kRomanLetters.contains(c);
}

QString inBase(quint32 value, int base)
{
    if (value == 0)
        return QStringLiteral("0");
    QStringList digits;
    while (value > 0) {
        const quint32 r = value % quint32(base);
        // Remainders come lowest first, hence the prepend: 27 in base 16 gives 11, then 1, so
        // "1B". Only base 16 uses letters; other bases write a remainder as a decimal number.
        digits.prepend(base == 16 && r >= 10 ? QString(QChar(u'A' + char16_t(r - 10))) : QString::number(r));
        value /= quint32(base);
    }
    return digits.join(QString());
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("„%1” nem érvényes egész szám").arg(text);
}
} // namespace

namespace NumberSystems {

QString intToRoman(qint64 value)
{
    static const struct
    {
        int value;
        const char* letters;
    } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    QString out;
    // Takes the largest value that fits as often as it fits. Pairs such as CM have rows of their
    // own, so 1994 becomes M, CM, XC, IV. Zero and negative values give an empty text.
    for (const auto& row : table)
        while (value >= row.value) {
            out += QLatin1String(row.letters);
            value -= row.value;
        }
    return out;
}

qint64 romanToInt(QStringView text)
{
    qint64 sum = 0;
    qint64 last = 0;
    // Read from the right, a letter smaller than the one taken before is subtracted: XIV is 5 - 1
    // + 10 = 14. An unknown letter ends the reading with -1, an empty text gives 0.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const qint64 v = romanValue(text.at(i));
        if (v < 0)
            return -1;
        // After a subtraction the remembered value is negative, so the next letter is added.
        const qint64 taken = v < last ? -v : v;
        sum += taken;
        last = taken;
    }
    return sum;
}

QString convertNumber(const QString& run, const QString& operation, int base, QString* error)
{
    bool ok = false;
    if (operation == QLatin1String("IntToBin") || operation == QLatin1String("IntToHex") || operation == QLatin1String("IntToInput")) {
        const qint32 v = run.toInt(&ok, 10);
        if (!ok || v < 0)
            return {};
        // Only IntToInput uses the caller's base. The lower limit matters: inBase would divide by
        // zero with 0 and never finish with 1.
        const int b = operation == QLatin1String("IntToBin") ? 2 : operation == QLatin1String("IntToHex") ? 16 : std::clamp(base, 2, 255);
        return inBase(quint32(v), b);
    }
    if (operation == QLatin1String("BinToInt") || operation == QLatin1String("BinToHex")) {
        run.toInt(&ok, 10);
        qint64 sum = 0;
        if (ok)
            for (qsizetype k = 0; k < run.size(); ++k)
                if (run.at(run.size() - 1 - k) == u'1')
                    sum += qint64(1) << k;
        if (operation == QLatin1String("BinToInt"))
            return QString::number(sum);
        return inBase(quint32(sum), 16);
    }
    if (operation == QLatin1String("HexToBin")) {
        QString out;
        // Each hex digit becomes four binary ones, leading zeros included: "1F" gives "00011111".
        for (QChar c : run) {
            const int v = QString(c).toInt(&ok, 16);
            if (ok)
                out += QString::number(v, 2).rightJustified(4, u'0');
        }
        return out;
    }
    if (operation == QLatin1String("HexToDec")) {
        const quint64 v = run.toULongLong(&ok, 16);
        // A value beyond 32 bits comes back as it was, with an error text if the caller passed a
        // place for it.
        if (!ok || v > 0xFFFFFFFFULL) {
            if (error)
                *error = notAnInteger(QLatin1Char('$') + run);
            return run;
        }
        return QString::number(qint32(quint32(v))); // from 80000000 on: two's complement
    }
    if (operation == QLatin1String("IntToRoman")) {
        // A 32-bit number: its thousands are written as repeated "M", so no more than that.
        const qint32 v = run.toInt(&ok, 10);
        if (!ok) {
            if (error)
                *error = notAnInteger(run);
            return run;
        }
        return intToRoman(v);
    }
    if (operation == QLatin1String("RomanToInt"))
        return QString::number(romanToInt(run));
    return run;
}

QString convertNumbersInText(const QString& text, const QString& operation, int base, QStringList* errors)
{
    QString out;
    out.reserve(text.size());
    QString run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        QString error;
        const QString converted = convertNumber(run, operation, base, &error);
        if (!error.isEmpty() && errors)
            *errors << error;
        out += error.isEmpty() ? converted : run;
        run.clear();
    };
    for (QChar c : text) {
        // A minus sign does not belong to a run, so with IntToBin "-5" keeps its sign and becomes
        // "-101".
        if (isRunChar(c, operation)) {
            run += c;
            continue;
        }
        flush();
        out += c;
    }
    // A run at the very end has no character behind it that would trigger its conversion.
    flush();
    return out;
}

} // namespace NumberSystems
