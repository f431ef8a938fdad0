#pragma once
// The program's messages as the main window shows them: message boxes, the information panel
// with its timed texts and blinking, the display panel and its message list, the event log, the
// tip bar's queue and the message bars of document tabs.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "core/commands/CommandId.h"
#include "app/frame/TimedStatus.h"
#include "app/frame/TipQueue.h"
#include "core/messages/EventLog.h"
#include "core/messages/Messages.h"

class DocEditor;
class ActionRegistry;
class DocumentWorkspace;
class FileManagerFeature;
class QMainWindow;
class QTabWidget;
class WindowHost;
struct FeatureSet;
class QAction;
class PanelStatusBar;
class TipBar;
class TopMessageBar;
class QDockWidget;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;

class MessageCentre : public QObject, public MessagePresenter
{
    Q_OBJECT
public:
    // The widgets are the frame's: the status bar, the tip bar, and the left panel with its
    // pages. The display memo and the message list come when their page is first shown.
    // The messages of `window`, whose documents show in `tabs`; `host` opens the log panel and
    // the options.
    MessageCentre(QMainWindow& window, ActionRegistry& actions, WindowHost& host, const FeatureSet& features, QTabWidget* tabs,
                  PanelStatusBar* statusBar, TipBar* tipBar, QDockWidget* leftDock, QStackedWidget* leftPages);
    // The documents the message bars and the display tab belong to, once they exist.
    void setDocuments(DocumentWorkspace* documents) { m_documents = documents; }
    // The display page's views, made: they take the texts kept until now.
    void setDisplayViews(QPlainTextEdit* displayMemo, QListWidget* statusTextList);

    // MessagePresenter
    void showBox(const QString& text, Notice notice) override;
    Answer ask(const QString& text, Question question) override;
    QString showInfo(const QString& text, MessageLevel level = MessageLevel::Plain, const InfoOptions& options = {}) override;
    void showPanelText(int panel, const QString& text) override { showOnPanel(panel, text); }
    void showReport(const QString& text, const QString& fileName, MessageLevel level, const ReportOptions& options = {}) override;
    void showTip(const TipRequest& t) override { showTipNumber(t.number, t.fileName, t.force, t.commandName, t.text, t.logLabel); }
    void showDocumentBar(int tab, const QString& text, MessageLevel level, int kind) override
    {
        showTopMessage(tab, text, int(level), kind);
    }
    void hideDocumentBar() override { hideTopMessage(1); }

    QString showOnPanel(int panel, const QString& text);
    QString statusText() const;
    void showStatusShortInfo(const QString& text, bool refreshOnly);
    void readEventLogText(bool allFiles, bool clear, QString& text);
    void showLogs();
    static QString groupThousands(const QString& digits);
    EventLog& eventLog() { return m_log; }
    // Writes the event log to "Data/events.log" when setting 92 is 1 (the settings writer
    // and the close call it). Returns false with `error` set when writing failed.
    bool saveEventLog(QString* error = nullptr);
    QStringList statusTexts() const; // items of the message list
    QString displayText() const;     // the display memo
    TimedStatus& timedStatus() { return m_timed; }
    int statusBlinkTag() const { return m_blinkTag; }
    void hideToolBar(int which);
    // Reads the information, warning and error colours (settings 376-378); the options call it
    // after saving.
    void applyLevelColors();
    // A hint of a command or control: to the information panel, or behind a timed text.
    void onHint(const QString& hint);

    // The display panel's commands.
    void displayToggle();
    void displayCommand(int which);
    void displayStatusTextsToggle();
    // "Sortörés": the display panel's text breaks its long lines at the panel's edge.
    void setDisplayWordWrap(bool wrap);
    // toolsPager: page `page` of the side panel `panelName` comes forward, and with `show` the
    // panel opens. False for a panel or page that does not exist.
    bool showSidePage(const QString& panelName, int page, bool show);
    // The file panel, whose pages show for "tool_files" (`show`: a hidden panel opens).
    void setFilePanel(FileManagerFeature* files) { m_files = files; }
    // The width the left panel opens at (the stored one at start).
    void setLeftPanelWidth(int width);

    // ---- Tips and document message bars
    void showTipNumber(int number, const QString& fileName = QString(), bool force = false, const QString& commandName = QString(),
                       const QString& text = QString(), const QString& logLabel = QString());
    void showLoggedTip(int number, const QString& logLabel) { showTipNumber(number, {}, false, {}, {}, logLabel); }
    void statusTipCaptionHint(const QString& entry);
    void finishTip();
    TipQueue& tips() { return m_tips; }
    void showTopMessage(int tab, const QString& text, int level, int kind);
    void hideTopMessage(int flag);
    TopMessageBar* topMessage(int tab) const;
    // While the active document's bar says its file changed outside, starts the comparison
    // with the file on disk as a click on the bar does; false when no such bar shows.
    bool compareChangedOutside();

signals:
    // A kind of the shared context menu is wanted (status panel 4's menu).
    void sharedMenuRequested(int kind);

private:
    // The display command's picture while a message waits unseen.
    void markMessageUnseen(bool unseen);
    FileManagerFeature* m_files = nullptr;
    void startStatusBlink(int tag);
    void statusBlinkTick();
    void showInfoBlinkTick();
    void timedStatusEnded();
    void tipHidden();
    void showFirstQueuedTip();
    void runStatusPanelCommand(int panel);
    void topMessageClicked(TopMessageBar* bar, int kind);
    DocEditor* editorAt(int index) const;
    void setLeftDockVisible(bool show);
    void appendDisplay(const QString& text);
    void addStatusText(int level, const QString& text);
    int statusTextCount() const;
    void clearStatusTexts();

    static constexpr int kLeftDockMinimum = 160;
    QMainWindow& m_window;
    ActionRegistry& m_actions;
    WindowHost& m_host;
    const FeatureSet& m_features;
    QTabWidget* m_tabs;
    DocumentWorkspace* m_documents = nullptr;
    PanelStatusBar* m_statusBar;
    TipBar* m_tipBar;
    QDockWidget* m_leftDock;
    int m_leftWidth = 217;
    QStackedWidget* m_leftPages;
    QPointer<QPlainTextEdit> m_displayMemo;
    QPointer<QAction> m_displayCommand; // mi_display, once a QAction
    bool m_messageUnseen = false;
    bool m_displayWordWrap = true;
    QPointer<QListWidget> m_statusTextList;
    // What the display page shows while it is not made: the memo's text, the message list's
    // lines and which of the two is in view.
    struct StatusText
    {
        int level;
        QString text;
        QColor colour;
    };
    // One line of the message list, in its level's colour.
    void appendStatusItem(const StatusText& line);
    QString m_displayKept;
    QList<StatusText> m_statusKept;
    bool m_statusListShown = false;

    EventLog m_log;
    TimedStatus m_timed;
    QTimer m_timerShowInfo;
    QTimer m_timerShowInfoTextBlink;
    int m_textBlinkTag = 0;
    QTimer m_timerStatusBlink;
    int m_blinkTag = 0;
    QColor m_levelColors[3];
    TipQueue m_tips;
};
