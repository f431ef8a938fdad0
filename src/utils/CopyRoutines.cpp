#include "utils/CopyRoutines.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/RoutineContext.h"
#include "core/TextTables.h"

namespace {
// Copy through a temporary file beside the target, renamed over it.
bool copyReplacing(const QString& source, const QString& target, bool failIfExists, QString& error)
{
    if (!QFileInfo(source).isFile()) {
        error = QStringLiteral("no such file");
        return false;
    }
    if (failIfExists && QFileInfo::exists(target)) {
        error = QStringLiteral("file exists");
        return false;
    }
    const QString tmp = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName()
                        + QStringLiteral(".nrvcopy");
    QFile::remove(tmp);
    QFile src(source);
    if (!src.copy(tmp)) {
        error = src.errorString();
        QFile::remove(tmp);
        return false;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(tmp);
        return false;
    }
    return true;
}

bool moveFile(const QString& source, const QString& target, QString& error)
{
    if (!QFileInfo::exists(source)) {
        error = QStringLiteral("no such file");
        return false;
    }
    if (QFileInfo::exists(target)) {
        error = QStringLiteral("file exists");
        return false;
    }
    QFile f(source);
    if (f.rename(target))
        return true;
    error = f.errorString();
    return false;
}

QString reportLine(int wordOfOperation, bool ok, const QString& error, const QString& source, const QString& target)
{
    QString line = LangWords(wordOfOperation) + QStringLiteral(" [");
    line += ok ? LangWords(110) : LangWords(113) + QLatin1Char('!') + error;
    return line + QStringLiteral("] : ") + source + QStringLiteral(" > ") + target;
}

void copyFilesOf(const QString& from, const QString& to, QStringList& lines)
{
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& fi : files) {
        const QString target = to + fi.fileName();
        QString error;
        const bool ok = copyReplacing(fi.absoluteFilePath(), target, false, error);
        lines << reportLine(16, ok, ok ? QString() : QStringLiteral(" : ") + error, fi.absoluteFilePath(), target);
    }
}
} // namespace

int CopyOrMoveFile(const QString& operation, const QString& source, const QString& target, bool failIfExists)
{
    QString error;
    bool ok = false;
    int word = 16;
    if (operation == QLatin1String("copy")) {
        ok = copyReplacing(source, target, failIfExists, error);
    } else if (operation == QLatin1String("move")) {
        word = 17;
        ok = moveFile(source, target, error);
    } else {
        error = operation;
    }
    nrv::routineContext().reportLine(reportLine(word, ok, ok ? QString() : QStringLiteral(" : ") + error, source, target));
    return ok ? 1 : 0;
}

void CopyFolderFiles(const QString& sourceFolder, const QString&, const QString& targetFolder, QString& report,
                     bool withSubFolders)
{
    report.clear();
    const QString from = QDir(sourceFolder).absolutePath() + QLatin1Char('/');
    const QString to = QDir(targetFolder).absolutePath() + QLatin1Char('/');
    QDir().mkpath(to);
    QStringList lines;
    copyFilesOf(from, to, lines);
    if (withSubFolders) {
        const QFileInfoList subs = QDir(from).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QFileInfo& sub : subs) {
            if (nrv::routineContext().closing())
                break;
            copyFilesOf(sub.absoluteFilePath() + QLatin1Char('/'), to, lines);
        }
    }
    report = lines.join(QLatin1Char('\n'));
}

bool SaveClipboardImage(const QString& file)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return false;
    const QString ext = QFileInfo(file).suffix().toLower();
    const char* format = "BMP";
    if (ext == QLatin1String("png") || ext == QLatin1String("gif"))
        format = "PNG";
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "JPG";
    QSaveFile out(file);
    bool ok = out.open(QIODevice::WriteOnly) && image.save(&out, format) && out.commit();
    if (!ok)
        out.cancelWriting();
    nrv::routineContext().reportLine(LangWords(115) + QStringLiteral(" [") + (ok ? LangWords(110) : LangWords(113))
                                     + QStringLiteral("] : ") + file);
    return ok;
}
