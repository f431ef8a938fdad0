#include "documents/load/EditorTextReader.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "documents/text/TextReader.h"
#include "documents/load/LongLines.h"
#include "utils/EditorTextLimit.h"
#include "utils/EncodingDetect.h"
#include "utils/FileAccess.h"
#include "utils/LegacyCodePage.h"

namespace EditorTextReader {

namespace {
// A NUL among the text's first characters (UTF-16 units, as the text reader counts) makes it
// look binary.
constexpr qsizetype kBinaryProbe = 8192;

bool startsWith(const QByteArray& b, const char* mark, int n)
{
    return b.size() >= n && std::memcmp(b.constData(), mark, size_t(n)) == 0;
}

bool nulNearStart(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (qsizetype i = 0; i < utf8.size() && units < kBinaryProbe; ++i) {
        const auto b = quint8(utf8.at(i));
        if (b == 0)
            return true;
        if (!EncodingScan::isUtf8Continuation(b))
            units += b >= 0xF0 ? 2 : 1;
    }
    return false;
}
} // namespace

EditorText decode(QByteArray bytes, const QString& fileName, const QString& forcedEncoding, int longLineLimit)
{
    EditorText t;
    QString name;
    bool provenUtf8 = false; // the content test already validated the whole buffer
    if (!forcedEncoding.isEmpty()) {
        name = forcedEncoding.toLower();
    } else {
        name = TextReader::bomName(bytes);
        if (name.isEmpty()) {
            name = detectUnicodeText(bytes, fileName, QStringLiteral("ansi"));
            provenUtf8 = name.startsWith(QLatin1String("utf-8"));
        }
    }

    // As the text reader decodes, every byte kept: a Unicode decode must be exact, or the
    // legacy page reads the bytes as they are.
    bool decoded = false;
    if (name.contains(QLatin1String("ansi"))) {
        t.utf8 = LegacyCodePage::toUtf8(bytes);
        t.encoding = name;
        decoded = true;
    } else if (name.contains(QLatin1String("utf-8"))) {
        const bool marked = startsWith(bytes, "\xEF\xBB\xBF", 3);
        const int skip = marked ? 3 : 0;
        const bool valid = provenUtf8
            || EncodingScan::scanUtf8(bytes.constData() + skip, size_t(bytes.size() - skip)) != EncodingScan::Utf8Result::Invalid;
        if (valid && (bytes.size() > skip || marked)) {
            // Taken over, not copied: the mark goes by moving the bytes within the buffer.
            t.utf8 = std::move(bytes);
            if (skip > 0)
                t.utf8.remove(0, skip);
            t.encoding = name;
            decoded = true;
        }
    } else {
        // UTF-16 and UTF-32 (rare, and never the big files) go through the text reader's own
        // exact decoders; a name without a decoder (utf-7) falls back to the legacy page.
        const ReadResult r = TextReader::decode(bytes, fileName, name, false);
        if (r.encoding.compare(name, Qt::CaseInsensitive) == 0) { // a forced name comes back lower case
            t.utf8 = r.text.toUtf8();
            t.encoding = name;
            t.note = r.note;
            decoded = true;
        }
    }
    if (!decoded) {
        // Empty file, failed decode or no decoder: the legacy page, byte for byte.
        t.utf8 = LegacyCodePage::toUtf8(bytes);
        t.encoding = QStringLiteral("ansi");
        if (!bytes.isEmpty() && !name.contains(QLatin1String("utf-7")))
            t.note = TextReader::byteExactNote(name);
    }
    // A page that declares UTF-8 is taken at its word only when its bytes are UTF-8 (ASCII, as
    // UTF-8 proper was found by content): 8-bit bytes read as UTF-8 would be written back changed.
    if (t.encoding == QLatin1String("ansi") && forcedEncoding.isEmpty()
        && EncodingScan::scanUtf8(bytes.constData(), size_t(bytes.size())) != EncodingScan::Utf8Result::Invalid)
        t.encoding = detectDeclaredUtf8(bytes, fileName, t.encoding);
    bytes = QByteArray(); // the file's bytes go before the editor's are scanned
    // An 8-bit or UTF-16 text grows on its way to UTF-8: what the editor would hold must fit.
    if (!EditorTextLimit::fits(t.utf8.size())) {
        t.error = EditorTextLimit::reason(t.utf8.size());
        t.utf8 = QByteArray();
        return t;
    }

    t.looksBinary = nulNearStart(t.utf8);
    t.layout = LineEnds::scan(QByteArrayView(t.utf8));
    t.lineEnd = t.layout.mostFrequent();
    if (longLineLimit > 0) {
        t.splitLines = LongLines::split(t.utf8, longLineLimit, t.lineEnd.value_or(LineEnd::LF));
        if (t.splitLines > 0)
            t.layout = LineEnds::scan(QByteArrayView(t.utf8));
    }
    return t;
}

bool readBytes(const QString& path, QByteArray& bytes, EditorText& t, ReadControl* control)
{
    const auto progress = [control](qint64 done, qint64 size) {
        if (!control)
            return true;
        if (size > 0)
            control->percent.store(int(std::min<qint64>(done, size) * 100 / size));
        return !control->stop.load();
    };
    if (control && control->stop.load()) {
        t.stopped = true;
        return false;
    }
    QString error;
    // A file the editor cannot address is refused before a byte of it is read; one that grew
    // past the bound since is read no further than that.
    if (!EditorTextLimit::fileFits(path, &t.error))
        return false;
    const bool read = FileAccess::readRegular(path, EditorTextLimit::mostBytes + 1, bytes, error, &t.kind, progress);
    if (read && !EditorTextLimit::fits(bytes.size())) {
        t.error = EditorTextLimit::reason(bytes.size());
        bytes = QByteArray();
        return false;
    }
    if (read && control && control->early && !control->stop.load()) {
        {
            const std::lock_guard<std::mutex> lock(control->lock);
            control->whole = bytes;
        }
        if (control->holdBeforeDecodingMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(control->holdBeforeDecodingMs));
    }
    if (!read) {
        // A read stopped on request says no reason.
        if (error.isEmpty())
            t.stopped = true;
        else
            t.error = error;
        bytes = QByteArray();
        return false;
    }
    if (control)
        control->percent.store(100);
    if (control && control->stop.load()) {
        t.stopped = true;
        bytes = QByteArray();
        return false;
    }
    return true;
}

EditorText read(const QString& path, const QString& forcedEncoding, int longLineLimit, ReadControl* control)
{
    EditorText t;
    QByteArray bytes;
    if (!readBytes(path, bytes, t, control))
        return t;
    return decode(std::move(bytes), path, forcedEncoding, longLineLimit);
}

} // namespace EditorTextReader
