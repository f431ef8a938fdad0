#pragma once
// Small desktop routines: taskbar flash, key state, file type and icon, plain messages and the
// unique name of a user command.
#include <QIcon>
#include <QPoint>
#include <QString>

class QAbstractItemModel;
class QWidget;

struct ShellFileInfoRecord
{
    QString typeName;   // the desktop's description of the file type
    QIcon icon;
};

// Type name and icon by the name alone (the file need not exist).
bool ShellFileInfo(const QString& file, ShellFileInfoRecord& info, bool largeIcon);
// Flashes the main window's taskbar entry when start-up has finished and none of the
// program's windows is active.
void FlashIfInactive();
// Virtual key codes 16 Shift, 17 Ctrl, 18 Alt, 91/92 the logo keys: true while held.
bool IsKeyDown(int virtualKey);
// A message box with an OK button; an empty text shows two double quotes.
void PlainMessage(const QString& text);
// Returns ok; shows the message when ok is false.
bool InfoUnlessQuiet(bool ok, const QString& message);
// True (with m[105] and the field name shown) when the value is empty.
bool IsMissingValue(const QString& value, const QString& fieldName);
// A name that no user operation and no user command carries yet; with `ask` the user is asked
// again for a taken or empty name. Empty when none was accepted.
QString AskUniqueCommandName(const QString& name, bool ask);
// True when no row of the column holds exactly the text.
bool NotInGridColumn(const QString& text, const QAbstractItemModel* grid, int column);
// Scroll offsets of a scroll area (list, tree, text view); false for other widgets.
bool GetScrollPosition(const QWidget* control, QPoint& position);
// Reload the active document in the registered external test browsers.
void RefreshExternalBrowsers();
