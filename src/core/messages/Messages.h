#pragma once
// The program's messages: message boxes, the information bar and its timed texts, the status
// panels, the display report, tips and the message bars of document tabs. Code of every area
// asks here; the main window registers the presenter that draws them. Without a presenter
// (tests, before the main window exists, after it is gone) boxes answer 0 and lines are dropped.
#include <QString>

// How a line goes to the information bar.
struct InfoOptions
{
    bool asDialog = false;   // also in a message box
    bool toStatus = true;    // onto the status bar, the list of status texts and the event log
    bool timed = false;      // level 0 only for a while; then the text it replaced comes back
    bool flash = false;      // the task bar entry flashes while the window is not active
    bool refocus = false;    // the editor takes the focus back after the box
    bool blink = false;      // the highlight box over the status bar blinks the text
};

// A tip for the tip bar; each tip is shown once a run unless forced.
struct TipRequest
{
    int number = 0;
    QString fileName;      // the tip is shown behind "<file name> : "
    bool force = false;
    QString commandName;   // the command the tip offers
    QString text;          // in place of the tip's own text when not empty
    QString logLabel;      // caption in the list of tips shown this run
};

// What the frame draws; the main window implements it.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    // Kinds "info", "warn", "error", "confirm" (1 yes, 0 no), "confirm1" (1 OK, 0 cancel),
    // "confirm2" (6 yes, 7 no, 2 cancel), "confirm3" (6 yes, 7 no), "status".
    virtual int messageBox(const QString& text, const QString& kind) = 0;
    // Levels 0 plain, 1 information, 2 warning, 3 error. Returns the text it replaced.
    virtual QString showInfo(const QString& text, int level, const InfoOptions& options) = 0;
    // Text of one status panel (3 is the information panel).
    virtual void showPanelText(int panel, const QString& text) = 0;
    // A report in the display panel, headed by the time and the file name.
    virtual void showReport(const QString& text, const QString& fileName, bool alsoDialog, bool oneLine, int level) = 0;
    virtual void showTip(const TipRequest& tip) = 0;
    // The message bar of a document tab (-1 the active one); `kind` says what a click offers.
    virtual void showDocumentBar(int tab, const QString& text, int level, int kind) = 0;
    virtual void hideDocumentBar() = 0;
};

class Messages
{
public:
    // The plain forms every part uses.
    int ShowM(const QString& text, const QString& kind);
    void ShowInfo(const QString& text, int level, bool toStatusBar = true);

    QString showInfo(const QString& text, int level, const InfoOptions& options);
    // A confirmation: true without asking when confirmations are off (setting 6) unless forced;
    // mode 1 quotes the text before the standard question.
    bool confirm(const QString& text, bool force = false, int mode = 0, const QString& quote = QString());
    // "operation failed (caption)" with the detail on a new line, on the information bar.
    void showOperationFailed(const QString& caption, const QString& detail, int level);
    // What the user asked for is a feature of a later version: "<caption>: " and the text on the
    // information bar.
    void showComingLater(const QString& caption);
    void showPanelText(int panel, const QString& text);
    void showReport(const QString& text, const QString& fileName, bool alsoDialog, bool oneLine, int level);
    void showTip(const TipRequest& tip);
    void showTip(int number, const QString& logLabel = QString());
    void showDocumentBar(int tab, const QString& text, int level, int kind);
    void hideDocumentBar();

    // nullptr removes the presenter.
    void setPresenter(MessagePresenter* presenter) { m_presenter = presenter; }
    MessagePresenter* presenter() const { return m_presenter; }

private:
    MessagePresenter* m_presenter = nullptr;
};

namespace nrv {
Messages& messages();
} // namespace nrv
