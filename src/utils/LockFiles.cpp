/*
 * Builds the path of a document's lock file and classifies what is found there. inspectLockFile
 * goes from existence to readability to content, and the decoded text decides between own and
 * foreign.
 */
#include "utils/LockFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"

namespace {
// A byte order mark selects the encoding and is cut off; without one the bytes are read in the
// legacy code page.
QString decodeStored(const QByteArray& b)
{
    if (b.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(b.mid(2));
    if (b.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(b.mid(2));
    if (b.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(b.mid(3));
    return LegacyCodePage::toUnicode(b);
}
} // namespace

QString lockFileNameFor(const QString& documentFile, const QString& pattern)
{
    const QFileInfo fi(documentFile);
    if (documentFile.isEmpty() || fi.path().isEmpty())
        return {};
    QString name = pattern;
    name.replace(QLatin1Char('|'), fi.fileName());
    // The path of a file in the root folder already ends in "/", so a second one must not be
    // added.
    const QString folder = fi.path().endsWith(QLatin1Char('/')) ? fi.path() : fi.path() + QLatin1Char('/');
    return folder + name;
}

LockFileState inspectLockFile(const QString& lockFile)
{
    LockFileState state;
    if (lockFile.isEmpty() || !isExistingFile(lockFile))
        return state;
    QFile f(lockFile);
    if (!f.open(QIODevice::ReadOnly)) {
        state.kind = LockFileState::Unreadable; // it exists but cannot be read: still a warning
        state.text = f.errorString();
        return state;
    }
    const QString text = decodeStored(f.readAll());

    const QString ownMark = computerNameText() + QLatin1Char('/') + userNameText();
    QString exe = QCoreApplication::applicationFilePath();
    // Qt gives the path with "/", but the lock may hold it with "\", so both forms count as this
    // program.
    QString exeBack = exe;
    exeBack.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (text.contains(ownMark) && (text.contains(exe) || text.contains(exeBack))) {
        state.kind = LockFileState::Own;
        return state;
    }
    state.kind = LockFileState::Foreign;
    state.text = text;
    return state;
}
