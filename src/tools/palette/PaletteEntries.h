#pragma once
// The command palette's list: every command of the window ("category - label [name]"), the
// text replacements of "Csere" ("Csere - caption [item name]"), the user commands
// ("UserCommand - name [UserCommand - name]") and the plug-ins, sorted without regard to case,
// and the filter over it: entries holding the typed text come first in list order, then those
// holding its letters in order (so "mnt" finds "Mentés").
#include <QString>
#include <QStringList>
#include <QVector>

struct PaletteEntry
{
    QString text;        // what the list shows, without the key
    QString key;         // the command's name, "UserCommand - name" or "Plugin - caption"
    bool enabled = true; // a disabled command is listed with its tip and never run
    QString tip;
};

namespace palette {

// "Mentés &másként..." -> "Mentés másként": no accelerators, no trailing dots.
QString cleanLabel(const QString& caption);
// The label of a command: caption, hint, or "caption (hint)" when both are given.
QString labelOf(const QString& caption, const QString& hint);
PaletteEntry commandEntry(const QString& category, const QString& caption, const QString& hint, const QString& name);
PaletteEntry userCommandEntry(const QString& name);
PaletteEntry pluginEntry(const QString& caption);
void sortEntries(QVector<PaletteEntry>& entries);
// The entries that match `filter`, best first; all of them for an empty filter.
QVector<int> filter(const QVector<PaletteEntry>& entries, const QString& filter);

// Keys of the two kinds of run-time entries.
inline QString userCommandPrefix()
{
    return QStringLiteral("UserCommand - ");
}
inline QString pluginPrefix()
{
    return QStringLiteral("Plugin - ");
}

} // namespace palette
