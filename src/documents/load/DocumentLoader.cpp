#include "documents/load/DocumentLoader.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/TextReader.h"
#include "documents/save/DocumentSaver.h"
#include "utils/FileNameBytes.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "utils/Scramble.h"

namespace DocumentLoader {

qint64 backgroundThreshold = 8 * 1024 * 1024;

namespace {
void decodeInto(LoadedText& t, const QByteArray& bytes, const QString& path, const QString& encoding)
{
    const ReadResult r = TextReader::decode(bytes, path, encoding);
    t.text = r.text;
    t.encodingName = TextReader::storedName(r.encoding);
    t.lineEnd = r.lineEnd;
    t.layout = LineEnds::scan(r.text);
    t.note = r.note;
    t.looksBinary = r.looksBinary;
}

LoadedText decodeFile(const QString& path, const QString& encoding)
{
    LoadedText t;
    QByteArray bytes;
    if (!FileAccess::readRegular(path, 0, bytes, t.error, &t.kind))
        return t;
    if (SealedDocument::isSealed(bytes)) {
        t.sealed = bytes;
        return t;
    }
    decodeInto(t, bytes, path, encoding);
    return t;
}
} // namespace

QString resolveName(const QString& name)
{
    return ResolveShortcut(name);
}

bool isProgramPage(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString lower = path.toLower();
    const QString data = (ProgramFolders::dataDir() + QStringLiteral("/Data/")).toLower();
    return lower == data + QLatin1String("norvane.html") || lower == data + QLatin1String("readme.html");
}

LoadedText read(const QString& path, const QString& encoding)
{
    LoadedText t;
    struct stat st {};
    const bool big = ::stat(FileNameBytes::toBytes(path).constData(), &st) == 0 && st.st_size >= backgroundThreshold;
    if (big) {
        // Big files are read and decoded beside the window so that it keeps painting.
        QFutureWatcher<LoadedText> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<LoadedText>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run([path, encoding] {
            LoadedText r = decodeFile(path, encoding);
            if (r.ok() && !r.needsKey())
                r.utf8 = r.text.toUtf8();
            return r;
        }));
        if (!watcher.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        t = watcher.result();
    } else {
        t = decodeFile(path, encoding);
    }
    if (t.ok())
        t.stamp = FileStamp::of(path);
    return t;
}

bool openSealed(LoadedText& t, const QString& path, const QString& key, const QString& encoding,
                SealedDocument::Failure* failure)
{
    QByteArray plain;
    if (!SealedDocument::open(t.sealed, key, plain, failure))
        return false;
    t.sealed.clear();
    t.utf8.clear();
    decodeInto(t, plain, path, encoding);
    return true;
}

QString readQuietly(const QString& path, QString& encoding, qint64 maxBytes, QString* error)
{
    encoding.clear();
    if (path.isEmpty() || !FileAccess::isRegular(path)) {
        if (error && !path.isEmpty())
            *error = nrv::texts().message(26) + QLatin1Char(' ') + path;
        return {};
    }
    QByteArray bytes;
    QString reason;
    if (!TextReader::readBytes(path, maxBytes, bytes, reason) || nrv::closingFlag) {
        if (error)
            *error = reason;
        return {};
    }
    const ReadResult r = TextReader::decode(bytes, path, QString(), false);
    encoding = r.encoding;
    return r.text;
}

bool isScrambled(const QString& text, const QString& header)
{
    return !header.isEmpty() && text.startsWith(header);
}

bool hasBuiltinKey(const QString& text, const QString& header)
{
    return isScrambled(text, header) && text.size() > header.size() && text.at(header.size()) == QLatin1Char('_');
}

bool unscramble(const QString& text, const QString& key, QString& clear)
{
    int ok = 1;
    const QByteArray plain = ScrambleWithKey(LegacyCodePage::fromUnicode(text), key.toLatin1(), 1,
                                             LegacyCodePage::fromUnicode(nrv::settings().text(Setting::ProgramSecretedFileHeader)), ok);
    if (!ok)
        nrv::messages().showBox(nrv::texts().message(2));
    if (!ok || plain.isEmpty())
        return false;
    clear = DocumentSaver::textOfPayload(plain);
    return true;
}

} // namespace DocumentLoader
