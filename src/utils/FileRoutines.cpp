#include "utils/FileRoutines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>
#include <pwd.h>
#include <unistd.h>

#include "platform/DesktopLauncher.h"
#include "platform/ProcessRoutines.h"
#include "utils/ProgramFolders.h"
#include "core/RoutineContext.h"
#include "core/Services.h"
#include "core/TextTables.h"

namespace {
const QString kDefaultBrowserPrefixes = QStringLiteral(
    "http:// https:// news: news:// gopher:// prospero:// nntp:// ftp:// wais:// telnet:// www.");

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
    const QString s = nrv::settings().OKS(354).trimmed();
    return s.isEmpty() ? kDefaultBrowserPrefixes : s;
}

QString execPrefixes()
{
    const QString s = nrv::settings().OKS(355).trimmed();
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
    return SplitCommandLine(parameters);
}

QString withTrailingSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString withoutTrailingSlash(QString dir)
{
    while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    return dir;
}

void runLater(std::function<void()> f)
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
    else
        f();
}
} // namespace

QString ShortcutTarget(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.isSymLink())
        return fi.symLinkTarget();
    if (fi.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0 && fi.isFile()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QTextStream in(&f);
        bool entry = false, link = false;
        QString url;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                entry = line == QLatin1String("[Desktop Entry]");
                continue;
            }
            if (!entry)
                continue;
            if (line == QLatin1String("Type=Link"))
                link = true;
            else if (line.startsWith(QLatin1String("URL=")))
                url = line.mid(4).trimmed();
        }
        if (!link)
            return path;
        const QUrl u(url);
        return u.isLocalFile() ? u.toLocalFile() : url;
    }
    return path;
}

QString ResolveShortcut(const QString& path)
{
    const QString t = ShortcutTarget(path);
    return t.isEmpty() ? path : t;
}

bool FileExistsCheck(const QString& path, const QString& message, bool offerReconnect)
{
    QString p = path;
    p.remove(QLatin1Char('?'));
    bool exists = false;
    if (!p.isEmpty()) {
        const QString resolved = ResolveShortcut(p);
        exists = QFileInfo(resolved).isFile();   // follows links; a dangling one is no file
    }
    if (!exists && !message.isEmpty())
        nrv::messages().ShowInfo(message, 0, true);
    return exists;
}

int OpenOrRun(const QString& target, const QString& parameters, const QString& folder, int showCommand, bool queued,
              bool allowRun)
{
    const QString t = target.trimmed();
    if (t.isEmpty())
        return 0;
    const bool prefixed = beginsWithPrefix(t, browserPrefixes()) || beginsWithPrefix(t, execPrefixes());
    const bool pathLike = t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('\\'));
    if (!prefixed && pathLike && !hasScheme(t) && !FileExistsCheck(t))
        return 0;
    const QStringList args = parameterList(parameters);

    auto act = [=]() -> bool {
        IDesktopLauncher& l = nrv::launcher();
        if (prefixed || hasScheme(t))
            return l.openUrl(addressToUrl(t));
        if (pathLike) {
            const QFileInfo fi(ResolveShortcut(t));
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
        runLater([act] { act(); });
        return 0;
    }
    bool ok = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        // The desktop is reached from the main thread only; a worker waits for the answer.
        QMetaObject::invokeMethod(app, [&ok, act] { ok = act(); }, Qt::BlockingQueuedConnection);
    else
        ok = act();
    if (!ok) {
        nrv::messages().ShowInfo(LangMes(2) + QStringLiteral(" (") + t + QLatin1Char(')'), 3, true);
        return 0;
    }
    return 33;
}

void ShowInExplorer(const QString& path)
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
            nrv::messages().ShowInfo(LangMes(2) + QStringLiteral(" (") + dir + QLatin1Char(')'), 3, true);
    });
}

QString DocumentBaseDir(bool, bool keep)
{
    QString dir = ProgramFolders::dataDir();
    const IRoutineContext& c = nrv::routineContext();
    if (c.hasActiveDocument() && c.activeDocumentSaved()) {
        const QString file = c.activeFileName();
        if (!file.isEmpty()) {
            const QString folder = QFileInfo(file).absolutePath();
            if (QFileInfo(folder).isDir())
                dir = folder;
            else
                nrv::messages().ShowInfo(LangMes(71), 0, true);
        }
    }
    dir = withoutTrailingSlash(dir);
    return keep ? withTrailingSlash(dir) : dir;
}

QString DocumentFolderOrRemote(bool slashes, bool keep, bool localOnly)
{
    const IRoutineContext& c = nrv::routineContext();
    if (!localOnly && c.hasActiveDocument() && c.activeDocumentSaved() && c.activeIsRemoteCopy()) {
        const QString addr = c.activeRemoteAddress();
        const qsizetype slash = addr.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0)
            return addr.left(slash + 1);
    }
    return DocumentBaseDir(slashes, keep);
}

QString AbsoluteFromProgramDir(const QString& name, bool folder)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString result = n;
    if (!n.contains(QLatin1Char(':')) && !n.startsWith(QLatin1String("//")) && QDir::isRelativePath(n))
        result = withTrailingSlash(ProgramFolders::dataDir()) + n;
    if (folder)
        result = withTrailingSlash(result);
    return result;
}

QString AbsoluteFromBase(const QString& path, const QString& base)
{
    if (path.isEmpty() || path.contains(QLatin1Char(':')) || path.contains(QLatin1String("\\\\"))
        || path.contains(QLatin1String("//")))
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A page's "/img/a.png" is relative to the site; a real absolute path whose folder exists stays.
    if (p.startsWith(QLatin1Char('/'))) {
        if (!path.startsWith(QLatin1Char('\\')) && QFileInfo(QFileInfo(p).absolutePath()).isDir()
            && QFileInfo(p).absolutePath() != QLatin1String("/"))
            return QDir::cleanPath(p);
        p.remove(0, 1);
    }
    const QString b = base.isEmpty() ? DocumentBaseDir(false, true) : base;
    return QDir::cleanPath(QDir(b).absoluteFilePath(p));
}

QString RelativeInsertPath(const QString& file, const QString& base, bool keep)
{
    QString f = file.trimmed();
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString b = base.isEmpty() ? DocumentBaseDir(false, true) : base;
    QString rel = QDir::isRelativePath(f) ? f : QDir(b).relativeFilePath(f);
    const QString mask = nrv::settings().OKS(321);
    // The relative path is cleaned, then put into the mask once.
    QString text = rel;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.startsWith(QLatin1String("//")))
        text.remove(0, 2);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (text.startsWith(QLatin1Char('/')) || (colon >= 0 && text.indexOf(QLatin1Char('#'), colon) > colon)
        || text.contains(QLatin1String("//")))
        text.remove(0, 1);
    QString result = mask.isEmpty() ? text : QString(mask).replace(QLatin1String("%s"), text);
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (keep) {
        if (!result.startsWith(QLatin1Char('/')))
            result.prepend(QLatin1Char('/'));
    } else if (result.startsWith(QLatin1Char('/'))) {
        result.remove(0, 1);
    }
    return result;
}

bool InProgramDataFolder(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString rel = QDir(ProgramFolders::dataDir()).relativeFilePath(folder).toLower();
    static const QStringList known = {QStringLiteral("modules/highlighters"), QStringLiteral("patterns"),
                                      QStringLiteral("spaces"), QStringLiteral("data"), QStringLiteral("skins")};
    return known.contains(rel);
}

QString UniqueFileName(const QString& file)
{
    if (!FileExistsCheck(file))
        return file;
    const QFileInfo fi(file);
    const QString dir = withTrailingSlash(fi.path());
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = dir + stem + QLatin1Char('_') + QString::number(n) + ext;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

namespace {
bool hasForbidden(const QString& s, const QString& forbidden)
{
    if (s.isEmpty() || s.startsWith(QLatin1Char(' ')))
        return true;
    for (QChar c : s)
        if (forbidden.contains(c) || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
            || c == QChar(8))
            return true;
    return false;
}
} // namespace

bool IsValidFileName(const QString& name)
{
    return !hasForbidden(name, QStringLiteral("<>/\\:*?|\""));
}

bool IsValidPathName(const QString& path)
{
    return !hasForbidden(path, QStringLiteral("<>*?|\""));
}

QString SanitizeFileName(const QString& name, bool slashesToo)
{
    QString s = name;
    const QString chars = slashesToo ? QStringLiteral("<>/\\:*?\"|") : QStringLiteral("<>:*?\"|");
    for (QChar& c : s)
        if (chars.contains(c))
            c = QLatin1Char('_');
    return s;
}

bool TestFileWritable(const QString& file, const QString& message)
{
    const QFileInfo fi(file);
    QString reason;
    const QString folder = fi.absolutePath();
    if (fi.exists() && !fi.isFile()) {
        reason = QStringLiteral("not a file");
    } else if (fi.exists() && !fi.isWritable()) {
        reason = QStringLiteral("permission denied");
    } else {
        // Saves write beside the file and rename, so the folder must take a new file.
        QTemporaryFile probe(withTrailingSlash(folder) + QStringLiteral(".nrvprobe_XXXXXX"));
        if (!probe.open())
            reason = probe.errorString();
    }
    if (reason.isEmpty())
        return true;
    if (!message.isEmpty())
        nrv::messages().ShowInfo(message + QStringLiteral("\n\n\"") + reason + QLatin1Char('"'), 1, true);
    return false;
}

QString FileMD5(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex().toUpper());
}

QString GetSpecialFolder(int csidl)
{
    auto loc = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l); };
    switch (csidl) {
    case 0x00: case 0x10: return loc(QStandardPaths::DesktopLocation);
    case 0x05: return loc(QStandardPaths::DocumentsLocation);
    case 0x0D: return loc(QStandardPaths::MusicLocation);
    case 0x0E: return loc(QStandardPaths::MoviesLocation);
    case 0x27: return loc(QStandardPaths::PicturesLocation);
    case 0x1A: return loc(QStandardPaths::GenericConfigLocation);
    case 0x1C: return loc(QStandardPaths::GenericDataLocation);
    case 0x20: return loc(QStandardPaths::CacheLocation);
    case 0x28: return loc(QStandardPaths::HomeLocation);
    case 0x14: return loc(QStandardPaths::FontsLocation);
    case 0x07: return loc(QStandardPaths::ApplicationsLocation);
    case 0x24: return QStringLiteral("/usr");
    case 0x25: case 0x26: return QStringLiteral("/usr/bin");
    default: return {};
    }
}

QString GetComputerNameText()
{
    return QSysInfo::machineHostName();
}

QString GetUserNameText()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QStringLiteral("Unknown") : env;
}
