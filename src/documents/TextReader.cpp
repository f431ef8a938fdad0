/*
 * Turns the bytes of a file into text together with the name of its encoding and its kind of line
 * end. readFile() fetches the bytes through readBytes() and hands them to decode(), which takes a
 * forced encoding, a byte order mark or the detector's guess, in that order, and falls back to the
 * ANSI reader when strict decoding fails. The line end is counted last, on the decoded text. A
 * separate function looks for lock files of other programs beside a document.
 */
#include "documents/TextReader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "utils/EncodingDetect.h"
#include "utils/LegacyCodePage.h"
#include "core/routines/LockWarnings.h"

namespace TextReader {

namespace {
// The length is passed in because some marks contain zero bytes, where a string length would stop
// early. Testing the size first keeps memcmp inside a file shorter than the mark.
bool startsWith(const QByteArray& b, const char* mark, int n)
{
    return b.size() >= n && std::memcmp(b.constData(), mark, size_t(n)) == 0;
}

// Strict decoders: an invalid sequence is a failed decode (the caller falls back).
bool strictDecode(const QByteArray& bytes, int skip, QStringDecoder::Encoding enc, QString& out)
{
    // Stateless makes a sequence cut off at the end an error too, instead of being held back for a
    // next call.
    QStringDecoder dec(enc, QStringDecoder::Flag::Stateless);
    // The conversion runs when the result is assigned to the string, so hasError() may be asked
    // only after this line.
    out = dec.decode(QByteArrayView(bytes).sliced(skip));
    return !dec.hasError();
}

QString decodeUtf32(const QByteArray& bytes, bool bigEndian)
{
    QStringDecoder dec(bigEndian ? QStringDecoder::Utf32BE : QStringDecoder::Utf32LE);
    return dec.decode(QByteArrayView(bytes).sliced(4));
}
} // namespace

// The names returned are the ones decode() compares with, so a spelling such as "big-edian" has to
// stay the same in both places. Empty means no mark was found.
QString bomName(const QByteArray& b)
{
    if (startsWith(b, "\xEF\xBB\xBF", 3))
        return QStringLiteral("utf-8");
    // UTF-32 marks first: FF FE 00 00 would otherwise pass for UTF-16 LE.
    if (startsWith(b, "\xFF\xFE\x00\x00", 4))
        return QStringLiteral("utf-32");
    if (startsWith(b, "\x00\x00\xFE\xFF", 4))
        return QStringLiteral("utf-32be");
    if (startsWith(b, "\xFE\xFF", 2))
        return QStringLiteral("big-edian");
    if (startsWith(b, "\xFF\xFE", 2))
        return QStringLiteral("unicode");
    if (startsWith(b, "\x2B\x2F\x76", 3))
        return QStringLiteral("utf-7");
    return {};
}

// Marks are honoured even here, so a fallback still reads marked files properly: EF BB BF 41 gives
// "A". Bytes without one of these marks go through the legacy code page.
QString ansiReader(const QByteArray& b)
{
    if (startsWith(b, "\xEF\xBB\xBF", 3))
        return QString::fromUtf8(QByteArrayView(b).sliced(3));
    if (startsWith(b, "\xFF\xFE", 2))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(b).sliced(2));
    if (startsWith(b, "\xFE\xFF", 2))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(QByteArrayView(b).sliced(2));
    return LegacyCodePage::toUnicode(b);
}

void detectLineEnd(const QString& text, QString& lineEnd, bool& finalLineEnd)
{
    qsizetype crlf = 0, lf = 0, cr = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r') {
            if (i + 1 < n && p[i + 1].unicode() == u'\n') {
                ++crlf;
                // Skips the LF of a pair so that it is not counted again: "a\r\nb\r" gives one
                // CRLF, one CR and no LF.
                ++i;
            } else {
                ++cr;
            }
        } else if (c == u'\n') {
            ++lf;
        }
    }
    lineEnd.clear();
    // The most frequent kind wins, and ties go to LF first, then to CRLF: one CRLF and one CR give
    // "CRLF". Text without a line end leaves the name empty.
    if (crlf + lf + cr > 0)
        lineEnd = (lf >= crlf && lf >= cr) ? QStringLiteral("LF") : (crlf >= cr ? QStringLiteral("CRLF") : QStringLiteral("CR"));
    finalLineEnd = n > 0 && (p[n - 1] == QLatin1Char('\n') || p[n - 1] == QLatin1Char('\r'));
}

ReadResult decode(const QByteArray& bytes, const QString& fileName, const QString& forcedEncoding, bool declaredCharsetTest)
{
    ReadResult r;
    QString name;
    if (!forcedEncoding.isEmpty()) {
        // A forced encoding skips both the mark test and the detector; lower case is needed for
        // the comparisons below.
        name = forcedEncoding.toLower();
    } else {
        name = bomName(bytes);
        if (name.isEmpty())
            name = QStringLiteral("ansi");
        // Only bytes without a known mark reach the detector.
        if (name == QLatin1String("ansi"))
            name = DetectUnicodeText(bytes, fileName, name);
    }

    if (name.startsWith(QLatin1String("utf-32"))) {
        // Kept as text, never written back as UTF-16 with NULs: the document is saved as UTF-8.
        r.text = decodeUtf32(bytes, name == QLatin1String("utf-32be"));
        r.encoding = QStringLiteral("utf-8");
        r.note = QStringLiteral("UTF-32 → UTF-8");
    } else if (name.contains(QLatin1String("ansi"))) {
        r.text = ansiReader(bytes);
        r.encoding = name;
    } else {
        QString text;
        bool ok = false;
        // The names are searched for as parts, so a longer name holding one of them matches too
        // and is kept whole in the result. A mark is skipped only when present, so a forced
        // encoding works with or without it.
        if (name.contains(QLatin1String("utf-8")))
            ok = strictDecode(bytes, startsWith(bytes, "\xEF\xBB\xBF", 3) ? 3 : 0, QStringDecoder::Utf8, text);
        else if (name.contains(QLatin1String("unicode")))
            ok = strictDecode(bytes, startsWith(bytes, "\xFF\xFE", 2) ? 2 : 0, QStringDecoder::Utf16LE, text);
        else if (name.contains(QLatin1String("big-edian")))
            ok = strictDecode(bytes, startsWith(bytes, "\xFE\xFF", 2) ? 2 : 0, QStringDecoder::Utf16BE, text);
        if (!ok || text.isEmpty()) {
            // Empty file, failed decode or no decoder (utf-7): the line list's own reader.
            r.text = ansiReader(bytes);
            r.encoding = QStringLiteral("ansi");
        } else {
            r.text = text;
            r.encoding = name;
        }
    }
    // Left out for a forced encoding, so that the caller's choice is not overruled.
    if (declaredCharsetTest && r.encoding == QLatin1String("ansi") && forcedEncoding.isEmpty())
        r.encoding = DetectDeclaredUtf8(bytes, fileName, r.encoding);
    detectLineEnd(r.text, r.lineEnd, r.finalLineEnd);
    return r;
}

// A negative maxBytes only tests that the file opens, 0 reads it whole, and a positive value is an
// upper limit. `error` is set on failure and not cleared on success, so it has meaning only after
// false.
bool readBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString& error)
{
    bytes.clear();
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    if (maxBytes < 0)
        return true;
    const qint64 size = f.size();
    const qint64 want = maxBytes > 0 ? std::min(maxBytes, size) : size;
    if (size > 0) {
        bytes.resize(want);
        qint64 got = 0;
        // One read may return fewer bytes than asked for, so the loop goes on until the wanted
        // count, the end or an error.
        while (got < want) {
            const qint64 n = f.read(bytes.data() + got, want - got);
            if (n <= 0)
                break;
            got += n;
        }
        bytes.resize(got);
        // A broken read fails only when the whole file was wanted; with a limit, the bytes that
        // did arrive are accepted.
        if (maxBytes == 0 && got < want && f.error() != QFileDevice::NoError) {
            error = f.errorString();
            return false;
        }
    } else {
        // Files whose size the system does not know (pipes, /proc) are read to their end.
        bytes = maxBytes > 0 ? f.read(maxBytes) : f.readAll();
    }
    return true;
}

ReadResult readFile(const QString& fileName, const QString& forcedEncoding, qint64 maxBytes)
{
    QByteArray bytes;
    QString error;
    if (!readBytes(fileName, maxBytes, bytes, error)) {
        ReadResult r;
        r.error = error;
        return r;
    }
    return decode(bytes, fileName, forcedEncoding);
}

QString otherProgramLockWarning(const QString& file, const QString& lockName, const QString& patternsSetting)
{
    QString patterns = patternsSetting;
    if (patterns.isEmpty())
        return {};
    // A closing separator gives the last pattern an end like the others.
    if (!patterns.endsWith(QLatin1Char('/')))
        patterns += QLatin1Char('/');
    QString name = lockName;
    // Only the part after the last slash of either kind is put into the patterns.
    const int cut = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
    if (cut >= 0)
        name = name.mid(cut + 1);
    QString folder = QFileInfo(file).path();
    // A file directly under the root already has the folder "/", hence the test.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    while (!patterns.isEmpty()) {
        int end = int(patterns.indexOf(QLatin1Char('/')));
        if (end < 0)
            end = int(patterns.indexOf(QLatin1Char('\\')));
        if (end < 0)
            end = int(patterns.size());
        QString one = patterns.left(end);
        // Removes the pattern with its separator, so the list shrinks on each turn and the loop
        // ends.
        patterns.remove(0, end + 1);
        if (one.isEmpty())
            continue;
        // The bar is the place of the file name: with "a.txt", the pattern "~|.lock" becomes
        // "~a.txt.lock". The first pattern that yields a warning ends the search.
        one.replace(QLatin1Char('|'), name);
        const QString message = LockFileWarning(folder + one, name, QString());
        if (!message.isEmpty())
            return message;
    }
    return {};
}

} // namespace TextReader
