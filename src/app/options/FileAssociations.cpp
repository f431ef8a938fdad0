/*
 * Makes the program a handler of file types by editing two key files: its desktop entry, whose
 * MimeType list names the types it opens, and mimeapps.list, which names default and added
 * handlers. Extensions are first turned into MIME types, and both files are keyed by those.
 * Registering writes the entry before the defaults, because mimeapps.list refers to the entry by
 * its id; unregistering clears both places. Lookups run from the type to the handler's id and on
 * to the program in that handler's entry. File contents are not kept between calls, so changes
 * made by other programs are seen. The AssocList functions work on the setting's text alone.
 */
#include "app/options/FileAssociations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include "utils/AtomicFile.h"
#include "utils/CommandLine.h"

namespace {
const QString kAllFilesType = QStringLiteral("application/octet-stream");

// A relative path in the variable is ignored like a missing one. With XDG_CONFIG_HOME unset and
// the home folder /home/u, ".config" gives /home/u/.config.
QString envDir(const char* var, const QString& fallbackBelowHome)
{
    const QString v = qEnvironmentVariable(var);
    if (!v.isEmpty() && QDir::isAbsolutePath(v))
        return v;
    return QDir::homePath() + QLatin1Char('/') + fallbackBelowHome;
}

// Relative folders are dropped. The order is kept, because the callers take the first match.
QStringList envDirs(const char* var, const QString& fallback)
{
    QStringList out;
    for (const QString& d : qEnvironmentVariable(var, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d))
            out << d;
    return out;
}

// A UTF-8 key file (desktop entries, mimeapps.list) as lines; edits keep every other line.
class KeyFileLines
{
public:
    // A file that cannot be opened counts as empty, so set() and save() can build a new one from
    // nothing.
    explicit KeyFileLines(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // save() ends the text with one newline, which the split turns into an empty last line.
        // Without dropping it, the file would grow by a blank line at each save.
        while (!m_lines.isEmpty() && m_lines.last().trimmed().isEmpty())
            m_lines.removeLast();
    }
    // The first match in the group wins, and only the first "=" separates: "Exec=a --x=b" gives "a
    // --x=b". A missing key and an empty value both come back as an empty string.
    QString value(const QString& group, const QString& key) const
    {
        bool in = false;
        for (const QString& raw : m_lines) {
            const QString l = raw.trimmed();
            if (l.startsWith(QLatin1Char('['))) {
                in = l == QLatin1Char('[') + group + QLatin1Char(']');
                continue;
            }
            if (!in)
                continue;
            const int eq = l.indexOf(QLatin1Char('='));
            if (eq > 0 && l.left(eq).trimmed() == key)
                return l.mid(eq + 1).trimmed();
        }
        return QString();
    }
    bool hasValue(const QString& group, const QString& key) const { return findKey(group, key) >= 0; }
    // An empty value removes the key.
    void set(const QString& group, const QString& key, const QString& value)
    {
        // An existing key is changed on its own line, so the order of the file stays as it was.
        const int at = findKey(group, key);
        if (at >= 0) {
            if (value.isEmpty())
                m_lines.removeAt(at);
            else
                m_lines[at] = key + QLatin1Char('=') + value;
            return;
        }
        if (value.isEmpty())
            return;
        int header = -1;
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].trimmed() == QLatin1Char('[') + group + QLatin1Char(']'))
                header = i;
        if (header < 0) {
            // A blank line sets the new group off from the one before; a new file starts with the
            // header itself.
            if (!m_lines.isEmpty())
                m_lines << QString();
            m_lines << QLatin1Char('[') + group + QLatin1Char(']') << key + QLatin1Char('=') + value;
            return;
        }
        // Finds the end of the group, then steps back over its trailing blank lines. For the lines
        // "[A]", "a=1", "", "[B]" the end moves to 3 and back to 2, so a new key of A lands right
        // below "a=1".
        int end = header + 1;
        while (end < m_lines.size() && !m_lines[end].trimmed().startsWith(QLatin1Char('[')))
            ++end;
        while (end > header + 1 && m_lines[end - 1].trimmed().isEmpty())
            --end;
        m_lines.insert(end, key + QLatin1Char('=') + value);
    }
    bool save(const QString& path, QString* error) const
    {
        // The folder may not exist yet, as for a user without own desktop entries.
        QDir().mkpath(QFileInfo(path).absolutePath());
        return AtomicFile::write(path, (m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
    }

private:
    // Matches lines by the same rules as value(), so set() changes the very line value() reads.
    int findKey(const QString& group, const QString& key) const
    {
        bool in = false;
        for (int i = 0; i < m_lines.size(); ++i) {
            const QString l = m_lines[i].trimmed();
            if (l.startsWith(QLatin1Char('['))) {
                in = l == QLatin1Char('[') + group + QLatin1Char(']');
                continue;
            }
            const int eq = l.indexOf(QLatin1Char('='));
            if (in && eq > 0 && l.left(eq).trimmed() == key)
                return i;
        }
        return -1;
    }
    QStringList m_lines;
};

// Empty parts are skipped, so "a;b;" and "a;b" read the same, and the ";" that writeEntry() stores
// for no types reads as an empty list.
QStringList splitList(const QString& v)
{
    return v.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Escapes of a desktop-file string value: a backslash is written twice.
QString escapeStringValue(const QString& s)
{
    QString out = s;
    // Backslashes must be doubled before newlines are replaced; otherwise the backslash of the new
    // "\n" would be doubled too.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return out;
}
} // namespace

FileAssociations::FileAssociations(const QString& program)
    : m_program(program.isEmpty() ? QCoreApplication::applicationFilePath() : program)
{}

// A folder given by setDataHome() wins. Otherwise the environment is read at each call, not once
// at construction.
QString FileAssociations::dataHome() const
{
    return m_dataHome.isEmpty() ? envDir("XDG_DATA_HOME", QStringLiteral(".local/share")) : m_dataHome;
}

QString FileAssociations::configHome() const
{
    return m_configHome.isEmpty() ? envDir("XDG_CONFIG_HOME", QStringLiteral(".config")) : m_configHome;
}

QString FileAssociations::desktopFilePath() const
{
    return dataHome() + QStringLiteral("/applications/") + QLatin1String(kDesktopId);
}

QString FileAssociations::mimeAppsPath() const
{
    return configHome() + QStringLiteral("/mimeapps.list");
}

QString FileAssociations::mimeTypeOf(const QString& extension)
{
    const QString ext = extension.trimmed();
    if (ext == QLatin1String("*"))
        return kAllFilesType;
    if (ext.isEmpty())
        return QString();
    // The made-up name "x.htm" is matched by its extension alone, so no such file has to exist.
    const QMimeType t = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + ext, QMimeDatabase::MatchExtension);
    // Unknown extensions come back as the default type; that would associate every file.
    return t.isDefault() ? QString() : t.name();
}

QString FileAssociations::quoteExecArgument(const QString& arg)
{
    // Reserved characters of the Desktop Entry rules force double quotes; inside them ", `, $
    // and \ take a backslash. A literal % is written %% in every case.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString a = arg;
    // Doubling comes before the quoting test, and % is not among the reserved characters: "50%"
    // becomes "50%%" without quotes.
    a.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // An empty argument needs the quotes to remain an argument at all.
    bool quote = a.isEmpty();
    for (QChar c : a)
        if (reserved.contains(c))
            quote = true;
    if (!quote)
        return a;
    QString out = QStringLiteral("\"");
    for (QChar c : a) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// " %F" is added after quoting, since inside quoteExecArgument() its % would be doubled and it
// would no longer stand for the opened files.
QString FileAssociations::execLine(const QString& program)
{
    return quoteExecArgument(program) + QStringLiteral(" %F");
}

QStringList FileAssociations::registeredTypes() const
{
    return splitList(KeyFileLines(desktopFilePath()).value(QStringLiteral("Desktop Entry"), QStringLiteral("MimeType")));
}

// Answers from the MimeType list of the user's desktop entry. mimeapps.list is not consulted, so
// true does not mean that the program is the type's default.
bool FileAssociations::isRegistered(const QString& extension) const
{
    const QString mime = mimeTypeOf(extension);
    return !mime.isEmpty() && QFileInfo::exists(desktopFilePath()) && registeredTypes().contains(mime);
}

// `types` is the whole new list and replaces the stored one, so callers pass the old types along.
// Keys not set here keep their lines.
bool FileAssociations::writeEntry(const QStringList& types, QString* error) const
{
    KeyFileLines f(desktopFilePath());
    const QString g = QStringLiteral("Desktop Entry");
    f.set(g, QStringLiteral("Type"), QStringLiteral("Application"));
    f.set(g, QStringLiteral("Name"), QStringLiteral("Norvane"));
    f.set(g, QStringLiteral("Comment"), QStringLiteral("Szöveg- és HTML-szerkesztő"));
    // Two layers of escaping, in this order: /opt/a$b is first quoted to "/opt/a\$b", then the
    // string rule doubles the backslash to "/opt/a\\$b". openCommand() undoes the outer layer
    // first.
    f.set(g, QStringLiteral("Exec"), escapeStringValue(execLine(m_program)));
    f.set(g, QStringLiteral("Terminal"), QStringLiteral("false"));
    f.set(g, QStringLiteral("Categories"), QStringLiteral("Development;TextEditor;"));
    // The key stays present (empty list) so the entry keeps its place; set() drops empty values.
    f.set(g, QStringLiteral("MimeType"), types.isEmpty() ? QStringLiteral(";") : types.join(QLatin1Char(';')) + QLatin1Char(';'));
    if (!f.save(desktopFilePath(), error))
        return false;
    // The desktop's "open with" lists read a cache of the entries; refresh it when the tool is there.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // Started without waiting and without checking the outcome: the entry is already saved, and
    // that alone decides the result.
    if (!tool.isEmpty())
        QProcess::startDetached(tool, {QFileInfo(desktopFilePath()).absolutePath()});
    return true;
}

// The id is taken out of both lists before it is put in front, so registering twice leaves no
// duplicate and other handlers keep their order. "a.desktop;norvane.desktop" becomes
// "norvane.desktop;a.desktop" when switched on and "a.desktop" when switched off.
bool FileAssociations::setDefault(const QString& mimeType, bool on, QString* error) const
{
    KeyFileLines f(mimeAppsPath());
    const QString id = QLatin1String(kDesktopId);
    const QString defaults = QStringLiteral("Default Applications");
    const QString added = QStringLiteral("Added Associations");
    QStringList cur = splitList(f.value(defaults, mimeType));
    QStringList add = splitList(f.value(added, mimeType));
    cur.removeAll(id);
    add.removeAll(id);
    if (on) {
        cur.prepend(id);
        add.prepend(id);
    }
    // A list left empty makes set() remove the key, so defaultHandler() goes on to the next file
    // instead of stopping at an empty value.
    f.set(defaults, mimeType, cur.join(QLatin1Char(';')));
    f.set(added, mimeType, add.isEmpty() ? QString() : add.join(QLatin1Char(';')) + QLatin1Char(';'));
    return f.save(mimeAppsPath(), error);
}

// Extensions of one MIME type share the association: registering "htm" covers "html" too. `error`
// may be null.
bool FileAssociations::registerType(const QString& extension, QString* error)
{
    const QString mime = mimeTypeOf(extension);
    if (mime.isEmpty()) {
        if (error)
            *error = QStringLiteral("ismeretlen állománytípus: ") + extension;
        return false;
    }
    QStringList types = registeredTypes();
    if (!types.contains(mime))
        types << mime;
    // Written even when the type was already listed, which brings the Exec line up to the present
    // program path. It precedes setDefault() so that the default does not name an entry that is
    // not there yet.
    if (!writeEntry(types, error))
        return false;
    // The generic type only lists the program among the handlers of every file.
    return mime == kAllFilesType || setDefault(mime, true, error);
}

bool FileAssociations::unregisterType(const QString& extension, QString* error)
{
    const QString mime = mimeTypeOf(extension);
    // An unknown extension could not have been registered, so there is nothing to undo and the
    // call succeeds.
    if (mime.isEmpty())
        return true;
    QStringList types = registeredTypes();
    // The entry and mimeapps.list are checked separately, as a type may stand in only one of them.
    // An entry left without types is kept, with an empty list.
    if (types.contains(mime)) {
        types.removeAll(mime);
        if (!writeEntry(types, error))
            return false;
    }
    // Both checks avoid creating or rewriting the user's mimeapps.list when it does not mention
    // the program.
    if (QFileInfo::exists(mimeAppsPath())) {
        KeyFileLines f(mimeAppsPath());
        const QString id = QLatin1String(kDesktopId);
        if (splitList(f.value(QStringLiteral("Default Applications"), mime)).contains(id)
            || splitList(f.value(QStringLiteral("Added Associations"), mime)).contains(id))
            return setDefault(mime, false, error);
    }
    return true;
}

QString FileAssociations::defaultHandler(const QString& mimeType) const
{
    if (mimeType.isEmpty())
        return QString();
    QStringList lists;
    // The variable may name several desktops: "ubuntu:GNOME" puts ubuntu-mimeapps.list and
    // gnome-mimeapps.list, in this order, before the plain mimeapps.list of each configuration
    // folder.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower();
    QStringList configDirs{configHome()};
    configDirs += envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    for (const QString& d : configDirs) {
        for (const QString& de : desktop.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            lists << d + QLatin1Char('/') + de + QStringLiteral("-mimeapps.list");
        lists << d + QStringLiteral("/mimeapps.list");
    }
    QStringList dataDirs{dataHome()};
    dataDirs += envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& d : dataDirs)
        lists << d + QStringLiteral("/applications/mimeapps.list");
    // Files run from the user's configuration through the system's to the data folders. The first
    // one with a handler for the type decides, and its first id is returned without checking that
    // such an entry exists.
    for (const QString& path : lists) {
        if (!QFileInfo::exists(path))
            continue;
        const QStringList ids = splitList(KeyFileLines(path).value(QStringLiteral("Default Applications"), mimeType));
        if (!ids.isEmpty())
            return ids.first();
    }
    return QString();
}

QString FileAssociations::openCommand(const QString& extension) const
{
    const QString id = defaultHandler(mimeTypeOf(extension));
    if (id.isEmpty())
        return QString();
    QStringList dataDirs{dataHome()};
    dataDirs += envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    // The first folder holding the entry decides, so a user's copy hides the system's. An id
    // without an entry anywhere ends in an empty string.
    for (const QString& d : dataDirs) {
        const QString file = d + QStringLiteral("/applications/") + id;
        if (!QFileInfo::exists(file))
            continue;
        QString exec = KeyFileLines(file).value(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
        exec.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        const QStringList args = splitCommandLine(exec);
        // Only the program is wanted; its arguments and codes such as %F are dropped.
        return args.isEmpty() ? QString() : args.first();
    }
    return QString();
}

namespace AssocList {
// "|htm|txt|" gives "htm" and "txt"; the empty parts at both ends are skipped.
QStringList items(const QString& setting)
{
    return setting.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// The bars on both sides keep "htm" from being found inside "|html|".
bool contains(const QString& setting, const QString& ext)
{
    return setting.contains(QLatin1Char('|') + ext + QLatin1Char('|'));
}

// Expects a setting that is empty or ends with "|": "|htm|" and "txt" give "|htm|txt|".
QString appended(const QString& setting, const QString& ext)
{
    return setting + ext + QLatin1Char('|');
}

QString removed(const QString& setting, const QString& ext)
{
    // With the added bar the first extension is enclosed like the others. Removing "htm" from
    // "htm|txt|" makes it "|htm|txt|" and cuts four characters at 0, leaving "|txt|"; the closing
    // bar stays to open the next item. An extension that is not found changes nothing else.
    QString s = setting.startsWith(QLatin1Char('|')) ? setting : QLatin1Char('|') + setting;
    const QString needle = QLatin1Char('|') + ext + QLatin1Char('|');
    const int at = s.indexOf(needle);
    if (at >= 0)
        s.remove(at, ext.size() + 1);
    return s;
}
} // namespace AssocList
