#include "platform/DesktopFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

QStringList DesktopFonts::windowsMonospaceFamilies()
{
    return {QStringLiteral("Courier New"), QStringLiteral("Consolas"), QStringLiteral("Lucida Console")};
}

QString DesktopFonts::substituteMissingWindowsFonts()
{
    // The theme names a generic family ("monospace"); a substitute must be a real one, or Qt
    // falls back to fontconfig's answer for the missing face after all.
    const QString fixed = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    if (fixed.isEmpty())
        return {};
    QString used;
    for (const QString& family : windowsMonospaceFamilies()) {
        if (QFontDatabase::hasFamily(family))
            continue;
        QFont::insertSubstitution(family, fixed);
        used = fixed;
    }
    return used;
}
