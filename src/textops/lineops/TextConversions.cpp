#include "textops/lineops/TextConversions.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

#include "core/TextTables.h"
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

QString quoted(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("”");
}

// The characters of `text` the legacy code page has no place for, each once.
QString unholdable(const QString& text)
{
    if (ansiRoundTrip(text) == text)
        return {};
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, width);
        if (ansiRoundTrip(c) != c && !out.contains(c))
            out += c;
        i += width - 1;
    }
    return out;
}

QString unholdableError(const QString& characters)
{
    return QStringLiteral("a(z) %1 kódlap nem tudja ábrázolni ezeket a karaktereket: %2").arg(LegacyCodePage::name(), quoted(characters));
}

// The bytes as UTF-8 text; nothing when they are no valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The text's legacy bytes read as UTF-8: text that was UTF-8 shown as legacy characters, back.
std::optional<QString> legacyBytesAsUtf8(const QString& text, QString& error)
{
    if (const QString missing = unholdable(text); !missing.isEmpty()) {
        error = QStringLiteral("a szöveg nem UTF-8 bájtokat mutat: ezek a karakterek nem a(z) %1 kódlap bájtjai: %2")
                    .arg(LegacyCodePage::name(), quoted(missing));
        return std::nullopt;
    }
    auto decoded = strictUtf8(LegacyCodePage::fromUnicode(text));
    if (!decoded)
        error = QStringLiteral("a szöveg nem UTF-8 bájtokat mutat, nincs mit visszaalakítani");
    return decoded;
}

// UTF-8 bytes shown as the legacy code page's characters; nothing when a byte has no character there.
std::optional<QString> utf8AsLegacyCharacters(const QString& text, QString& error)
{
    const QByteArray bytes = text.toUtf8();
    QString shown = LegacyCodePage::toUnicode(bytes);
    if (LegacyCodePage::fromUnicode(shown) != bytes) {
        error = QStringLiteral("a szöveg UTF-8 bájtjai közül nem mindegyiknek van karaktere a(z) %1 kódlapon").arg(LegacyCodePage::name());
        return std::nullopt;
    }
    return shown;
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

// The characters a number of the operation is written with.
bool isDigitOf(QChar c, QLatin1String operation)
{
    if (operation.startsWith(QLatin1String("Bin")))
        return c == u'0' || c == u'1';
    if (operation.startsWith(QLatin1String("Hex")))
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    if (operation == QLatin1String("RomanToInt"))
        return QStringView(u"IVXLCDMvxlcdm").contains(c);
    return c >= u'0' && c <= u'9';
}

// A token is a run of letters, digits and "_", as the editor reads a word.
bool isTokenChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool isNumberOf(QStringView token, QLatin1String operation)
{
    return std::all_of(token.begin(), token.end(), [&](QChar c) { return isDigitOf(c, operation); });
}

// The number conversions change a number only where it stands as a whole token: the letters
// of a word ("tükörfúrógép", "Árvíztűrő") are never digits. A hexadecimal number written with
// letters only ("fa", "be", "a") reads as a word in running text, so such a token counts only
// when every token of the text is a number. Nothing to convert is an error: the text is no
// number at all.
QString convertWholeNumbers(const QString& text, QLatin1String operation, int base, QStringList& errors, QString& error)
{
    struct Token
    {
        qsizetype from, length;
    };
    QList<Token> tokens;
    for (qsizetype i = 0; i < text.size();) {
        if (!isTokenChar(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype from = i;
        while (i < text.size() && isTokenChar(text.at(i)))
            ++i;
        tokens << Token{from, i - from};
    }
    const auto isNumber = [&](const Token& t) { return isNumberOf(QStringView(text).mid(t.from, t.length), operation); };
    const bool onlyNumbers = std::all_of(tokens.begin(), tokens.end(), isNumber);
    const bool hex = operation.startsWith(QLatin1String("Hex"));
    QString out;
    qsizetype copied = 0;
    bool found = false;
    for (const Token& t : std::as_const(tokens)) {
        const QString token = text.mid(t.from, t.length);
        if (!isNumber(t) || (hex && !onlyNumbers && !std::any_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); })))
            continue;
        found = true;
        QString why;
        const QString converted = NumberSystems::convertNumber(token, QString(operation), base, &why);
        if (!why.isEmpty()) {
            errors << why;
            continue;
        }
        out += QStringView(text).mid(copied, t.from - copied);
        out += converted;
        copied = t.from + t.length;
    }
    if (!found) {
        error = nrv::texts().message(183);
        return text;
    }
    out += QStringView(text).mid(copied);
    return out;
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

QString hexCodesToText(const QString& text, QString* error)
{
    QStringList items;
    QString item;
    bool quoted = false;
    for (QChar c : text) {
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
    QString out;
    QByteArray legacy; // a run of codes up to FF, decoded together
    for (const QString& i : std::as_const(items)) {
        if (i.isEmpty() || i == QLatin1String("00"))
            continue;
        bool ok = false;
        const qulonglong code = i.toULongLong(&ok, 16);
        if (!ok || code > 0x10FFFF) {
            if (error)
                *error = (ok ? QStringLiteral("nem karakterkód: ") : QStringLiteral("nem hexadecimális kód: ")) + ::quoted(i);
            return {};
        }
        if (code <= 0xFF) {
            legacy += char(code);
            continue;
        }
        out += LegacyCodePage::toUnicode(legacy);
        legacy.clear();
        // UTF-16 units as "textToHexCodes" writes them; a pair of surrogates joins again.
        const char32_t point = char32_t(code);
        out += code <= 0xFFFF ? QString(QChar(char16_t(code))) : QString::fromUcs4(&point, 1);
    }
    return out + LegacyCodePage::toUnicode(legacy);
}

Result convert(const Request& r)
{
    Result out;
    out.text = r.text;
    const QString& t = r.text;
    // A conversion that cannot apply says why and leaves the text.
    auto take = [&out](const std::optional<QString>& converted) {
        if (converted)
            out.text = *converted;
    };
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
    case 4: // addresses are UTF-8
        out.text = QString::fromLatin1(urlEncode(withoutFinalBreak(t).toUtf8()));
        break;
    case 5: {
        const auto decoded = strictUtf8(urlDecode(t.toUtf8()));
        if (decoded)
            out.text = withoutFinalBreak(*decoded);
        else
            out.error = QStringLiteral("a dekódolt bájtok nem érvényes UTF-8 szöveg (az URL-ek UTF-8 kódolásúak)");
        break;
    }
    case 6:
        take(legacyBytesAsUtf8(t, out.error));
        break;
    case 7:
        take(utf8AsLegacyCharacters(t, out.error));
        break;
    case 8:
        if (const QString missing = unholdable(t); !missing.isEmpty())
            out.error = unholdableError(missing);
        else
            take(utf8AsLegacyCharacters(t, out.error));
        break;
    case 9: {
        // Text that is UTF-8 shown as legacy characters is read back first; text that is not
        // stays as it is. Either way the code page must hold the result.
        QString ignored;
        const QString text = legacyBytesAsUtf8(t, ignored).value_or(t);
        if (const QString missing = unholdable(text); !missing.isEmpty())
            out.error = unholdableError(missing);
        else
            out.text = text;
        break;
    }
    case 10:
        out.text = textToHexCodes(t);
        break;
    case 11: {
        const QString text = hexCodesToText(t, &out.error);
        if (out.error.isEmpty())
            out.text = text;
        break;
    }
    case 21: {
        QString result;
        const qint16 code = evaluateExpression(t, result);
        if (code == ExprOk)
            out.text = result;
        else
            out.error = QStringLiteral("a képlet nem értékelhető ki: ") + expressionErrorText(code);
        break;
    }
    case 22: {
        const QByteArray coded = t.toUtf8();
        auto decoded = QByteArray::fromBase64Encoding(coded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) // line breaks and other white space between the groups
            decoded = QByteArray::fromBase64Encoding(QByteArray(coded).replace('\r', "").replace('\n', "").replace(' ', ""),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            out.error = QStringLiteral("a szöveg nem érvényes Base64 kód");
        else if (const auto text = strictUtf8(*decoded))
            out.text = *text;
        else
            out.error = QStringLiteral("a Base64 kód nem UTF-8 szöveget tartalmaz (talán bináris adatot)");
        break;
    }
    case 23:
        out.text = base64Lines(withoutFinalBreak(t).toUtf8(), r.lineEnd);
        break;
    case 24: {
        bool ok = false;
        const QString number = withoutFinalBreak(t).trimmed();
        const qint32 n = number.toInt(&ok);
        if (ok)
            out.text = numberToWords(n);
        else
            out.error = quoted(number) + QStringLiteral(" nem egész szám");
        break;
    }
    default:
        if (const char* op = numberOperation(r.number))
            out.text = convertWholeNumbers(t, QLatin1String(op), r.base, out.numberErrors, out.error);
        else
            out.error = QStringLiteral("ismeretlen átalakítás: ") + QString::number(r.number);
        break;
    }
    return out;
}

} // namespace TextConversions
