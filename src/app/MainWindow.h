#pragma once
// The main window: the frame of the program and the service object every part calls.
// Service methods stay short and forward to the classes that own the state; command handlers
// live in MainWindow_*.cpp by family.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/commands/ActionRegistry.h"
#include "core/messages/EventLog.h"
#include "app/frame/ShortcutResolver.h"
#include "app/frame/TimedStatus.h"
#include "app/frame/TipQueue.h"
#include "editor/control/DocEditor.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"

class QDockWidget;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class FrameWiring;
class DocEditor;
class BackupWiring;
class ComparisonCommands;
class DocumentWorkspace;
class QtDocumentDialogs;
class SaveActions;
class EncodingMenu;
class EditorContextMenu;
class HighlighterMenu;
class LangActions;
class EmmetCommand;
class QDragEnterEvent;
class QDropEvent;
class PanelStatusBar;
class TipBar;
class TopMessageBar;
class WindowSettingsSources;
class MainWindowCapabilities;
class InputDialog;
class ProgramPanels;
class WindowTable;
class DeveloperPanel;
class Document;
class EditorEvents;
class EditorEventBridge;
class HighlightStyles;
class PreviewFeature;
class OutlineFeature;
class TableEditorFeature;
class TextSetsFeature;
class UserOperationsFeature;
class FileManagerFeature;
class CompletionWiring;
class ContextMenuWiring;

class MainWindow : public QMainWindow, public MessagePresenter
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The running main window (nullptr before it exists and after it is gone).
    static MainWindow* instance();

    QTabWidget* tabWidget() const { return m_tabs; }
    // Editor of tab `index`; -1 means the active tab. nullptr when there is none.
    DocEditor* editorAt(int index = -1) const;
    // Opens an empty document tab and returns its index.
    int newDocumentTab();
    // Full file name of the active document (empty without one or for a new document).
    QString activeFileName() const;

    // Commands, menus and tool bars.
    ActionRegistry& actionRegistry() { return m_registry; }
    QAction* action(const QString& name) const { return m_registry.action(name); }
    PanelStatusBar* panelStatusBar() const { return m_statusBar; }
    TipBar* tipBar() const { return m_tipBar; }

    // ---- Messages and the information bar (MainWindow_Messages.cpp)
    // The presenter of the program's messages (core/messages) while the window lives.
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

    // ---- Confirmation and small services (MainWindow_Commands.cpp)
    bool confirm(const QString& text, bool force, int mode, const QString& quote);
    bool reportErrorIf(bool show, bool dialog, const QString& detail);
    bool downloadText(const QString& address, QString& text, const QString& fileName, const QString& statusText);
    static void ensureDirectory(const QString& folder);
    // Opens the web look-up of a help phrase for a target (1-5) in the browser.
    void searchHelpPhraseOnline(const QString& phrase, int target);
    QString languageCode() const { return QStringLiteral("hu"); }

    // ---- Tips and document message bars (MainWindow_Tips.cpp)
    void showTipNumber(int number, const QString& fileName = QString(), bool force = false, const QString& commandName = QString(),
                       const QString& text = QString(), const QString& logLabel = QString());
    void showLoggedTip(int number, const QString& logLabel) { showTipNumber(number, {}, false, {}, {}, logLabel); }
    void statusTipCaptionHint(const QString& entry);
    void finishTip();
    TipQueue& tips() { return m_tips; }
    void showTopMessage(int tab, const QString& text, int level, int kind);
    void hideTopMessage(int flag);
    TopMessageBar* topMessage(int tab) const;

    // ---- Secondary windows, placement and help (MainWindow_Windows.cpp)
    // A window of the window table on first use; false when it is not built or failed.
    bool createWindow(const QString& name, int keepSelection);
    QWidget* tableWindow(const QString& name) const;
    WindowTable& windows() const { return *m_windows; }
    void placeWindow(QWidget* window, int left, int top);
    void openLocalHelp(const QString& topic);
    QString dataSubfolder(const QString& name, const QString& fallback = QString()) const;
    bool checkRequiredName(const QString& value, const QString& fieldCaption, int level);
    bool checkRequiredValue(const QString& value, const QString& fieldCaption);
    bool findText(const QString& text, bool fromStart);
    void showPopupWindows(int page, const QString& name, const QString& caption, int width, int height, const QString& label,
                          const QString& data);
    QString helpKey() const { return m_helpKey; }
    void setHelpKey(const QString& key, const QString& anchor = QString())
    {
        m_helpKey = key;
        m_helpAnchor = anchor;
    }
    // Themes a new window and, in translation mode, collects its texts.
    void prepareWindow(QWidget* window);

    // ---- Shortcuts, anchors and small commands (MainWindow_Commands.cpp)
    QString queryShortcuts(const QString& shortcut, bool withCaptions, const QString& actionName, const QString& newShortcut);
    void jumpToAnchor();
    QStringList anchorList() const { return m_anchors; }
    void setAnchorRecord(const QString& text, int tab)
    {
        m_anchorText = text;
        m_anchorTab = tab;
    }
    void applyToolCaptions(QObject* sender);
    // F1: the page of the panel with the focus, else the manual's first page.
    void openHelp();

    // ---- Documents (MainWindow_Documents.cpp): the documents area of this window and its
    // save commands.
    DocumentWorkspace* documents() const { return m_documents; }
    SaveActions* saveCommandActions() const { return m_saveActions; }
    // The comparison panel's commands.
    ComparisonCommands* comparison() const { return m_comparison; }
    BackupWiring* backups() const { return m_backups; }
    // Opens a file (or switches to its tab) as the command line and the open dialog do.
    int openDocument(const QString& fileName);
    // A name from a second instance: mode 1 opens it, 0 makes a tab read when first shown.
    void openPassedFile(const QString& name, int mode);

    // The process's closing flag: set when a close goes ahead; timers and painters stop doing work.
    bool isClosing() const { return nrv::closingFlag; }
    void setClosing(bool on);

    // ---- Creation and first showing (MainWindow_Creation.cpp)
    // The program's initialisation: traced steps "1-0" to "1-50". The entry calls it once
    // right after constructing the window.
    void initialise();
    // Parameters of the command line (parameter 1 onwards).
    void setCommandLine(const QStringList& parameters) { m_commandLine = parameters; }
    // A second start handed these names over; queued while the start-up or a close runs, and
    // opened when the start-up ends or the close is refused.
    void openHandedOverFiles(const QStringList& names);
    // The names still queued (the program is ending: someone else must open them).
    QStringList takePendingHandOvers() { return std::exchange(m_pendingHandOvers, {}); }
    void bringToFront();
    void openStartupFiles();
    bool startupDone() const { return m_startupDone; }
    QStringList disabledCommands() const { return m_disabledCommands; }
    void setDebugMode(bool on, bool showPanel);
    void setTranslateMode(bool on);
    // The developer panel (nullptr until developer mode was on).
    DeveloperPanel* developerPanel() const { return m_developerPanel; }

    // ---- Shutdown (MainWindow_Shutdown.cpp)
    bool confirmClose();
    void finishClose();
    void exitProgram();
    QStringList failedSaves() const { return m_failedSaves; }
    // Tests answer the close's questions through nrv::messages(); they may also skip the
    // close's message box of failed saves.

    // ---- The input dialog, the program options and the panels next to them (MainWindow_Options.cpp)
    // The input dialog, made on first use; nullptr when it could not be made.
    InputDialog* inputDialog();
    void openOptions(int word, int singlePage);
    void listHighlighterFiles(int show);
    FrameWiring* frameWiring() const { return m_frameWiring; }
    // What the areas' panels and commands use of the main window.
    MainWindowCapabilities& capabilities() const { return *m_capabilities; }

    // ---- The editors' events (MainWindow_EditorEvents.cpp)
    EditorEvents* editorEvents() const { return m_editorEvents; }
    HighlightStyles* highlightStyles() const { return m_highlightStyles; }
    // The styles the settings file stored ("Text highlights"); none gives the built-in ones.
    void loadHighlightStyles(const QVector<QStringList>& records);
    // The status change: status panels, tab caption and edit commands follow the active editor.
    void updateEditorPanels();
    // Focus entered a document's editor.
    void editorEntered(DocEditor* editor);
    // Where the text was last changed (the jump to the last edit reads it).
    struct LastEditPlace
    {
        QString fileName;
        int column = -1;
        int line = -1;
        int topLine = 0;
        bool recording = true;
    };
    LastEditPlace& lastEdit() { return m_lastEdit; }
    // The previews, browser tabs and the commands on their pages.
    PreviewFeature* preview() const { return m_preview; }
    OutlineFeature* outline() const { return m_outline; }
    // The bottom tool panel with the table editor and its commands.
    TableEditorFeature* tableEditor() const { return m_tableEditor; }
    // The recorded user operations: their recorder, panel, commands and file.
    UserOperationsFeature* userOperations() const { return m_userOperations; }
    // The file panel: the local file manager, the loaded documents and their commands.
    FileManagerFeature* fileManager() const { return m_fileManager; }
    // The text-operation sets; the composition makes them once the settings records exist.
    TextSetsFeature* textSets() const { return m_textSets; }
    void setTextSets(TextSetsFeature* sets) { m_textSets = sets; }
    LangActions* langActions() const { return m_langActions; }
    // The clips panel, the clip libraries and the completion lists (CompletionWiring).
    CompletionWiring* completion() const { return m_completion; }
    void setCompletion(CompletionWiring* completion) { m_completion = completion; }
    // The shared context menu, the used-actions history, the copy popups and their small commands.
    ContextMenuWiring* contextMenus() const { return m_contextMenus; }
    // toolsPager: page `page` of the side panel `panelName` comes forward, and with `show` the
    // panel opens. False for a panel or page that does not exist.
    bool showSidePage(const QString& panelName, int page, bool show);

private:
    void connectOptionsCommands();
    QWidget* createInputDialog();
    std::unique_ptr<MainWindowCapabilities> m_capabilities;
    std::unique_ptr<ProgramPanels> m_programPanels;
    PreviewFeature* m_preview = nullptr;
    OutlineFeature* m_outline = nullptr;
    TableEditorFeature* m_tableEditor = nullptr;
    UserOperationsFeature* m_userOperations = nullptr;
    FileManagerFeature* m_fileManager = nullptr;
    TextSetsFeature* m_textSets = nullptr;
    WindowTable* m_windows = nullptr;

signals:
    // The start-up's progress lines, and its end once the window has shown.
    void startupStep(const QString& text);
    void startupShown();

protected:
    bool event(QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override; // MainWindow_Documents.cpp
    void dropEvent(QDropEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // ---- Documents (MainWindow_Documents.cpp)
    void setupDocuments();
    void teardownDocuments(); // from the destructor, before the tabs go
    void setupSaving();       // save and close commands
    // The history rows and the reopen list of earlier runs, once the settings are read.
    void restoreDocumentRecords(const QVector<QStringList>& history, const QStringList& reopen);
    DocumentWorkspace* m_documents = nullptr;
    std::unique_ptr<QtDocumentDialogs> m_documentDialogs;
    LangActions* m_langActions = nullptr;
    EmmetCommand* m_emmet = nullptr; // Ctrl+E and the Emmet completion list
    EditorContextMenu* m_editorMenu = nullptr;
    HighlighterMenu* m_highlighterMenu = nullptr;
    SaveActions* m_saveActions = nullptr;
    EncodingMenu* m_encodingMenu = nullptr;
    ComparisonCommands* m_comparison = nullptr;
    BackupWiring* m_backups = nullptr;

    FrameWiring* m_frameWiring = nullptr; // skins, tool bars, full screen, tab jumps
    void firstShow();
    void createStep(const char* label, const std::function<void()>& step);
    void cancelClose();
    void buildFrame();
    void buildLeftPanel();
    void connectCommands();
    void connectDocumentCommands(); // after the documents exist
    void showUserCommandsOnPalette();
    void connectEditor(DocEditor* editor);
    void setupEditorEvents();
    void editorTextChanged(DocEditor* editor);
    // The file's size as the status bar shows it; -1 for a document without file.
    qint64 recordedFileSize(const Document* document);
    EditorEvents* m_editorEvents = nullptr;
    EditorEventBridge* m_editorBridge = nullptr;
    CompletionWiring* m_completion = nullptr;
    ContextMenuWiring* m_contextMenus = nullptr;
    HighlightStyles* m_highlightStyles = nullptr;
    QHash<QString, qint64> m_fileSizes;
    LastEditPlace m_lastEdit;
    // "name - Norvane vX" for the active document, with the mode markers after it.
    void updateWindowTitle();
    void onHint(const QString& hint);
    void startStatusBlink(int tag);
    void statusBlinkTick();
    void showInfoBlinkTick();
    void timedStatusEnded();
    void tipHidden();
    void showFirstQueuedTip();
    void runStatusPanelCommand(int panel);
    void displayToggle();
    void displayCommand(int which);
    void displayStatusTextsToggle();
    void topMessageClicked(TopMessageBar* bar, int kind);
    // The setting, or `fallback` when it is empty (or no whole number).
    int settingInt(Setting setting, int fallback) const;
    QString settingStr(Setting setting, const QString& fallback) const;

    QTabWidget* m_tabs = nullptr;
    ActionRegistry m_registry;
    PanelStatusBar* m_statusBar = nullptr;
    TipBar* m_tipBar = nullptr;
    QDockWidget* m_leftDock = nullptr;
    QStackedWidget* m_leftPages = nullptr;
    QPlainTextEdit* m_displayMemo = nullptr;
    QListWidget* m_statusTextList = nullptr;

    EventLog m_log;
    TimedStatus m_timed;
    QTimer m_timerShowInfo;
    QTimer m_timerShowInfoTextBlink;
    int m_textBlinkTag = 0;
    QTimer m_timerStatusBlink;
    int m_blinkTag = 0;
    QColor m_levelColors[3];

    TipQueue m_tips;
    QString m_helpKey, m_helpAnchor;
    QStringList m_anchors;
    QString m_anchorText;
    int m_anchorTab = -1;

    std::unique_ptr<WindowSettingsSources> m_settingsSources; // what the settings writer reads
    QStringList m_commandLine;
    QStringList m_pendingHandOvers;
    QStringList m_disabledCommands;
    QStringList m_failedSaves;
    QTimer m_startupFilesTimer;
    bool m_created = false;
    bool m_shown = false;
    bool m_startupDone = false;
    bool m_closeAccepted = false;
    bool m_lockFilesLeft = false;
    bool m_shiftAtStart = false;
    DeveloperPanel* m_developerPanel = nullptr;
    QString m_baseCaption;
    bool m_collectTranslations = false; // translation mode collects the texts of new windows
};
