#pragma once
// The "Patterns" folder: the user's reusable files told apart by their extension (snippets,
// menus, document templates, clipboard texts, code template files).
#include <QString>
#include <QStringList>

namespace patterns {

struct Kind
{
    QString extension; // with its point, case as found
    QString label;     // as the kind list shows it: the kind's name and " (.ext)"
};

// Every extension found among the folder's names (files and sub-folders), once each, in
// the order of the names.
QList<Kind> kinds(const QString& folder);
QString kindLabel(const QString& extension);
// The extension of a kind list's text: between the last "(" and the final ")"; empty when the
// text does not end with ")".
QString extensionOfLabel(const QString& label);
// The index `kinds` selects first: the ".ptr" kind, else the first; -1 for none.
int preferredKind(const QList<Kind>& kinds);
// The names of the kind's files, without the extension, sorted.
QStringList filesOfKind(const QString& folder, const QString& extension);

// The extension box of the save panel: its text up to the first blank, with a leading point.
QString extensionOfBox(const QString& text);
// A name that makes a file directly in the folder: a valid file name, never a path.
bool isPlainName(const QString& name);

} // namespace patterns
