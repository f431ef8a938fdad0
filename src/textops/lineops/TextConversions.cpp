#include "textops/lineops/TextConversions.h"

#include <QByteArray>

#include "textops/lineops/LineOperations.h"
#include "utils/Hashes.h"
#include "utils/LegacyCodePage.h"
#include "utils/MathExpression.h"
#include "utils/NumberSystems.h"
#include "utils/NumberWords.h"
#include "utils/TextSearch.h"

namespace {
QString ansiRoundTrip(const QString& text)
{
    return LegacyCodePage::toUnicode(LegacyCodePage::fromUnicode(text));
}

const char* numberOperation(int number)
{
    switch (number) {
    case 12:
        return "IntToBin";
    case 13:
        return "BinToInt";
    case 14:
        return "IntToHex";
    case 15:
        return "BinToHex";
    case 16:
        return "HexToDec";
    case 17:
        return "HexToBin";
    case 18:
        return "IntToInput";
    case 19:
        return "IntToRoman";
    case 20:
        return "RomanToInt";
    default:
        return nullptr;
    }
}

QString base64Lines(const QByteArray& bytes, const QString& lineEnd)
{
    const QString all = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (qsizetype i = 0; i < all.size(); i += 76)
        lines << all.mid(i, 76);
    return lines.join(lineEnd);
}
} // namespace

namespace TextConversions {

QString withoutFinalBreak(const QString& text)
{
    return convertLineBreaks(text, 0, nullptr, QString());
}

QString textToHexCodes(const QString& text)
{
    QStringList out;
    for (const QString& line : LineOperations::splitLines(text)) {
        QString codes;
        for (QChar c : line)
            codes += QLatin1Char(' ') + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        out << codes + QStringLiteral(" 0D 0A");
    }
    return out.join(QStringLiteral("\r\n"));
}

QString hexCodesToText(const QString& text)
{
    const QString ansi = ansiRoundTrip(text);
    QStringList items;
    QString item;
    bool quoted = false;
    for (QChar c : ansi) {
        if (c == u'"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c.unicode() <= u' ' || c == u',')) {
            items << item;
            item.clear();
            continue;
        }
        item += c;
    }
    items << item;
    QByteArray bytes;
    for (const QString& i : std::as_const(items)) {
        if (i.isEmpty() || i == QLatin1String("00"))
            continue;
        bool ok = false;
        const qulonglong code = i.toULongLong(&ok, 16);
        if (ok)
            bytes += char(code & 0xFF);
    }
    return LegacyCodePage::toUnicode(bytes);
}

Result convert(const Request& r)
{
    Result out;
    out.text = r.text;
    const QString& t = r.text;
    switch (r.number) {
    case 1:
        out.text = t.toUpper();
        break;
    case 2:
        out.text = t.toLower();
        break;
    case 3:
        out.text = capitalizeWords(t);
        break;
    case 4:
        out.text = QString::fromLatin1(urlEncode(LegacyCodePage::fromUnicode(withoutFinalBreak(t))));
        break;
    case 5:
        out.text = withoutFinalBreak(LegacyCodePage::toUnicode(urlDecode(LegacyCodePage::fromUnicode(t))));
        break;
    case 6:
        out.text = QString::fromUtf8(LegacyCodePage::fromUnicode(t));
        break;
    case 7:
        out.text = LegacyCodePage::toUnicode(t.toUtf8());
        break;
    case 8:
        out.text = LegacyCodePage::toUnicode(ansiRoundTrip(t).toUtf8());
        break;
    case 9:
        out.text = ansiRoundTrip(QString::fromUtf8(LegacyCodePage::fromUnicode(t)));
        break;
    case 10:
        out.text = textToHexCodes(t);
        break;
    case 11:
        out.text = hexCodesToText(t);
        break;
    case 21: {
        QString result;
        const qint16 code = evaluateExpression(t, result);
        if (code == ExprOk)
            out.text = result;
        else
            out.error = expressionErrorText(code);
        break;
    }
    case 22: {
        const QByteArray coded = LegacyCodePage::fromUnicode(t);
        auto decoded = QByteArray::fromBase64Encoding(coded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) // line breaks and other white space between the groups
            decoded = QByteArray::fromBase64Encoding(QByteArray(coded).replace('\r', "").replace('\n', "").replace(' ', ""),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            out.text = QString::fromUtf8(*decoded);
        else
            out.error = QStringLiteral("Invalid Base64 text");
        break;
    }
    case 23:
        out.text = base64Lines(withoutFinalBreak(t).toUtf8(), r.lineEnd);
        break;
    case 24: {
        bool ok = false;
        const qint32 n = withoutFinalBreak(t).trimmed().toInt(&ok);
        if (ok)
            out.text = numberToWords(n);
        else
            out.notANumber = true;
        break;
    }
    default:
        if (const char* op = numberOperation(r.number))
            out.text = NumberSystems::convertNumbersInText(t, QString::fromLatin1(op), r.base, &out.numberErrors);
        else
            out.error = QStringLiteral("Unknown conversion");
        break;
    }
    return out;
}

} // namespace TextConversions
