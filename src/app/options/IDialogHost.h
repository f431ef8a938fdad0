#pragma once
// What the input dialog and the settings transfer need of the main window beyond settings and
// messages. The main window implements it; until it registers, a least host answers (no other
// windows, help key kept in memory, the temporary-files list read from its file).
#include <QString>
#include <QStringList>

class QWidget;

class IDialogHost
{
public:
    virtual ~IDialogHost() = default;

    // Help: the current key and anchor live in the main window; LocalHelp opens the key
    // (or "welcome" when it is empty).
    virtual QString helpKey() const = 0;
    virtual void setHelpKey(const QString& key) = 0;
    virtual void setHelpAnchor(const QString& anchor) = 0;
    virtual void localHelp() = 0;
    // Caption of the main window's help menu command (the help buttons append it to their hint).
    virtual QString helpMenuCaption() const = 0;

    // Windows by form prefix: 1 find and replace, 2 help, 3 ruler, 4 image conversion,
    // 5 find-in-files result, 6 translation; nullptr while that window does not exist.
    virtual QWidget* mainWindow() = 0;
    virtual QWidget* formByPrefix(int prefix) = 0;

    // Documents.
    virtual int documentCount() const = 0;
    virtual QString selectedText() const = 0;        // of the active document
    virtual QString activeFileName() const = 0;      // empty without an editor
    virtual QString documentBaseDir() const = 0;     // folder of the active document, with "/"

    // Lists the main window keeps.
    virtual QStringList& parameterValues() = 0;      // `lstparval`: name=value pairs of a re-edited tag
    virtual QStringList usedShortCuts() const = 0;   // "name%caption%shortcut%..." per action
    virtual QStringList reopenList() const = 0;
    virtual QStringList lineEndHints() const = 0;    // hints of the line-end menu items
    virtual QStringList lineEndCaptions() const = 0;

    // Files the program created and recorded for deletion (the temporary-files list).
    virtual QStringList recordedTempFiles() const = 0;
    virtual void forgetTempFile(const QString& path) = 0;

    // Side effects of saved options (embedded browser script errors 160, tab drawing 260,
    // tip timer 337) and the font-size menu's Tag.
    virtual void applySavedOptions() = 0;
    virtual void setFontSizeTag(int size) = 0;

    // Index of the active document tab (-1 without one), remembered when the dialog shows.
    virtual int activeTabIndex() const = 0;
    // After every close of the input dialog: the main window comes to the front when the find
    // window is hidden, returns to `tabAtShow` when the active tab has no editor, and gives the
    // focus back to the editor.
    virtual void inputDialogClosed(int tabAtShow) = 0;
    // While the text-operations window is visible, closing the dialog keeps its panel.
    virtual bool textOperationsVisible() const = 0;

    // Picture open dialog of the main window; empty when cancelled.
    virtual QString choosePicture(const QString& title, const QString& initialDir) = 0;
};

namespace nrv {
IDialogHost& dialogHost();
void setDialogHost(IDialogHost* host);   // nullptr restores the least host
} // namespace nrv
