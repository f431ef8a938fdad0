#pragma once
// The program's name and version as boxes, mails and the about box show it: never the title of
// the main window, which names the active document.
#include <QString>

namespace nrv {
inline QString programCaption()
{
    return QStringLiteral("Norvane v") + QStringLiteral(NORVANE_VERSION);
}
} // namespace nrv
