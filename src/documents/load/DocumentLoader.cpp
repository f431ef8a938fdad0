#include "documents/load/DocumentLoader.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Services.h"
#include "core/TextTables.h"
#include "core/ProcessFlags.h"
#include "documents/TextReader.h"
#include "documents/save/DocumentSaver.h"
#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/ProgramFolders.h"
#include "utils/Scramble.h"

namespace DocumentLoader {

qint64 backgroundThreshold = 8 * 1024 * 1024;

namespace {
LoadedText decodeFile(const QString& path, const QString& encoding)
{
    LoadedText t;
    const ReadResult r = TextReader::readFile(path, encoding);
    if (!r.error.isEmpty()) {
        t.error = r.error;
        return t;
    }
    t.text = r.text;
    t.encodingName = TextReader::storedName(r.encoding);
    t.lineEnd = r.lineEnd;
    t.layout = LineEnds::scan(r.text);
    t.note = r.note;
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

bool checkReadable(const QString& path, QString* error)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

LoadedText read(const QString& path, const QString& encoding)
{
    LoadedText t;
    if (QFileInfo(path).size() >= backgroundThreshold) {
        // Big files are read and decoded beside the window so that it keeps painting.
        QFutureWatcher<LoadedText> watcher;
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcher<LoadedText>::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(QtConcurrent::run([path, encoding] {
            LoadedText r = decodeFile(path, encoding);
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

QString readQuietly(const QString& path, QString& encoding, qint64 maxBytes, QString* error)
{
    encoding.clear();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (error && !path.isEmpty())
            *error = LangMes(26) + QLatin1Char(' ') + path;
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
        nrv::messages().ShowM(LangMes(2), QStringLiteral("info"));
    if (!ok || plain.isEmpty())
        return false;
    clear = DocumentSaver::textOfPayload(plain);
    return true;
}

} // namespace DocumentLoader
