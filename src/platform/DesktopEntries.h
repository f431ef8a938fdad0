#pragma once
// The desktop's application entries (the ".desktop" files of the applications folders): what
// the "Open with" menu offers for a file's type and the names that caption test programs. Read
// straight from the files; an entry's command is split into words here and filled elsewhere
// (core/routines/OpenWithCommand.h), never run as a shell line.
#include <QList>
#include <QString>
#include <QStringList>

struct DesktopEntry
{
    QString id;   // "org.gnome.gedit.desktop"; in a subfolder "kde-kate.desktop"
    QString path; // the file it was read from
    QString name; // Hungarian name when the file has one
    QString exec;
    QString icon;
    QString tryExec;
    QString version; // the program's version, when the entry gives one (X-AppVersion)
    QStringList mimeTypes;
    bool noDisplay = false;
    bool hidden = false;
    bool terminal = false;
};

namespace desktopentries {
// The [Desktop Entry] group of `text`; empty name or exec, or a type other than Application,
// gives an entry that isValid() refuses.
DesktopEntry parse(const QString& text, const QString& id = QString(), const QString& path = QString());
bool isValid(const DesktopEntry& entry);
// The entry read from the file at `path`; a file that cannot be read, or larger than 1 MiB,
// gives an empty entry.
DesktopEntry read(const QString& path, const QString& id = QString());
// The program file the entry's Exec line starts: its first word when that is an absolute path
// to a file, else that name found on the search path; empty when there is none.
QString program(const DesktopEntry& entry);
// The applications folders, the user's first: $XDG_DATA_HOME (or ~/.local/share) and each of
// $XDG_DATA_DIRS (or /usr/local/share:/usr/share), with "/applications" added.
QStringList applicationFolders();
// Every usable entry of the folders; an id found in an earlier folder hides the later ones, and
// a hidden entry hides its id altogether. Sorted by name.
QList<DesktopEntry> readAll(const QStringList& folders);
// The entries that declare one of `mimeTypes` (a type and its ancestors), without those that
// are not shown in menus or whose TryExec program is missing.
QList<DesktopEntry> forTypes(const QList<DesktopEntry>& entries, const QStringList& mimeTypes);
// The entry that starts `program` (an absolute path or a name on the search path): the first
// word of its Exec names the same file, links followed; null-named when none does.
DesktopEntry forProgram(const QList<DesktopEntry>& entries, const QString& program);
// "Name v1.2" with the entry's version, else the name.
QString caption(const DesktopEntry& entry);
// The words of an Exec line by its own quoting rules: blanks part them, double quotes hold
// blanks, and inside quotes a backslash escapes " ` $ and itself. False for an unclosed quote.
// The field codes (%f %u %c ...) stay as they are.
bool execWords(const QString& exec, QStringList& words);
} // namespace desktopentries
