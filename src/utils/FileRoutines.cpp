/*
 * Resolves shortcuts, builds and checks paths, finds free names, and answers questions about the
 * desktop and the user. The test for an existing file goes through the shortcut resolver, so a
 * link counts by what it points at, and the search for programs and free names starts from that
 * test. Path builders turn backslashes into slashes before they join anything. Failures come back
 * as empty texts, false or the unchanged input, with a reason where the caller passes a place for
 * it.
 */
#include "utils/FileRoutines.h"

#include "utils/AtomicFile.h"
#include "utils/FileAccess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QTextStream>
#include <QUrl>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>

#include "utils/TextPlaces.h"

namespace {
QString withTrailingSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}
} // namespace

QString shortcutTarget(const QString& path)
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
                // Keys count only inside this group; another group in the same file may have keys
                // of the same name.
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
        // A desktop file that is no link, such as a program launcher, stands for itself.
        if (!link)
            return path;
        const QUrl u(url);
        return u.isLocalFile() ? u.toLocalFile() : url;
    }
    return path;
}

QString resolveShortcut(const QString& path)
{
    const QString t = shortcutTarget(path);
    return t.isEmpty() ? path : t;
}

bool isExistingFile(const QString& path)
{
    QString p = path;
    p.remove(QLatin1Char('?'));
    bool exists = false;
    if (!p.isEmpty()) {
        const QString resolved = resolveShortcut(p);
        exists = QFileInfo(resolved).isFile(); // follows links; a dangling one is no file
    }
    return exists;
}

QString locateSystemProgram(const QString& name)
{
    if (isExistingFile(name))
        return name;
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? name : found;
}

QString absoluteFromProgramFolder(const QString& name, const QString& dataFolder, bool folder)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString result = n;
    // A colon marks a drive or an address, and such names are not joined. "img\a.png" with the
    // data folder "/d" becomes "/d/img/a.png".
    if (!n.contains(QLatin1Char(':')) && !n.startsWith(QLatin1String("//")) && QDir::isRelativePath(n))
        result = withTrailingSlash(dataFolder) + n;
    // Applies to names that were already absolute as well.
    if (folder)
        result = withTrailingSlash(result);
    return result;
}

QString absoluteFromBase(const QString& path, const QString& base)
{
    if (path.isEmpty() || path.contains(QLatin1Char(':')) || path.contains(QLatin1String("\\\\")) || path.contains(QLatin1String("//")))
        return path;
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A page's "/img/a.png" is relative to the site; a real absolute path whose folder exists stays.
    if (p.startsWith(QLatin1Char('/'))) {
        // Tests `path`, since `p` no longer shows whether the slash was a backslash; a leading
        // backslash is taken below `base`. The root is excluded because it is always a folder, and
        // otherwise "/a.png" could never mean a file of the site.
        if (!path.startsWith(QLatin1Char('\\')) && QFileInfo(QFileInfo(p).absolutePath()).isDir()
            && QFileInfo(p).absolutePath() != QLatin1String("/"))
            return QDir::cleanPath(p);
        // With its slash the path would be absolute, and absoluteFilePath would ignore `base`.
        // With base "/w", "/img/a.png" becomes "/w/img/a.png" when no folder "/img" exists.
        p.remove(0, 1);
    }
    return QDir::cleanPath(QDir(base).absoluteFilePath(p));
}

QString relativeInsertPath(const QString& file, const QString& base, const QString& mask, bool keep)
{
    QString f = file.trimmed();
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative name is taken as already relative to `base` and is not recalculated.
    QString rel = QDir::isRelativePath(f) ? f : QDir(base).relativeFilePath(f);
    // The relative path is cleaned, then put into the mask once.
    QString text = rel;
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (text.startsWith(QLatin1String("//")))
        text.remove(0, 2);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (text.startsWith(QLatin1Char('/')) || (colon >= 0 && text.indexOf(QLatin1Char('#'), colon) > colon)
        || text.contains(QLatin1String("//")))
        text.remove(0, 1);
    QString result = mask.isEmpty() ? text : fillPlaces(mask, text);
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // `keep` settles the leading slash of the finished text, after the mask is filled. With no
    // mask, "/w/img/a.png" against "/w" gives "img/a.png", or "/img/a.png" when `keep` is set.
    if (keep) {
        if (!result.startsWith(QLatin1Char('/')))
            result.prepend(QLatin1Char('/'));
    } else if (result.startsWith(QLatin1Char('/'))) {
        result.remove(0, 1);
    }
    return result;
}

bool isInProgramDataFolder(const QString& file, const QString& dataFolder)
{
    const QString folder = QFileInfo(file).absolutePath();
    const QString rel = QDir(dataFolder).relativeFilePath(folder).toLower();
    static const QStringList known = {QStringLiteral("modules/highlighters"), QStringLiteral("patterns"), QStringLiteral("spaces"),
                                      QStringLiteral("data"), QStringLiteral("skins")};
    // The whole relative folder must be equal, so a file in a deeper sub-folder does not count.
    // Both sides are lower case, which lets "Patterns" pass.
    return known.contains(rel);
}

bool writeLinesIfMissing(const QString& path, const QStringList& lines, QString* error)
{
    if (QFileInfo::exists(path))
        return true;
    // Returns without touching `error`, since no write was tried.
    if (lines.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // join puts CR LF between the lines only, and the added one ends the last: "a" and "b" become
    // "a\r\nb\r\n".
    return AtomicFile::write(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), error);
}

QString uniqueFileName(const QString& file)
{
    if (!isExistingFile(file))
        return file;
    const QFileInfo fi(file);
    // For a bare name path() is ".", so a taken "a.txt" leads to "./a_1.txt".
    const QString dir = withTrailingSlash(fi.path());
    const QString name = fi.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at the start begins no extension: ".profile" becomes ".profile_1". Only the last dot
    // counts, so "a.tar.gz" becomes "a.tar_1.gz".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = dir + stem + QLatin1Char('_') + QString::number(n) + ext;
        // Any existing entry blocks a candidate, a folder too.
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

namespace {
// True means the text is refused. Besides the given characters this covers an empty text, a
// leading space, line breaks, tabs and the backspace character (8).
bool hasForbidden(const QString& s, const QString& forbidden)
{
    if (s.isEmpty() || s.startsWith(QLatin1Char(' ')))
        return true;
    for (QChar c : s)
        if (forbidden.contains(c) || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar(8))
            return true;
    return false;
}
} // namespace

bool isValidFileName(const QString& name)
{
    return !hasForbidden(name, QStringLiteral("<>/\\:*?|\""));
}

bool isValidPathName(const QString& path)
{
    // Slashes, backslashes and colons are allowed here, as they belong to paths.
    return !hasForbidden(path, QStringLiteral("<>*?|\""));
}

// Replaces one for one, so the length stays: "a:b?" becomes "a_b_". An empty name or a leading
// space is left alone, so the result can still fail isValidFileName.
QString sanitizeFileName(const QString& name, bool slashesToo)
{
    QString s = name;
    const QString chars = slashesToo ? QStringLiteral("<>/\\:*?\"|") : QStringLiteral("<>:*?\"|");
    for (QChar& c : s)
        if (chars.contains(c))
            c = QLatin1Char('_');
    return s;
}

bool isFileWritable(const QString& file, QString* reasonOut)
{
    const QFileInfo fi(file);
    QString reason;
    const QString folder = fi.absolutePath();
    // Folders and special files such as devices or sockets are refused before anything is created.
    if (fi.exists() && !fi.isFile()) {
        reason = fi.isDir() ? FileAccess::systemErrorText(EISDIR) : QStringLiteral("nem közönséges állomány");
    } else if (fi.exists() && !fi.isWritable()) {
        reason = FileAccess::systemErrorText(EACCES);
    } else {
        // Saves write beside the file and rename, so the folder must take a new file.
        QTemporaryFile probe(withTrailingSlash(folder) + QStringLiteral(".nrvprobe_XXXXXX"));
        if (!probe.open()) {
            // Copied at once, because the folder checks below make system calls that can overwrite
            // errno.
            const int code = errno;
            // A missing or read-only folder is named first; other causes, such as a full disk,
            // come from the saved code.
            reason = !QFileInfo(folder).isDir()   ? FileAccess::systemErrorText(ENOENT)
                : !QFileInfo(folder).isWritable() ? FileAccess::systemErrorText(EACCES)
                                                  : FileAccess::systemErrorText(code);
        }
    }
    if (reasonOut)
        *reasonOut = reason;
    return reason.isEmpty();
}

QString fileMd5(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    // Reads the device piece by piece, so a large file need not fit in memory. A read error gives
    // an empty text instead of the digest of a part.
    if (!h.addData(&f))
        return {};
    return QString::fromLatin1(h.result().toHex().toUpper());
}

// Maps each number to the nearest folder here. Several numbers may share one, so the mapping
// cannot be turned back.
QString specialFolder(int csidl)
{
    using namespace ShellFolder;
    auto loc = [](QStandardPaths::StandardLocation l) { return QStandardPaths::writableLocation(l); };
    switch (csidl) {
    case Desktop:
    case DesktopDirectory:
        return loc(QStandardPaths::DesktopLocation);
    case Programs:
        return loc(QStandardPaths::ApplicationsLocation);
    case Documents:
        return loc(QStandardPaths::DocumentsLocation);
    case Startup:
        // The XDG autostart folder, whose entries the desktop starts at login.
        return loc(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
    case Music:
        return loc(QStandardPaths::MusicLocation);
    case Videos:
        return loc(QStandardPaths::MoviesLocation);
    case Fonts:
        return loc(QStandardPaths::FontsLocation);
    case AppData:
        return loc(QStandardPaths::GenericConfigLocation);
    case LocalAppData:
        return loc(QStandardPaths::GenericDataLocation);
    case InternetCache:
        return loc(QStandardPaths::GenericCacheLocation);
    case Windows:
        // A fixed path, since a Linux desktop has no per-user setting for it; the program folders
        // below are fixed for the same reason.
        return QStringLiteral("/usr");
    case System:
    case ProgramFiles:
    case ProgramFilesX86:
        return QStringLiteral("/usr/bin");
    case Pictures:
        return loc(QStandardPaths::PicturesLocation);
    case Profile:
        return loc(QStandardPaths::HomeLocation);
    default:
        return {};
    }
}

QString computerNameText()
{
    return QSysInfo::machineHostName();
}

QString userNameText()
{
    // The account database is asked before the environment, so a changed USER does not matter
    // while the entry has a name. The entry lies in static storage that a later call may
    // overwrite, hence the immediate copy.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    const QString env = qEnvironmentVariable("USER");
    return env.isEmpty() ? QStringLiteral("Unknown") : env;
}

QStringList fileNamesWithExtension(const QString& folder, QLatin1StringView extension)
{
    // Without QDir::Hidden, names that start with a dot are left out. A missing folder gives an
    // empty list.
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.removeIf([extension](const QString& name) { return !name.endsWith(extension, Qt::CaseInsensitive); });
    return names;
}
