#pragma once
// The first showing's new document by start mode (setting 28): 0 last workspace, 1 new HTML,
// 2 new PHP, 3 new text, 4 last opened file.
#include <QChar>

namespace StartMode {
// Whether the start-up's workspace load opens the workspace's documents.
inline bool opensWorkspaceDocuments(int mode)
{
    return mode == 0 || mode == 4;
}
// Kind of the new document ('h', 'p', 't'), or a null QChar when none is made.
inline QChar newDocumentKind(int mode, int openTabs)
{
    if (openTabs == 0 && (mode == 0 || mode > 3 || mode < 0))
        mode = 3;
    switch (mode) {
    case 1:
        return QLatin1Char('h');
    case 2:
        return QLatin1Char('p');
    case 3:
        return QLatin1Char('t');
    default:
        return QChar();
    }
}
} // namespace StartMode
