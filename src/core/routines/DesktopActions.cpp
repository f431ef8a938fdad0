#include "core/routines/DesktopActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <functional>

#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/DesktopLauncher.h"
#include "platform/ProcessRoutines.h"
#include "utils/CommandLine.h"
#include "utils/FileRoutines.h"

namespace {
const QString kDefaultBrowserPrefixes =
    QStringLiteral("http:// https:// news: news:// gopher:// prospero:// nntp:// ftp:// wais:// telnet:// www.");

QString g_browserExe;

bool beginsWithPrefix(const QString& text, const QString& prefixes)
{
    const QStringList list = prefixes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& p : list)
        if (text.startsWith(p, Qt::CaseInsensitive))
            return true;
    return false;
}

QString browserPrefixes()
{
    const QString s = nrv::settings().text(Setting::EditorHyperLinkBrowserPrefixes).trimmed();
    return s.isEmpty() ? kDefaultBrowserPrefixes : s;
}

QString execPrefixes()
{
    const QString s = nrv::settings().text(Setting::EditorHyperLinkExecPrefixes).trimmed();
    return s.isEmpty() ? QStringLiteral("thunderlink://") : s;
}

bool hasScheme(const QString& t)
{
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = t.at(i);
        if (!(c.isLetterOrNumber() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return true;
}

QUrl addressToUrl(const QString& t)
{
    if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + t, QUrl::TolerantMode);
    return QUrl(t, QUrl::TolerantMode);
}

// Parameters become the argument list: without a double quote the whole text is one argument.
QStringList parameterList(const QString& parameters)
{
    if (parameters.trimmed().isEmpty())
        return {};
    if (!parameters.contains(QLatin1Char('"')))
        return {parameters};
    return splitCommandLine(parameters);
}

void runLater(std::function<void()> f)
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
    else
        f();
}

void reportNotOpened(const QString& what)
{
    nrv::messages().showInfo(nrv::texts().message(2) + QStringLiteral(" (") + what + QLatin1Char(')'), MessageLevel::Error);
}
} // namespace

int openOrRun(const QString& target, const QString& parameters, const QString& folder, int /*showCommand*/, bool queued, bool allowRun)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return 0;
    const bool prefixed = beginsWithPrefix(t, browserPrefixes()) || beginsWithPrefix(t, execPrefixes());
    const bool pathLike = t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\'));
    if (!prefixed && pathLike && !hasScheme(t) && !isExistingFile(t))
        return 0;
    const QStringList args = parameterList(parameters);

    auto act = [=]() -> bool {
        IDesktopLauncher& l = nrv::launcher();
        if (prefixed || hasScheme(t))
            return l.openUrl(addressToUrl(t));
        if (pathLike) {
            const QFileInfo fi(resolveShortcut(t));
            if (allowRun && fi.isExecutable())
                return l.startDetached(fi.absoluteFilePath(), args, folder);
            return l.openUrl(QUrl::fromLocalFile(fi.absoluteFilePath()));
        }
        if (allowRun) {
            const QString exe = QStandardPaths::findExecutable(t);
            if (!exe.isEmpty())
                return l.startDetached(exe, args, folder);
        }
        // A bare document name in the given folder.
        if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(t)).isFile())
            return l.openUrl(QUrl::fromLocalFile(QDir(folder).absoluteFilePath(t)));
        return false;
    };
    if (queued) {
        // A queued request that fails is reported when it runs, as a direct one is.
        runLater([act, t] {
            if (!act())
                reportNotOpened(t);
        });
        return 0;
    }
    bool ok = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        // The desktop is reached from the main thread only; a worker waits for the answer.
        QMetaObject::invokeMethod(
            app, [&ok, act] { ok = act(); }, Qt::BlockingQueuedConnection);
    else
        ok = act();
    if (!ok) {
        reportNotOpened(t);
        return 0;
    }
    return 33;
}

void revealInFileManager(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    QString folder;
    bool isFolder = false;
    if (fi.isDir()) {
        isFolder = true;
    } else if (!fi.exists()) {
        if (!fi.absoluteDir().exists())
            return;
        folder = fi.absolutePath();
    }
    const QString abs = fi.absoluteFilePath();
    runLater([abs, isFolder, folder] {
        IDesktopLauncher& l = nrv::launcher();
        if (folder.isEmpty() && l.showInFileManager(abs, isFolder))
            return;
        const QString dir = !folder.isEmpty() ? folder : (isFolder ? abs : QFileInfo(abs).absolutePath());
        if (!l.openUrl(QUrl::fromLocalFile(dir)))
            reportNotOpened(dir);
    });
}

QString defaultBrowserProgram()
{
    if (!g_browserExe.isEmpty() && QFileInfo(g_browserExe).isFile())
        return g_browserExe;
    const QString desktop = defaultBrowserDesktopFile();
    g_browserExe = desktop.isEmpty() ? QString() : desktopFileProgram(desktop);
    return g_browserExe;
}

void openAddressInBrowser(const QString& address)
{
    const QString browser = defaultBrowserProgram();
    if (!browser.isEmpty()) {
        nrv::launcher().startDetached(browser, {address}, QString());
        return;
    }
    const bool local = QFileInfo::exists(address);
    nrv::launcher().openUrl(local ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath()) : QUrl(address, QUrl::TolerantMode));
}
