/*
 * Stores scripts as INI-style ".cde" files in one folder per type, and prepares their code for use
 * in a document. read() and write() share one set of sections and keys, so a change in one needs
 * the same change in the other. list() sorts a folder into scripts and other files by trying
 * read() on each candidate, and categories() works on its result. compacted() and place() deal
 * only with text and touch no files.
 */
#include "html/scripts/ScriptLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "core/ProgramFolders.h"
#include "utils/FileRoutines.h"
#include "utils/IniFile.h"

namespace {
QString joined(const QStringList& lines)
{
    return lines.join(u'\n');
}
// Splits text at any kind of line end. The pair is replaced first, or "\r\n" would turn into two
// breaks. Empty text gives no lines at all, where a plain split would give one empty line.
QStringList linesOf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

// The text between a part's tags, less the character after the opening tag and the one before
// the closing tag (the line breaks around the part); nullopt when the script has no such part.
std::optional<QString> partOf(const QString& code, const QString& open, const QString& close)
{
    // The search runs on a lower-cased copy, so `open` and `close` must be passed in lower case
    // while the script may write its tags in any case.
    const QString lower = code.toLower();
    const qsizetype start = lower.indexOf(open);
    const qsizetype end = lower.indexOf(close);
    if (start < 0 || end < 0 || start > end)
        return std::nullopt;
    // In "<head>\nX\n</head>" the tag starts at 0 and is 6 long, so the part begins at 7; the
    // closing tag is at 9, so it ends before 8, leaving "X". For "<head></head>" the bounds cross
    // (7 and 5), and the part is present but empty.
    const qsizetype from = start + open.size() + 1;
    const qsizetype to = end - 1;
    return from <= to ? code.mid(from, to - from) : QString();
}
} // namespace

namespace scriptLibrary {

QString scriptsFolder()
{
    return ProgramFolders::dataPath(QStringLiteral("Scripts"));
}

QString typeFolder(const QString& type)
{
    return scriptsFolder() + u'/' + type;
}

QStringList types()
{
    QStringList found = QDir(scriptsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    found.removeAll(QStringLiteral("Menus")); // the menu maker's engines, not a script type
    return found;
}

// Serves script names and type names alike: both become one step of a path, so separators and the
// two dot names are refused, as they would lead to another folder.
bool nameAccepted(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && isValidFileName(name) && !name.contains(u'/')
        && !name.contains(u'\\');
}

// Cuts at the first dot, not the last: "menu.min.js" gives "menu".
QString scriptName(const QString& fileName)
{
    return fileName.section(u'.', 0, 0);
}

std::optional<ScriptRecord> read(const QString& path)
{
    IniFile ini;
    if (!ini.load(path))
        return std::nullopt;
    ScriptRecord s;
    s.titleEn = ini.readString(QStringLiteral("en"), QStringLiteral("a"));
    // The English title is what marks a file as a script; without it list() counts the file as
    // foreign. The converter's check() demands that title, so its files can be read back.
    if (s.titleEn.isEmpty())
        return std::nullopt;
    // The name is not stored inside the file: renaming the file renames the script.
    s.name = scriptName(QFileInfo(path).fileName());
    const QString info = QStringLiteral("info");
    s.source = ini.readString(info, QStringLiteral("a"));
    s.version = ini.readString(info, QStringLiteral("v"));
    s.browsers = ini.readString(info, QStringLiteral("t"));
    s.category = ini.readString(info, QStringLiteral("c"));
    s.date = ini.readString(info, QStringLiteral("m"));
    s.type = ini.readString(info, QStringLiteral("p"));
    s.descriptionEn = joined(ini.readNumberedLines(QStringLiteral("en"), QStringLiteral("d")));
    s.titleHu = ini.readString(QStringLiteral("hu"), QStringLiteral("a"));
    s.descriptionHu = joined(ini.readNumberedLines(QStringLiteral("hu"), QStringLiteral("d")));
    s.code = joined(ini.readNumberedLines(QStringLiteral("code"), QStringLiteral("l")));
    return s;
}

// Returns an empty text on success, otherwise the path or message that tells what went wrong. In
// Converter mode an existing file is refused before anything is created or changed.
QString write(const QString& path, const ScriptRecord& s, WriteMode mode)
{
    if (mode == WriteMode::Converter && QFileInfo::exists(path))
        return path;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QFileInfo(path).absolutePath();
    IniFile ini;
    ini.setPath(path);
    const QString info = QStringLiteral("info");
    ini.writeString(info, QStringLiteral("a"), s.source);
    ini.writeString(info, QStringLiteral("v"), s.version);
    ini.writeString(info, QStringLiteral("t"), s.browsers);
    ini.writeString(info, QStringLiteral("c"), s.category);
    ini.writeString(info, QStringLiteral("m"), s.date);
    ini.writeString(info, QStringLiteral("p"), s.type);
    ini.writeString(QStringLiteral("en"), QStringLiteral("a"), s.titleEn);
    ini.writeNumberedLines(QStringLiteral("en"), QStringLiteral("d"), linesOf(s.descriptionEn));
    ini.writeString(QStringLiteral("hu"), QStringLiteral("a"), s.titleHu);
    ini.writeNumberedLines(QStringLiteral("hu"), QStringLiteral("d"), linesOf(s.descriptionHu));
    ini.writeNumberedLines(QStringLiteral("code"), QStringLiteral("l"), linesOf(s.code));
    QString error;
    // A failure without a message still returns the path, because an empty answer would mean
    // success.
    if (!ini.save(&error))
        return error.isEmpty() ? path : error;
    return QString();
}

Listing list(const QString& folder)
{
    Listing out;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        std::optional<ScriptRecord> s;
        if (f.fileName().endsWith(QLatin1String(".cde"), Qt::CaseInsensitive))
            s = read(f.absoluteFilePath());
        // A ".cde" file that read() refuses ends up among the foreign files too, so no file of the
        // folder goes unlisted.
        if (s)
            out.scripts.append(*s);
        else
            out.foreign.append(f.absoluteFilePath());
    }
    return out;
}

QStringList categories(const Listing& listing)
{
    QStringList out;
    for (const ScriptRecord& s : listing.scripts)
        if (!s.category.isEmpty() && !out.contains(s.category))
            out.append(s.category);
    return out;
}

// Joins the lines with blanks and drops the empty ones. A line holding a comment mark keeps its
// break, or the comment would swallow the code after it: with "//" as the mark, "a\n\nb // x\nc"
// becomes "a b // x\nc ".
QString compacted(const QString& code, const QString& lineComment, const QString& commentStart)
{
    QString out;
    for (const QString& line : linesOf(code)) {
        if (line.contains(lineComment) || line.contains(commentStart)) {
            out += line + u'\n';
            continue;
        }
        if (line.isEmpty() || line == QLatin1String(" "))
            continue;
        out += line + u' ';
    }
    return out;
}

Placement place(const QString& document, const QString& code, const QString& lineEnd)
{
    Placement p;
    p.document = document;
    const auto placeOne = [&](const char* open, const char* close, bool& has, bool& placed) {
        const std::optional<QString> part = partOf(code, QLatin1String(open), QLatin1String(close));
        has = part.has_value();
        if (!has)
            return;
        // The part goes directly before the document's first such closing tag. If the document has
        // none, `has` stays true and `placed` keeps its value, which lets the caller tell this
        // from a script without the part.
        const qsizetype at = document.toLower().indexOf(QLatin1String(close));
        if (at < 0)
            return;
        p.insertions.append({at, *part + lineEnd});
        placed = true;
    };
    placeOne("<head>", "</head>", p.scriptHasHead, p.headPlaced);
    placeOne("<body>", "</body>", p.scriptHasBody, p.bodyPlaced);
    std::sort(p.insertions.begin(), p.insertions.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    // From the back, so that each position still holds.
    for (auto it = p.insertions.crbegin(); it != p.insertions.crend(); ++it)
        p.document.insert(it->at, it->text);
    return p;
}

// Gives one name per file in the same order, which the converter's rows rely on. Each candidate is
// tested against all names given so far: "a.js", "a.vb", "a_1.js" become "a", "a_1", "a_1_1".
QStringList uniqueNames(const QStringList& fileNames)
{
    QStringList out;
    for (const QString& file : fileNames) {
        const QString base = scriptName(QFileInfo(file).fileName());
        QString name = base;
        for (int n = 1; out.contains(name); ++n)
            name = base + u'_' + QString::number(n);
        out.append(name);
    }
    return out;
}

} // namespace scriptLibrary
