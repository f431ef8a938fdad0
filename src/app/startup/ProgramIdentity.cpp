#include "app/startup/ProgramIdentity.h"

#include <QApplication>

namespace programIdentity {
QIcon icon()
{
    // Pictures drawn from the SVG icon at build time: no SVG library is loaded for them.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/desktop/norvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

void apply()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("norvane"));
    QApplication::setWindowIcon(icon());
}
} // namespace programIdentity
