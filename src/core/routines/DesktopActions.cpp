/*
 * Sorts a target into address, path or bare name and hands it to the desktop launcher. openOrRun
 * classifies the text, decideLaunch settles on a Launch by asking the file system, and launch
 * carries it out on the main thread. A queued request does the middle step on a pool thread and
 * comes back through runLater. Revealing a file also goes through runLater, while opening in the
 * browser calls the launcher directly, using the program path cached in g_browserExe.
 */
#include "core/routines/DesktopActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <functional>

#include "core/ProcessFlags.h"
#include "core/Services.h"
#include "core/TextTables.h"
#include "platform/DesktopEntries.h"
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

// A blank setting falls back to the defaults, so clearing it does not switch the prefixes off.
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
    // A scheme needs at least two characters before the colon, so the drive letter in "C:\docs"
    // (colon at 1) is no scheme; -1 for no colon fails here too.
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = t.at(i);
        // A slash or blank before the colon rules a scheme out: "mailto:x" passes, "dir/a:b" does
        // not.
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
    // A file name with blanks such as my file.txt therefore stays one argument; quoting any part
    // makes the whole text split like a command line.
    if (!parameters.contains(QLatin1Char('"')))
        return {parameters};
    return splitCommandLine(parameters);
}

// The call is queued even from the main thread, so the caller returns before f runs. Without an
// application object there is no event loop, and f runs at once.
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

namespace {
// What a request comes to once the file system was asked: an address or document for the
// desktop, or a program to start.
struct Launch
{
    enum Kind { Nothing, Open, Start } kind = Nothing;
    QUrl url;
    QString program;
    QStringList arguments;
    QString folder;
};

// Looks at the file system only (a slow network folder may keep it waiting), so it may run on
// any thread.
Launch decideLaunch(const QString& t, bool prefixedOrScheme, bool pathLike, const QStringList& args, const QString& folder, bool allowRun)
{
    Launch l;
    l.arguments = args;
    l.folder = folder;
    // The order of the tests matters: an address usually contains slashes too, so it has to be
    // taken before the path test.
    if (prefixedOrScheme) {
        l.kind = Launch::Open;
        l.url = addressToUrl(t);
    } else if (pathLike) {
        const QFileInfo fi(resolveShortcut(t));
        // Without `allowRun` an executable file takes the other branch and is handed over as a
        // document, not started.
        if (allowRun && fi.isExecutable()) {
            l.kind = Launch::Start;
            l.program = fi.absoluteFilePath();
        } else {
            l.kind = Launch::Open;
            l.url = QUrl::fromLocalFile(fi.absoluteFilePath());
        }
    } else if (const QString exe = allowRun ? QStandardPaths::findExecutable(t) : QString(); !exe.isEmpty()) {
        // A bare name found on the search path wins over a document of that name in the folder;
        // without `allowRun` the search is skipped.
        l.kind = Launch::Start;
        l.program = exe;
    } else if (!folder.isEmpty() && QFileInfo(QDir(folder).filePath(t)).isFile()) {
        // A bare document name in the given folder.
        l.kind = Launch::Open;
        l.url = QUrl::fromLocalFile(QDir(folder).absoluteFilePath(t));
    }
    // When nothing matched, the kind is still Nothing, which launch answers with false, so the
    // caller reports the target as not opened.
    return l;
}

// The desktop is reached from the main thread.
bool launch(const Launch& l)
{
    IDesktopLauncher& launcher = nrv::launcher();
    switch (l.kind) {
    case Launch::Open:
        return launcher.openUrl(l.url);
    case Launch::Start:
        return launcher.startDetached(l.program, l.arguments, l.folder);
    case Launch::Nothing:
        break;
    }
    return false;
}
} // namespace

int openOrRun(const QString& target, const QString& parameters, const QString& folder, int /*showCommand*/, bool queued, bool allowRun)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return 0;
    // The prefixes are read here on the calling thread, and the worker below gets just the
    // results.
    const bool prefixed = beginsWithPrefix(t, browserPrefixes()) || beginsWithPrefix(t, execPrefixes());
    const bool pathLike = t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\'));
    const bool address = prefixed || hasScheme(t);
    const QStringList args = parameterList(parameters);
    if (queued) {
        // A queued request asks the file system on a worker and reaches the desktop on the main
        // thread afterwards; one that fails is reported then, as a direct one is. Nothing starts
        // once the program is closing.
        QThreadPool::globalInstance()->start([=] {
            // A path that does not exist ends quietly without a message, as in the direct case
            // below.
            if (!address && pathLike && !isExistingFile(t))
                return;
            // The lambdas capture by value because openOrRun has returned by the time they run.
            const Launch l = decideLaunch(t, address, pathLike, args, folder, allowRun);
            runLater([l, t] {
                // The flag is read when the queued call runs, not when it was posted, so closing
                // in between still stops the launch.
                if (!nrv::closingFlag && !launch(l))
                    reportNotOpened(t);
            });
        });
        return 0;
    }
    if (!prefixed && pathLike && !hasScheme(t) && !isExistingFile(t))
        return 0;
    const Launch l = decideLaunch(t, address, pathLike, args, folder, allowRun);
    bool ok = false;
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to one's own thread would deadlock, so the main thread calls launch
    // directly. Capturing ok and l by reference works because the worker waits until the lambda is
    // done.
    if (app && QThread::currentThread() != app->thread())
        // The desktop is reached from the main thread only; a worker waits for the answer.
        QMetaObject::invokeMethod(
            app, [&ok, &l] { ok = launch(l); }, Qt::BlockingQueuedConnection);
    else
        ok = launch(l);
    if (!ok) {
        reportNotOpened(t);
        return 0;
    }
    // Any value above 32 means success to callers, so 33 is enough.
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
        // A set folder marks a file that is gone while its parent still exists; for an existing
        // path it stays empty.
        folder = fi.absolutePath();
    }
    const QString abs = fi.absoluteFilePath();
    runLater([abs, isFolder, folder] {
        IDesktopLauncher& l = nrv::launcher();
        // A missing file cannot be selected, so that case skips the reveal and opens the parent
        // folder.
        if (folder.isEmpty() && l.showInFileManager(abs, isFolder))
            return;
        const QString dir = !folder.isEmpty() ? folder : (isFolder ? abs : QFileInfo(abs).absolutePath());
        if (!l.openUrl(QUrl::fromLocalFile(dir)))
            reportNotOpened(dir);
    });
}

QString defaultBrowserProgram()
{
    // The file is checked on each call, so a browser removed meanwhile leads to a new lookup. An
    // unknown browser leaves the cache empty and is looked up again next time.
    if (!g_browserExe.isEmpty() && QFileInfo(g_browserExe).isFile())
        return g_browserExe;
    const QString desktop = defaultBrowserDesktopFile();
    g_browserExe = desktop.isEmpty() ? QString() : desktopentries::program(desktopentries::read(desktop));
    return g_browserExe;
}

void openAddressInBrowser(const QString& address)
{
    const QString browser = defaultBrowserProgram();
    if (!browser.isEmpty()) {
        nrv::launcher().startDetached(browser, {address}, QString());
        return;
    }
    // An existing file needs its absolute path made into a file URL, since a plain path parsed as
    // an address would have no scheme.
    const bool local = QFileInfo::exists(address);
    nrv::launcher().openUrl(local ? QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath()) : QUrl(address, QUrl::TolerantMode));
}
