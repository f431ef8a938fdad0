#include "documents/save/DocumentEncoder.h"

#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"

#include <QStringEncoder>

#include <cstring>

DocumentEncoder::Format DocumentEncoder::formatOf(const QString& encodingName)
{
    QString n = encodingName;
    n.remove(EncodingSuffixNoBom);
    n = n.trimmed().toLower();
    if (n == QLatin1String("utf-8"))
        return Utf8;
    if (n == QLatin1String("unicode"))
        return Utf16Le;
    if (n == QLatin1String("big-edian"))
        return Utf16Be;
    if (n == QLatin1String("utf-32"))
        return Utf32Le;
    if (n == QLatin1String("utf-32be"))
        return Utf32Be;
    if (n == QLatin1String("utf-7"))
        return Utf7;
    return Ansi;
}

bool DocumentEncoder::writesMark(const QString& encodingName)
{
    return !encodingName.contains(EncodingSuffixNoBom, Qt::CaseInsensitive);
}

QByteArray DocumentEncoder::byteOrderMark(Format format)
{
    switch (format) {
    case Utf8: return QByteArray("\xEF\xBB\xBF", 3);
    case Utf16Le: return QByteArray("\xFF\xFE", 2);
    case Utf16Be: return QByteArray("\xFE\xFF", 2);
    case Utf32Le: return QByteArray("\xFF\xFE\x00\x00", 4);
    case Utf32Be: return QByteArray("\x00\x00\xFE\xFF", 4);
    case Utf7: return QByteArray("+/v8-");
    case Ansi: break;
    }
    return {};
}

QByteArray DocumentEncoder::encode(const QString& text, const QString& encodingName)
{
    return encode(text, formatOf(encodingName), writesMark(encodingName));
}

QByteArray DocumentEncoder::encode(const QString& text, Format format, bool withMark)
{
    QByteArray out = withMark ? byteOrderMark(format) : QByteArray();
    switch (format) {
    case Utf8: out += text.toUtf8(); break;
    case Utf16Le: out += QStringEncoder(QStringConverter::Utf16LE).encode(text); break;
    case Utf16Be: out += QStringEncoder(QStringConverter::Utf16BE).encode(text); break;
    case Utf32Le: out += QStringEncoder(QStringConverter::Utf32LE).encode(text); break;
    case Utf32Be: out += QStringEncoder(QStringConverter::Utf32BE).encode(text); break;
    case Utf7: out += toUtf7(text); break;
    case Ansi: out += LegacyCodePage::fromUnicode(text); break;
    }
    return out;
}

bool DocumentEncoder::fitsLegacyPage(const QString& text)
{
    // Encoders replace what they cannot map; only the round trip tells.
    return LegacyCodePage::toUnicode(LegacyCodePage::fromUnicode(text)) == text;
}

QByteArray DocumentEncoder::toUtf7(const QString& text)
{
    // Characters written as themselves; everything else goes in "+base64-" runs of UTF-16 BE.
    static const char* direct =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'(),-./:? \t\r\n!\"#$%&*;<=>@[]^_`{|}";
    static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto isDirect = [](char16_t c) { return c < 128 && c != 0 && std::strchr(direct, char(c)) != nullptr; };
    QByteArray out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char16_t c = text.at(i).unicode();
        if (c == u'+') {
            out += "+-";
            ++i;
            continue;
        }
        if (isDirect(c)) {
            out += char(c);
            ++i;
            continue;
        }
        QByteArray units;
        while (i < n && !isDirect(text.at(i).unicode()) && text.at(i) != u'+') {
            const char16_t u = text.at(i).unicode();
            units += char(u >> 8);
            units += char(u & 0xFF);
            ++i;
        }
        out += '+';
        quint32 bits = 0;
        int count = 0;
        for (char b : units) {
            bits = (bits << 8) | quint8(b);
            count += 8;
            while (count >= 6) {
                count -= 6;
                out += b64[(bits >> count) & 0x3F];
            }
        }
        if (count > 0)
            out += b64[(bits << (6 - count)) & 0x3F];
        // The closing "-" is needed when a base64 character or "-" follows, and harmless otherwise.
        out += '-';
    }
    return out;
}
