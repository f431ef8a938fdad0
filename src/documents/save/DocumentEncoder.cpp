/*
 * Turns text into the bytes of a document format, either whole through encode() or piece by piece
 * through Stream, which takes UTF-8 and passes converted bytes to a sink. wholeCharacters() finds
 * where a piece may be cut, so that no character is decoded in halves. Stream writes no byte-order
 * mark, so a caller that wants one sends byteOrderMark() first. After that come add() for the
 * pieces in text order and finish() once, because a split character and all UTF-7 text wait in the
 * object until then.
 */
#include "documents/save/DocumentEncoder.h"

#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"

#include <QStringEncoder>

#include <cstring>

QByteArray DocumentEncoder::byteOrderMark(Encoding::Codec format)
{
    switch (format) {
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case Encoding::Utf16Le:
        return QByteArray("\xFF\xFE", 2);
    case Encoding::Utf16Be:
        return QByteArray("\xFE\xFF", 2);
    case Encoding::Utf32Le:
        // The explicit length matters: read as a C string, this mark would stop at its first zero
        // byte and look like UTF-16 LE, and the big-endian one would be empty.
        return QByteArray("\xFF\xFE\x00\x00", 4);
    case Encoding::Utf32Be:
        return QByteArray("\x00\x00\xFE\xFF", 4);
    case Encoding::Utf7:
        // U+FEFF as a closed base64 run: FE FF gives the six-bit values 63, 47 and 60, which are
        // "/", "v" and "8".
        return QByteArray("+/v8-");
    case Encoding::Ansi:
        break;
    }
    return {};
}

QByteArray DocumentEncoder::encode(const QString& text, Encoding encoding)
{
    return encode(text, encoding.codec, encoding.bom);
}

QByteArray DocumentEncoder::encode(const QString& text, Encoding::Codec format, bool withMark)
{
    QByteArray out = withMark ? byteOrderMark(format) : QByteArray();
    switch (format) {
    case Encoding::Utf8:
        out += text.toUtf8();
        break;
    case Encoding::Utf16Le:
        // QStringEncoder adds no mark unless given WriteBom, so the one already in `out` is not
        // doubled.
        out += QStringEncoder(QStringConverter::Utf16LE).encode(text);
        break;
    case Encoding::Utf16Be:
        out += QStringEncoder(QStringConverter::Utf16BE).encode(text);
        break;
    case Encoding::Utf32Le:
        out += QStringEncoder(QStringConverter::Utf32LE).encode(text);
        break;
    case Encoding::Utf32Be:
        out += QStringEncoder(QStringConverter::Utf32BE).encode(text);
        break;
    case Encoding::Utf7:
        out += toUtf7(text);
        break;
    case Encoding::Ansi:
        out += LegacyCodePage::fromUnicode(text);
        break;
    }
    return out;
}

bool DocumentEncoder::fitsLegacyPage(const QString& text)
{
    // Encoders replace what they cannot map; only the round trip tells.
    return LegacyCodePage::toUnicode(LegacyCodePage::fromUnicode(text)) == text;
}

namespace {
// 1,048,576 bytes: the most UTF-8 turned into a QString at one time.
constexpr qsizetype kEncodePiece = qsizetype(1) << 20;

// The length of the part of `utf8` that ends on a whole character.
qsizetype wholeCharacters(QByteArrayView utf8)
{
    qsizetype n = utf8.size();
    // Step back over at most three continuation bytes to the lead byte of the last character.
    qsizetype lead = n;
    // Four steps cover the longest character, a lead byte and three continuation bytes.
    for (int back = 0; back < 4 && lead > 0; ++back) {
        const auto b = quint8(utf8.at(lead - 1));
        --lead;
        if (!EncodingScan::isUtf8Continuation(b)) {
            const int need = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            // For 61 E2 82 the lead E2 needs 3 bytes and has 2, so the result is 1 and the last
            // two bytes are left for later. A lone E2 82 gives 0.
            return n - lead >= need ? n : lead;
        }
    }
    return n; // not UTF-8 there: hand it on as it is
}

} // namespace

bool DocumentEncoder::fitsLegacyPage(QByteArrayView utf8)
{
    if (LegacyCodePage::isAscii(utf8))
        return true;
    for (qsizetype at = 0; at < utf8.size();) {
        qsizetype n = std::min(kEncodePiece, utf8.size() - at);
        if (at + n < utf8.size()) {
            const qsizetype w = wholeCharacters(utf8.sliced(at, n));
            // A zero length would keep the loop in place, so n then stays at its full size.
            if (w > 0)
                n = w;
        }
        // Pieces end on whole characters because a halved one would decode to replacement
        // characters and fail the round trip, though the text itself fits.
        if (!fitsLegacyPage(textOfUtf8(utf8.sliced(at, n))))
            return false;
        at += n;
    }
    return true;
}

DocumentEncoder::Stream::Stream(Encoding::Codec format, Sink out) : m_format(format), m_out(std::move(out))
{}

// The input must end on a whole character: each call decodes and encodes by itself and keeps no
// converter state for the next.
bool DocumentEncoder::Stream::encodeComplete(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return true;
    const QString text = textOfUtf8(utf8);
    switch (m_format) {
    case Encoding::Utf8:
        return m_out(utf8);
    case Encoding::Utf16Le:
        return m_out(QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text)));
    case Encoding::Utf16Be:
        return m_out(QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(text)));
    case Encoding::Utf32Le:
        return m_out(QByteArray(QStringEncoder(QStringConverter::Utf32LE).encode(text)));
    case Encoding::Utf32Be:
        return m_out(QByteArray(QStringEncoder(QStringConverter::Utf32BE).encode(text)));
    case Encoding::Ansi:
        return m_out(LegacyCodePage::fromUnicode(text));
    case Encoding::Utf7:
        // Encoded apart, pieces would close a base64 run at each cut and the output would depend
        // on where the cuts fall. True here means only stored; a refusing sink shows in finish().
        m_utf7 += text;
        return true;
    }
    return true;
}

bool DocumentEncoder::Stream::add(QByteArrayView utf8)
{
    if (m_format == Encoding::Utf8)
        return utf8.isEmpty() || m_out(utf8);
    if (!m_carry.isEmpty()) {
        // The character split by the last piece's end takes its continuation bytes from here.
        qsizetype take = 0;
        // With E2 82 carried and AC 41 arriving, AC is taken, E2 82 AC is sent and 41 stays for
        // the normal path.
        while (take < utf8.size() && m_carry.size() + take < 4 && EncodingScan::isUtf8Continuation(utf8.at(take)))
            ++take;
        m_carry.append(utf8.first(take));
        utf8 = utf8.sliced(take);
        // A short piece may still leave the character unfinished, as when F0 9F 98 80 comes one
        // byte at a time; then the carry waits for more.
        if (utf8.isEmpty() && wholeCharacters(m_carry) == 0)
            return true;
        if (!encodeComplete(std::exchange(m_carry, {})))
            return false;
    }
    const qsizetype whole = wholeCharacters(utf8);
    const QByteArrayView body = utf8.first(whole);
    for (qsizetype at = 0; at < body.size();) {
        qsizetype n = std::min(kEncodePiece, body.size() - at);
        if (at + n < body.size()) {
            const qsizetype w = wholeCharacters(body.sliced(at, n));
            if (w > 0)
                n = w;
        }
        if (!encodeComplete(body.sliced(at, n)))
            return false;
        at += n;
    }
    // At most three bytes are left. They are copied, so the caller's buffer need not outlive this
    // call.
    m_carry = utf8.sliced(whole).toByteArray();
    return true;
}

bool DocumentEncoder::Stream::finish()
{
    // Bytes still carried here belong to a character the text never completed. They go before the
    // UTF-7 step, since encodeComplete() may add them to m_utf7.
    if (!m_carry.isEmpty()) {
        const QByteArray rest = std::exchange(m_carry, {});
        if (!encodeComplete(rest))
            return false;
    }
    if (m_format == Encoding::Utf7 && !m_utf7.isEmpty())
        return m_out(toUtf7(std::exchange(m_utf7, {})));
    return true;
}

QByteArray DocumentEncoder::toUtf7(const QString& text)
{
    // Characters written as themselves; everything else goes in "+base64-" runs of UTF-16 BE.
    static const char* direct = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'(),-./:? \t\r\n!\"#$%&*;<=>@[]^_`{|}";
    static const char* b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // strchr() also finds the terminating zero, so U+0000 is ruled out by hand; the test below 128
    // comes before the cast that would cut off the high byte.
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
        // Runs of 16-bit units leave 0, 2 or 4 bits, filled up with zeros on the right. U+00E9
        // gives 0, 14 and then 1001 padded to 36, so the run reads "+AOk-".
        if (count > 0)
            out += b64[(bits << (6 - count)) & 0x3F];
        // The closing "-" is needed when a base64 character or "-" follows, and harmless otherwise.
        out += '-';
    }
    return out;
}
