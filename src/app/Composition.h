#pragma once
// The composition root: makes the program's services and windows once at start and connects
// them, here and nowhere else. The entry makes one after the process-wide set-up and runs it.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class LangDefinitions;
class SettingsLifecycle;
class SingleInstance;
class StartupSplash;
class ProgramWindows;
class OfflineReference;
class Workspaces;
class MainWindow;
class EditCommandWiring;
class CompletionFeature;
class DocumentsFeature;
class EditorFeature;
class HtmlFeature;
class SearchFeature;
class ToolsFeature;

class Composition : public QObject
{
    Q_OBJECT
public:
    // `server` hands over the names of later starts; `commandLine` are this start's names.
    Composition(SingleInstance& server, const QStringList& commandLine);
    ~Composition() override;

    // The main window's creation and first showing, then what a start shows after it.
    // After a crash the crash report assistant comes up once the window shows; `crashPicture`
    // is the window's picture taken at the crash (it goes once the assistant is done).
    void start(bool crashedBefore, const QString& crashKind = QString(), const QString& crashPicture = QString());

    MainWindow& mainWindow() { return *m_window; }

    // The feature areas' objects over a made window, each registering its own commands, panels
    // and windows; the window owns them. The composition makes them once; tests of a bare window
    // make them too.
    struct Features
    {
        DocumentsFeature* documents = nullptr;
        EditorFeature* editor = nullptr;
        HtmlFeature* html = nullptr;
        SearchFeature* search = nullptr;
        ToolsFeature* tools = nullptr;
        ProgramWindows* programWindows = nullptr;
    };
    static Features makeFeatures(MainWindow& window);
    // The features a window carries in its feature set (previews, outline, table editor, user
    // operations, file panel); makeFeatures makes them first. Tests of a bare window that need
    // only these make them here.
    static void makeWindowFeatures(MainWindow& window);
    // The edit, clipboard and small text commands over a made window; `stored` may be null.
    static EditCommandWiring* makeEditing(MainWindow& window, SettingsLifecycle* stored, QObject* parent);
    // The help and browser windows, and the program's own windows beside the main window.
    static ProgramWindows* makeHelpWindows(MainWindow& window);
    // The reference pages over the window's help window, and F1's look-up in a document through
    // them.
    static OfflineReference* makeReferences(MainWindow& window);
    // The workspaces and the window's own sections of them.
    static Workspaces* makeWorkspaces(MainWindow& window);
    // The clip libraries and completion lists; made once the settings are read.
    static CompletionFeature* makeCompletion(MainWindow& window, QObject* parent);
    // Ctrl+E and the Emmet completion list, in the window's features.
    static void makeEmmet(MainWindow& window);

private:
    void connectFrame();
    void showStartWindows();
    void showCrashAssistant(const QString& kind, const QString& picture);

    std::unique_ptr<StartupSplash> m_splash;
    std::unique_ptr<SettingsLifecycle> m_settings;
    // Read by the window, its editors and every feature: made before the window, gone after it.
    std::unique_ptr<LangDefinitions> m_definitions;
    std::unique_ptr<MainWindow> m_window;
    EditCommandWiring* m_editing = nullptr;
    QVector<QStringList> m_insertRows; // the line inserts' rows when no settings file is read
    Features m_features;
};
