#pragma once
// Small window commands of the main window: Ctrl+click in the reference browser, paste special,
// the style-sheet browser's script errors and the image converter's page.
// Each takes what it acts on and the other parts' routines as functions, so the main window
// wires them and tests drive them without it.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QAction;

namespace WindowCommands {

// The reference browser's navigation: true when it must be cancelled (Ctrl+click while the
// list is not busy). Only http, https and mailto addresses are handed to `openOutside`: a page
// must not make the program run local files or other schemes' handlers.
bool mustCancelReferenceNavigation(const QUrl& target, bool ctrlHeld, bool listBusy, const std::function<void(const QUrl&)>& openOutside);
bool isSafeToOpenOutside(const QUrl& target);

// mi_pastespecial: universal popup of kind 25 with the action's Tag, then Tag := 0.
void showPasteSpecial(QAction* action, bool haveEditor, const std::function<void(int kind, int tag)>& popup);

// The style-sheet browser stays silent (no script-error dialogs) when setting 160 is not set.
bool styleBrowserSilent();

// The image converter's page for the command that opened it: 1 for "mi_videocreate", 0 for
// the others, unless it already shows page 2. `caption` and `helpKey` are set for it.
int imageConvertPage(const QString& actionName, int currentPage, const QString& videoCaption, const QString& convertCaption,
                     QString& caption, QString& helpKey);

// "Weblap mentése képként": needs a loaded web page in the active tab; m[131] otherwise.
bool htmlToImageAllowed(bool pageLoaded);

} // namespace WindowCommands
