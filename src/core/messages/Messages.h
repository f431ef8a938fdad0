#pragma once
// The program's messages: message boxes, the information bar and its timed texts, the status
// panels, the display report, tips and the message bars of document tabs. Code of every area
// asks here; the main window registers the presenter that draws them. Without a presenter
// (tests, before the main window exists, after it is gone) questions get the answer of a box
// closed unanswered and everything else is dropped.
#include <QString>

// How serious a message is: the information bar's colour, the event log, the box's icon.
enum class MessageLevel { Plain = 0, Information = 1, Warning = 2, Error = 3 };

// A message box with only an OK button.
enum class Notice { Information, Warning, Error };

// A question box and its buttons. A box closed with Esc or its window button answers Cancel
// where it offers Cancel, else No. A termination (SIGTERM, the desktop's logout) gives every
// question its caller's answer that writes and deletes nothing; a question asked after it came
// is not shown.
enum class Question { YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// How a line goes to the information bar.
struct InfoOptions
{
    bool asDialog = false; // also in a message box
    bool toStatus = true;  // onto the status bar, the list of status texts and the event log
    bool timed = false;    // level Plain only for a while; then the text it replaced comes back
    bool flash = false;    // the task bar entry flashes while the window is not active
    bool refocus = false;  // the editor takes the focus back after the box
    bool blink = false;    // the highlight box over the status bar blinks the text
};

// How a report goes to the display panel.
struct ReportOptions
{
    bool alsoDialog = false; // also on the information bar and in a message box
    bool oneLine = false;    // line breaks become blanks
    bool showPanel = false;  // the display panel opens even where it does not open by itself
};

// A tip for the tip bar; each tip is shown once a run unless forced.
struct TipRequest
{
    int number = 0;
    QString fileName; // the tip is shown behind "<file name> : "
    bool force = false;
    QString commandName; // the command the tip offers
    QString text;        // in place of the tip's own text when not empty
    QString logLabel;    // caption in the list of tips shown this run
};

// What the frame draws; the main window implements it.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual void showBox(const QString& text, Notice notice) = 0;
    // Any answer; the service turns one the question does not offer into the closed box's.
    virtual Answer ask(const QString& text, Question question) = 0;
    // Returns the text it replaced.
    virtual QString showInfo(const QString& text, MessageLevel level, const InfoOptions& options) = 0;
    // Text of one status panel (3 is the information panel).
    virtual void showPanelText(int panel, const QString& text) = 0;
    // A report in the display panel, headed by the time and the file name.
    virtual void showReport(const QString& text, const QString& fileName, MessageLevel level, const ReportOptions& options) = 0;
    virtual void showTip(const TipRequest& tip) = 0;
    // The message bar of a document tab (-1 the active one); `kind` says what a click offers.
    virtual void showDocumentBar(int tab, const QString& text, MessageLevel level, int kind) = 0;
    virtual void hideDocumentBar() = 0;
};

class Messages
{
public:
    void showBox(const QString& text, Notice notice = Notice::Information);
    // `onTermination`: the answer that writes and deletes nothing, given when a termination
    // came before or while the box was open (one the question does not offer: the closed box's).
    Answer ask(const QString& text, Question question, Answer onTermination = Answer::No);
    // The answer of a box closed with Esc or its window button: Cancel where offered, else No.
    static Answer closedAnswer(Question question);

    QString showInfo(const QString& text, MessageLevel level = MessageLevel::Plain, const InfoOptions& options = {});
    // A confirmation: true without asking when confirmations are off (setting 6) unless forced;
    // mode 1 quotes the text before the standard question.
    bool confirm(const QString& text, bool force = false, int mode = 0, const QString& quote = QString());
    // "operation failed (caption)" with the detail on a new line, on the information bar.
    void showOperationFailed(const QString& caption, const QString& detail, MessageLevel level);
    // What the user asked for is a feature of a later version: "<caption>: " and the text on the
    // information bar.
    void showComingLater(const QString& caption);
    void showPanelText(int panel, const QString& text);
    void showReport(const QString& text, const QString& fileName, MessageLevel level, const ReportOptions& options = {});
    void showTip(const TipRequest& tip);
    void showTip(int number, const QString& logLabel = QString());
    void showDocumentBar(int tab, const QString& text, MessageLevel level, int kind);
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
