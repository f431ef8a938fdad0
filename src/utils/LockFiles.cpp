#include "utils/LockFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "utils/FileRoutines.h"
#include "utils/LegacyCodePage.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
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

QString fillName(QString text, const QString& name)
{
    return text.replace(QLatin1String("%s"), name);
}
} // namespace

QString LockFileNameFor(const QString& documentFile)
{
    const QFileInfo fi(documentFile);
    if (documentFile.isEmpty() || fi.path().isEmpty())
        return {};
    QString pattern = nrv::settings().OKS(264);
    pattern.replace(QLatin1Char('|'), fi.fileName());
    const QString folder = fi.path().endsWith(QLatin1Char('/')) ? fi.path() : fi.path() + QLatin1Char('/');
    return folder + pattern;
}

QString LockFileWarning(const QString& lockFile, const QString& displayName, const QString& documentFile)
{
    QString lock = lockFile;
    if (!documentFile.isEmpty()) {
        lock = LockFileNameFor(documentFile);
        if (lock.isEmpty())
            return {};
    }
    if (lock.isEmpty() || !FileExistsCheck(lock, QString(), true))
        return {};
    const QString head = fillName(LangMes(140), displayName) + QStringLiteral("\n\n")
                         + fillName(LangEgy(234), displayName) + QLatin1Char('\n');
    QFile f(lock);
    if (!f.open(QIODevice::ReadOnly))
        return head + f.errorString();   // it exists but cannot be read: still a warning
    const QString text = decodeStored(f.readAll());

    const QString ownMark = GetComputerNameText() + QLatin1Char('/') + GetUserNameText();
    QString exe = QCoreApplication::applicationFilePath();
    QString exeBack = exe;
    exeBack.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (text.contains(ownMark) && (text.contains(exe) || text.contains(exeBack)))
        return {};
    return head + text;
}
