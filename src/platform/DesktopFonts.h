#pragma once
// Windows fonts that stored settings and the program's defaults name ("Courier New" for the
// editor) are missing on most Linux desktops. Fontconfig then answers with a metric clone, here
// a Type 1 Courier: thin on screen, and parsed whole into memory for each of its styles. Where
// such a font is not installed, Qt takes the desktop's own font of the same kind instead; where
// it is installed, it is used as named.
#include <QString>
#include <QStringList>

namespace DesktopFonts {
// The fixed-pitch Windows faces that stand for the desktop's monospace font when missing.
QStringList windowsMonospaceFamilies();
// Registers the substitutions; call once the application object exists, before any text is
// measured in these fonts. Returns the family they now stand for (empty when none was missing).
QString substituteMissingWindowsFonts();
} // namespace DesktopFonts
