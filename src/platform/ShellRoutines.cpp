/*
 * Small desktop queries and the taskbar alert, built on Qt alone. The functions share no state and
 * can be called in any order. The alert and the last icon fallback need a QApplication and are
 * skipped without one.
 */
#include "platform/ShellRoutines.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QScrollBar>

bool readShellFileInfo(const QString& file, ShellFileInfoRecord& info, bool largeIcon)
{
    info = {};
    if (file.isEmpty())
        return false;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    info.typeName = mime.comment();
    // The exact type's theme icon wins, then the generic one; the icon provider below is asked
    // only when both are missing.
    info.icon = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
    if (info.icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        info.icon = QFileIconProvider().icon(QFileIconProvider::File);
    Q_UNUSED(largeIcon); // callers pick the size when painting
    // An unknown ending still gives the valid default type, so true does not mean the type was
    // recognised.
    return mime.isValid();
}

void flashIfInactive(QWidget* mainWindow)
{
    if (!mainWindow || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (QApplication::activeWindow())
        return;
    QApplication::alert(mainWindow, 2600); // about four flashes of 650 ms
}

bool isKeyDown(int virtualKey)
{
    // Asks the window system for the state now, not the state as of the last event handled.
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
    case 16:
        return m.testFlag(Qt::ShiftModifier);
    case 17:
        return m.testFlag(Qt::ControlModifier);
    case 18:
        return m.testFlag(Qt::AltModifier);
    case 91:
    case 92:
        return m.testFlag(Qt::MetaModifier);
    default:
        return false;
    }
}

bool readScrollPosition(const QWidget* control, QPoint& position)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(control);
    if (!area)
        return false;
    position = QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    return true;
}
