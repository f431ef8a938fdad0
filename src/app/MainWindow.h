#pragma once
// The main window: the frame of the program (menus, tool bars, docks, the status bar) and short
// accessors to the objects that own the program's services.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "app/FeatureSet.h"
#include "core/commands/ActionRegistry.h"
#include "app/frame/ShortcutResolver.h"
#include "editor/control/DocEditor.h"
#include "core/PendingDeletions.h"
#include "core/ProcessFlags.h"
#include "core/Services.h"

class QDockWidget;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTabWidget;
class FrameWiring;
class SettingsLifecycle;
class DocEditor;
class DocumentWorkspace;
class WindowDocuments;
class LangDefinitions;
class PanelStatusBar;
class TipBar;
class TopMessageBar;
class MessageCentre;
class InputDialogCommands;
class EditorEventWiring;
class CloseSequence;
class StartupSequence;
class Confirmations;
class FileServices;
class HelpPages;
class SecondaryWindows;
class ShortcutQueries;
class AnchorList;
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
class CompletionFeature;
class ContextMenuHost;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // `definitions` are the language definitions the editors and features read; their owner keeps
    // them until the window is gone. `stored` (null in tests that read no settings file) holds the
    // settings the program runs with and the records read at start.
    explicit MainWindow(LangDefinitions& definitions, SettingsLifecycle* stored = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    QTabWidget* tabWidget() const { return m_tabs; }
    // Editor of tab `index`; -1 means the active tab. nullptr when there is none.
    DocEditor* editorAt(int index = -1) const;
    // Opens an empty document tab and returns its index.
    int newDocumentTab();
    // Full file name of the active document (empty without one or for a new document).
    QString activeFileName() const;
    // Page `index` of the left panel (its notes and its references) becomes an empty holder named
    // `title`, with a layout without margins for the page's controls; `watcher` watches its
    // events, so that it can make them when the holder first shows. nullptr without that page.
    QWidget* takeLeftPage(int index, const QString& title, QObject* watcher);

    // Commands, menus and tool bars.
    ActionRegistry& actionRegistry() { return m_registry; }
    QAction* action(ActionId id) const { return m_registry.action(id); }
    PanelStatusBar* panelStatusBar() const { return m_statusBar; }
    TipBar* tipBar() const { return m_tipBar; }

    // Messages, the information panel, the display panel, the event log and the tips.
    MessageCentre& messageCentre() const { return *m_messages; }

    // Confirmations and checks of required fields.
    Confirmations& confirmations() const { return *m_confirmations; }
    // Downloads and the program's folders.
    FileServices& fileServices() const { return *m_fileServices; }
    // The local help pages and the web look-up of help phrases.
    HelpPages& help() const { return *m_help; }
    // The secondary windows of the window table, their placement and theming.
    SecondaryWindows& secondaryWindows() const { return *m_secondaryWindows; }
    // Who holds a shortcut.
    ShortcutQueries& shortcuts() const { return *m_shortcuts; }
    // The anchors the link dialogs offer.
    AnchorList& anchors() const { return *m_anchors; }

    // The settings the program runs with and the records read at start; null in tests that read
    // no settings file.
    SettingsLifecycle* storedSettings() const { return m_stored; }

    // Side panels show their captions as the tool-caption switch says.
    void applyToolCaptions(QObject* sender);

    // ---- Documents: the documents area of this window, its commands, menus and drops.
    WindowDocuments& windowDocuments() const { return *m_windowDocuments; }
    DocumentWorkspace* documents() const;
    // Opens a file (or switches to its tab) as the command line and the open dialog do.
    int openDocument(const QString& fileName);

    // The feature areas and wirings this window carries.
    FeatureSet& features() const { return *m_features; }
    // The temporary files to delete at the close ("Data/tmpfiles.lst"; start-up sets the file).
    PendingDeletions& temporaryFiles() { return m_temporaryFiles; }

    // The start: creation, first showing, hand-overs, the title and the developer modes.
    StartupSequence& startup() const { return *m_startup; }
    // The close request, the closing and the exit command.
    CloseSequence& closeSequence() const { return *m_closeSequence; }

    // The input dialog, the program options and the commands that open their panels.
    InputDialogCommands& inputDialogs() const { return *m_inputDialogs; }
    FrameWiring* frameWiring() const { return m_frameWiring; }
    // What the areas' panels and commands use of the main window.
    MainWindowCapabilities& capabilities() const { return *m_capabilities; }

    // The editors' events: status panels, highlight styles, the last edit.
    EditorEventWiring& editorEventWiring() const { return *m_editorEventWiring; }

signals:
    // The close went ahead and is complete: the program ends now.
    void closed();

private:
    std::unique_ptr<FeatureSet> m_features = std::make_unique<FeatureSet>();
    PendingDeletions m_temporaryFiles;
    std::unique_ptr<MainWindowCapabilities> m_capabilities;
    InputDialogCommands* m_inputDialogs = nullptr;
    WindowTable* m_windows = nullptr;
    SettingsLifecycle* m_stored = nullptr;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    WindowDocuments* m_windowDocuments = nullptr;

    FrameWiring* m_frameWiring = nullptr; // skins, tool bars, full screen, tab jumps
    void buildFrame();
    void buildLeftPanel();
    void connectCommands();
    EditorEventWiring* m_editorEventWiring = nullptr;
    QTabWidget* m_tabs = nullptr;
    ActionRegistry m_registry;
    PanelStatusBar* m_statusBar = nullptr;
    TipBar* m_tipBar = nullptr;
    QDockWidget* m_leftDock = nullptr;
    QStackedWidget* m_leftPages = nullptr;
    // The left panel's display page; its memo and message list are made when it first shows.
    QWidget* m_displayPage = nullptr;
    bool m_displayViewsMade = false;
    void makeDisplayViews();

    MessageCentre* m_messages = nullptr;
    std::unique_ptr<Confirmations> m_confirmations;
    std::unique_ptr<FileServices> m_fileServices;
    std::unique_ptr<HelpPages> m_help;
    std::unique_ptr<SecondaryWindows> m_secondaryWindows;
    std::unique_ptr<ShortcutQueries> m_shortcuts;
    std::unique_ptr<AnchorList> m_anchors;
    std::unique_ptr<StartupSequence> m_startup;
    std::unique_ptr<CloseSequence> m_closeSequence;
    bool m_closeAccepted = false;
};
