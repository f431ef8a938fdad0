#pragma once
// Small desktop routines: taskbar flash, key state, file type and icon, scroll position.
#include <QIcon>
#include <QPoint>
#include <QString>

class QWidget;

struct ShellFileInfoRecord
{
    QString typeName; // the desktop's description of the file type
    QIcon icon;
};

// Type name and icon by the name alone (the file need not exist).
bool readShellFileInfo(const QString& file, ShellFileInfoRecord& info, bool largeIcon);
// Flashes the main window's taskbar entry when none of the program's windows is active. The
// caller calls it only once start-up has finished.
void flashIfInactive(QWidget* mainWindow);
// Virtual key codes 16 Shift, 17 Ctrl, 18 Alt, 91/92 the logo keys: true while held.
bool isKeyDown(int virtualKey);
// Scroll offsets of a scroll area (list, tree, text view); false for other widgets.
bool readScrollPosition(const QWidget* control, QPoint& position);
