/*
 * Turns application entry files into DesktopEntry values and picks among them. readAll walks the
 * folders in the given order and sends each new id through read to parse; isValid and the hidden
 * flag then decide what stays in the list. forTypes and forProgram search such a list, the latter
 * by way of program, which takes the first word splitExec finds. Escapes are undone in two stages:
 * unescapeValue when a value is stored, splitExec when the Exec line is cut into words.
 */
#include "platform/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace {
// The escapes of a value: \s \n \t \r \\.
QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // In an Exec value the text "\\$5" with two backslashes leaves here as "\$5", and
        // splitExec then makes $5 of it.
        switch (value[++i].unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            out += QLatin1Char('\\') + value[i]; // kept for the Exec quoting
        }
    }
    return out;
}

// The Exec line's words: blanks part them, double quotes hold blanks, and inside quotes a
// backslash escapes " ` $ and itself. False for an unclosed quote.
bool splitExec(const QString& line, QStringList& words)
{
    QString word;
    // Kept apart from the word's text so that an empty pair of quotes still counts: a "" b gives
    // three words, the middle one empty.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else if (c == QLatin1Char('\\') && i + 1 < line.size() && QStringLiteral("\"`$\\").contains(line[i + 1]))
                word += line[++i];
            else
                word += c;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        } else if (c == QLatin1Char('"')) {
            // A quote does not part words, so a"b c"d is the one word ab cd.
            quoted = true;
        } else {
            word += c;
        }
        inWord = true;
    }
    // The words finished before the unclosed quote are already in the list, so a caller must look
    // at the result before using them.
    if (quoted)
        return false;
    if (inWord)
        words << word;
    return true;
}

QString localized(const QHash<QString, QString>& keys, const QString& key)
{
    // The more exact locale goes first. An empty translation counts as missing and falls through
    // to the next one, in the end to the plain key.
    for (const QString& locale : {QStringLiteral("hu_HU"), QStringLiteral("hu")})
        if (const QString v = keys.value(key + QLatin1Char('[') + locale + QLatin1Char(']')); !v.isEmpty())
            return v;
    return keys.value(key);
}

bool isTrue(const QString& value)
{
    return value == QStringLiteral("true") || value == QStringLiteral("1");
}
} // namespace

namespace desktopentries {

DesktopEntry parse(const QString& text, const QString& id, const QString& path)
{
    QHash<QString, QString> keys;
    bool inEntry = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group switches reading off, so the Name and Exec of a group such as
            // [Desktop Action new] cannot pass for the entry's own.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        // Only the first "=" parts key from value: Exec=env A=1 app keeps "env A=1 app". A line
        // without one, or with nothing before it, is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inEntry || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The first of duplicate keys wins. Trimming comes before unescaping, so a blank written
        // as \s at either end of a value survives.
        if (!keys.contains(key))
            keys.insert(key, unescapeValue(line.mid(eq + 1).trimmed()));
    }
    DesktopEntry e;
    e.id = id;
    e.path = path;
    // Only id and path are set at this point; the empty name and exec make isValid() refuse the
    // entry.
    if (keys.value(QStringLiteral("Type")) != QStringLiteral("Application"))
        return e;
    e.name = localized(keys, QStringLiteral("Name"));
    e.exec = keys.value(QStringLiteral("Exec"));
    e.icon = keys.value(QStringLiteral("Icon"));
    e.tryExec = keys.value(QStringLiteral("TryExec"));
    e.version = keys.value(QStringLiteral("X-AppVersion"));
    for (const QString& type : keys.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        e.mimeTypes << type.trimmed();
    e.noDisplay = isTrue(keys.value(QStringLiteral("NoDisplay")));
    e.hidden = isTrue(keys.value(QStringLiteral("Hidden")));
    e.terminal = isTrue(keys.value(QStringLiteral("Terminal")));
    return e;
}

bool isValid(const DesktopEntry& entry)
{
    return !entry.name.isEmpty() && !entry.exec.isEmpty();
}

DesktopEntry read(const QString& path, const QString& id)
{
    QFile f(path);
    // The size is checked before anything is read into memory. The entry returned here lacks even
    // the id and path.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 1024 * 1024)
        return {};
    return parse(QString::fromUtf8(f.readAll()), id, path);
}

QString program(const DesktopEntry& entry)
{
    QStringList words;
    if (!splitExec(entry.exec, words) || words.isEmpty())
        return {};
    const QString first = words.first();
    // An absolute path need only be an existing file. Any other first word is looked up on the
    // search path; for "env A=1 app" that word is env.
    if (QFileInfo(first).isAbsolute())
        return QFileInfo(first).isFile() ? first : QString();
    return QStandardPaths::findExecutable(first);
}

QStringList applicationFolders()
{
    // A variable that is set but empty is treated like one that is not set.
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    QStringList folders{home + QStringLiteral("/applications")};
    for (const QString& d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << d + QStringLiteral("/applications");
    // The first of equal folders stays, which keeps the order of precedence that readAll relies
    // on.
    folders.removeDuplicates();
    return folders;
}

QList<DesktopEntry> readAll(const QStringList& folders)
{
    QSet<QString> seen;
    QList<DesktopEntry> out;
    for (const QString& folder : folders) {
        const QDir root(folder);
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A file in a subfolder has the folder names, joined by "-", in its id.
            const QString id = root.relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            // Noted before the entry is judged, so a hidden, invalid or unreadable file in the
            // user's folder still blocks the same id in a later folder. Moved below the check, it
            // would let the system's entry show up again.
            seen.insert(id);
            const DesktopEntry e = read(path, id);
            if (!e.hidden && isValid(e))
                out << e;
        }
    }
    std::sort(out.begin(), out.end(),
              [](const DesktopEntry& a, const DesktopEntry& b) { return QString::localeAwareCompare(a.name, b.name) < 0; });
    return out;
}

QList<DesktopEntry> forTypes(const QList<DesktopEntry>& entries, const QStringList& mimeTypes)
{
    QList<DesktopEntry> out;
    for (const DesktopEntry& e : entries) {
        // One shared type is enough. Names are compared exactly, so a parent type matches only if
        // the caller lists it.
        if (e.noDisplay || !std::any_of(mimeTypes.begin(), mimeTypes.end(), [&e](const QString& t) { return e.mimeTypes.contains(t); }))
            continue;
        // An absolute TryExec is tested where it stands, a bare name on the search path; an entry
        // without TryExec passes.
        if (!e.tryExec.isEmpty()
            && (QFileInfo(e.tryExec).isAbsolute() ? !QFileInfo(e.tryExec).isExecutable()
                                                  : QStandardPaths::findExecutable(e.tryExec).isEmpty()))
            continue;
        out << e;
    }
    return out;
}

DesktopEntry forProgram(const QList<DesktopEntry>& entries, const QString& program)
{
    // Both sides as the file they start in the end, so that a link or a bare name matches.
    const auto resolved = [](const QString& file) { return file.isEmpty() ? QString() : QFileInfo(file).canonicalFilePath(); };
    const QString wanted = resolved(QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program));
    // A missing file resolves to an empty path. Without this stop it would equal the empty path of
    // the first entry whose own program is missing.
    if (wanted.isEmpty())
        return {};
    for (const DesktopEntry& e : entries)
        if (resolved(desktopentries::program(e)) == wanted)
            return e;
    return {};
}

QString caption(const DesktopEntry& entry)
{
    return entry.version.isEmpty() ? entry.name : entry.name + QStringLiteral(" v") + entry.version;
}

bool execWords(const QString& exec, QStringList& words)
{
    // splitExec only appends, so words from an earlier call would otherwise stay in front.
    words.clear();
    return splitExec(exec, words);
}

} // namespace desktopentries
