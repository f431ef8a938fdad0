#pragma once
// What the document and editor code needs of the application core beyond settings, messages
// and the text tables (utils/Services.h, utils/TextTables.h): the main window's message
// variants, windows and dialogs, its flags, and a few shared routines the editor calls before
// their own home exists. The main window implements this and registers itself with
// nrv::setCore(); until then the least implementation answers (dialogs cancelled, flags off,
// messages forwarded to nrv::messages()).
#include <QColor>
#include <QString>

class QObject;
class QWidget;

class ICoreServices
{
public:
    virtual ~ICoreServices() = default;

    // Flags and fields of the main window.
    virtual bool closing() const = 0;                 // set once the main window agreed to close
    virtual bool starting() const = 0;                // from start until the command-line files opened
    virtual QString helpKey() const = 0;
    virtual void setHelpKey(const QString& key) = 0;

    // Messages. ShowInfo's full form; returns the status text it replaced.
    virtual QString ShowInfo(const QString& text, int level, bool asDialog, bool toStatus = true,
                             bool timed = false, bool flash = false, bool refocus = false, bool blink = false) = 0;
    virtual void ShowInfoSimple(int panel, const QString& text) = 0;
    virtual void ShowInfoLong(const QString& text, const QString& fileName, bool alsoStatus, bool oneLine, int level) = 0;
    virtual void ShowStatusShortInfo(const QString& text, bool refreshOnly) = 0;
    virtual bool Confirm(const QString& text, bool force, int mode, bool quote) = 0;
    virtual void PlainMessage(const QString& text) = 0;
    virtual void ShowQuotedMessage(const QString& text) = 0;
    virtual void ShowOperationFailed(const QString& caption, const QString& detail, int level) = 0;
    virtual void ShowTip(int n, const QString& file, bool force, const QString& action, const QString& text, const QString& logLabel) = 0;
    virtual void ShowTip2(int n, const QString& logLabel) = 0;
    virtual void ShowTopMessage(int tab, const QString& text, int level, int kind) = 0;
    virtual void HideTopMessage(int flag) = 0;
    virtual QString Status2logRW(bool allFiles, bool clear) = 0;
    // Modal input box; x, y -1 centre it. Returns false when cancelled.
    virtual bool InputText(const QString& caption, const QString& prompt, const QString& initial, QString& value, int x = -1, int y = -1) = 0;

    // Windows and dialogs.
    virtual bool FormsCreate(const QString& name, bool keep = true) = 0;
    virtual bool ShowfBeker(const QString& caption, const QString& panelName, const QString& helpKey) = 0;
    virtual void OptionNyit(QObject* sender, int titleWordIndex) = 0;
    virtual void ShowPopupWindows(int page, const QString& name, const QString& caption, const QString& data,
                                  const QString& label, int height, int width) = 0;
    virtual void ShowUrlDetails(QObject* source, const QString& data) = 0;
    virtual int OfferBackupOpen(const QString& fileName) = 0;
    virtual void LocalHelp(const QString& topic) = 0;
    virtual QString SelectOpenFile(const QString& initialFolder, const QString& filter, const QString& fileName,
                                   bool multiSelect, const QString& base) = 0;
    virtual QString SelectSaveFile(const QString& initialFolder, const QString& suggestedName, const QString& filter) = 0;
    virtual QString SelectFolder(const QString& startFolder) = 0;
    virtual bool CDELoadSave(bool save, QString& errors) = 0;
    virtual void LoadHistory() = 0;
    virtual void TraceStartup(const QString& label) = 0;
    virtual void TraceShutdown(const QString& label) = 0;
    virtual void DebugModeOnOff(bool on, bool showPanel) = 0;
    virtual void TranslateModeOn(bool on) = 0;
    virtual void CustomizeToolBars(int mode) = 0;

    // Shared routines the editor layer calls through here until their own home lands.
    // Clipboard: a read error is shown on the information bar at level 3 and gives "".
    virtual QString GetClipboardText() = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    virtual bool ClipboardHasText() = 0;
    // Colour number (red in the low byte) of a colour name of the completion list's "\color{}".
    virtual int ColorFromName(const QString& name) = 0;
    // Pure arithmetic only: document text reaches it through the "$NUM$" template.
    virtual bool TryEvaluateExpression(const QString& expression, QString& result, bool showErrors) = 0;
    // The find window's attribute filter for the token at (line, column), 1-based; -1, -1 means
    // the caret of the active document. True when no filter applies.
    virtual bool TokenMatchesAttributeFilter(int line, int column) = 0;
};

namespace nrv {
ICoreServices& core();
void setCore(ICoreServices* c);   // nullptr restores the least implementation

// The arithmetic evaluator behind ICoreServices::TryEvaluateExpression of the least
// implementation; point it at the shared routine once that exists.
using ExpressionEvaluator = bool (*)(const QString& expression, QString& result, bool showErrors);
void setExpressionEvaluator(ExpressionEvaluator fn);
ExpressionEvaluator expressionEvaluator();

// Colour number (0x00BBGGRR) to QColor and back.
QColor colorFromNumber(int bgr);
int colorToNumber(const QColor& c);
} // namespace nrv
