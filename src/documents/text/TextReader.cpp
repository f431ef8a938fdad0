#include "documents/text/TextReader.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "utils/EncodingDetect.h"
#include "utils/FileAccess.h"
#include "utils/LegacyCodePage.h"
#include "core/routines/LockWarnings.h"

namespace TextReader {

namespace {
bool startsWith(const QByteArray& b, const char* mark, int n)
{
    return b.size() >= n && std::memcmp(b.constData(), mark, size_t(n)) == 0;
}

// Text holding a NUL in its first characters looks binary.
constexpr qsizetype kBinaryProbe = 8192;

QString unicodeFormName(Encoding::Codec codec)
{
    switch (codec) {
    case Encoding::Utf16Le:
        return QStringLiteral("UTF-16 LE");
    case Encoding::Utf16Be:
        return QStringLiteral("UTF-16 BE");
    case Encoding::Utf32Le:
        return QStringLiteral("UTF-32 LE");
    case Encoding::Utf32Be:
        return QStringLiteral("UTF-32 BE");
    default:
        return Encoding(codec, false).name().section(QLatin1Char(' '), 0, 0);
    }
}

// Strict decoders: an invalid sequence is a failed decode (the caller falls back). Only the mark
// the caller skipped is a mark: a second one right behind it is text and stays.
bool strictDecode(const QByteArray& bytes, int skip, QStringDecoder::Encoding enc, QString& out)
{
    QStringDecoder dec(enc, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    out = dec.decode(QByteArrayView(bytes).sliced(skip));
    return !dec.hasError();
}

// The UTF-16 and UTF-32 decoders take a stray last byte (as U+FFFD), lone surrogates and
// surrogate code points without complaint. The editor holds UTF-8, so the text is taken through
// UTF-8 and written again: only when that gives the file's bytes back is the decode exact.
bool writesBackTheSame(const QByteArray& bytes, int skip, QStringDecoder::Encoding enc, const QString& text)
{
    const QByteArray again = QStringEncoder(enc).encode(textOfUtf8(text.toUtf8()));
    return QByteArrayView(again) == QByteArrayView(bytes).sliced(skip);
}
} // namespace

QString byteExactNote(const QString& name)
{
    return QStringLiteral("Az állomány nem olvasható hibátlanul %1 kódolásúként (páratlan bájtszám, párosítatlan helyettesítő "
                          "karakter vagy érvénytelen bájt), ezért bájtról bájtra, 8 bites szövegként nyílt meg: mentéskor minden "
                          "bájtja változatlanul megmarad.")
        .arg(unicodeFormName(Encoding::named(name).codec));
}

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

void detectLineEnd(const QString& text, std::optional<LineEnd>& lineEnd, bool& finalLineEnd)
{
    qsizetype crlf = 0, lf = 0, cr = 0;
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r') {
            if (i + 1 < n && p[i + 1].unicode() == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (c == u'\n') {
            ++lf;
        }
    }
    lineEnd.reset();
    if (crlf + lf + cr > 0)
        lineEnd = (lf >= crlf && lf >= cr) ? LineEnd::LF : (crlf >= cr ? LineEnd::CRLF : LineEnd::CR);
    finalLineEnd = n > 0 && (p[n - 1] == QLatin1Char('\n') || p[n - 1] == QLatin1Char('\r'));
}

BytesForm bytesForm(const QByteArray& bytes, const QString& fileName)
{
    QString name = bomName(bytes);
    if (name.isEmpty())
        name = detectUnicodeText(bytes, fileName, QStringLiteral("ansi"));
    if (name.contains(QLatin1String("utf-8"))) {
        // Without a mark the detection found the whole buffer valid; behind one it is tested here.
        const bool marked = startsWith(bytes, "\xEF\xBB\xBF", 3);
        if (!marked || EncodingScan::scanUtf8(bytes.constData() + 3, size_t(bytes.size() - 3)) != EncodingScan::Utf8Result::Invalid)
            return {BytesForm::Utf8, marked ? 3 : 0};
        return {BytesForm::Legacy, 0};
    }
    // UTF-7 has no decoder: it is read as the legacy page, as a failed decode is.
    if (name.contains(QLatin1String("ansi")) || name.contains(QLatin1String("utf-7")))
        return {BytesForm::Legacy, 0};
    return {BytesForm::Unicode, 0};
}

ReadResult decode(const QByteArray& bytes, const QString& fileName, const QString& forcedEncoding, bool declaredCharsetTest)
{
    ReadResult r;
    QString name;
    if (!forcedEncoding.isEmpty()) {
        name = forcedEncoding.toLower();
    } else {
        name = bomName(bytes);
        if (name.isEmpty())
            name = QStringLiteral("ansi");
        if (name == QLatin1String("ansi"))
            name = detectUnicodeText(bytes, fileName, name);
    }

    // Every way keeps every byte: a Unicode decode must be exact, or the legacy page reads the
    // bytes as they are (it maps each of the 256 byte values to a character and back).
    bool decoded = false;
    if (name.contains(QLatin1String("ansi"))) {
        r.text = LegacyCodePage::toUnicode(bytes);
        r.encoding = name;
        decoded = true;
    } else {
        struct Way
        {
            const char* name;
            const char* mark;
            int markSize;
            QStringDecoder::Encoding encoding;
        };
        // Longer names first: "utf-32be" contains "utf-32".
        static const Way ways[] = {
            {"utf-32be", "\x00\x00\xFE\xFF", 4, QStringDecoder::Utf32BE}, {"utf-32", "\xFF\xFE\x00\x00", 4, QStringDecoder::Utf32LE},
            {"utf-8", "\xEF\xBB\xBF", 3, QStringDecoder::Utf8},           {"unicode", "\xFF\xFE", 2, QStringDecoder::Utf16LE},
            {"big-edian", "\xFE\xFF", 2, QStringDecoder::Utf16BE},
        };
        for (const Way& w : ways) {
            if (!name.contains(QLatin1String(w.name)))
                continue;
            const bool marked = startsWith(bytes, w.mark, w.markSize);
            QString text;
            const int skip = marked ? w.markSize : 0;
            if (strictDecode(bytes, skip, w.encoding, text) && (!text.isEmpty() || marked)
                && (w.encoding == QStringDecoder::Utf8 || writesBackTheSame(bytes, skip, w.encoding, text))) {
                // A mark and nothing else stays a marked file of its encoding.
                r.text = text;
                r.encoding = name;
                decoded = true;
            }
            break;
        }
    }
    if (!decoded) {
        // Empty file, failed decode or no decoder (utf-7): the legacy page, byte for byte.
        r.text = LegacyCodePage::toUnicode(bytes);
        r.encoding = QStringLiteral("ansi");
        if (!bytes.isEmpty() && !name.contains(QLatin1String("utf-7")))
            r.note = byteExactNote(name);
    }
    // Only bytes that are UTF-8 may take a declared UTF-8 at its word (see EditorTextReader).
    if (declaredCharsetTest && r.encoding == QLatin1String("ansi") && forcedEncoding.isEmpty()
        && EncodingScan::scanUtf8(bytes.constData(), size_t(bytes.size())) != EncodingScan::Utf8Result::Invalid)
        r.encoding = detectDeclaredUtf8(bytes, fileName, r.encoding);
    r.looksBinary = r.text.left(kBinaryProbe).contains(QChar(u'\0'));
    detectLineEnd(r.text, r.lineEnd, r.finalLineEnd);
    return r;
}

bool readBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString& error)
{
    return FileAccess::readRegular(fileName, maxBytes, bytes, error);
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
    if (!patterns.endsWith(QLatin1Char('/')))
        patterns += QLatin1Char('/');
    QString name = lockName;
    const int cut = int(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))));
    if (cut >= 0)
        name = name.mid(cut + 1);
    QString folder = QFileInfo(file).path();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    while (!patterns.isEmpty()) {
        int end = int(patterns.indexOf(QLatin1Char('/')));
        if (end < 0)
            end = int(patterns.indexOf(QLatin1Char('\\')));
        if (end < 0)
            end = int(patterns.size());
        QString one = patterns.left(end);
        patterns.remove(0, end + 1);
        if (one.isEmpty())
            continue;
        one.replace(QLatin1Char('|'), name);
        const QString message = lockFileWarning(folder + one, name, QString());
        if (!message.isEmpty())
            return message;
    }
    return {};
}

} // namespace TextReader
