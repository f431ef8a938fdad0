#pragma once
// The main window's side of the editors' events: the status change that keeps the status bar,
// the tab caption and the edit commands in step with the active editor, the text change and
// focus events, the highlight styles with their submenu, the stepping between highlighted
// words, and what the editors' typing aids and links ask of the rest of the program.
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVector>

class DocEditor;
class Document;
class EditorEventBridge;
class EditorEvents;
class HighlightStyles;
class LastEditJump;
class ActionRegistry;
class WindowDocuments;
class MessageCentre;
class PanelStatusBar;
class QMainWindow;
class SettingsLifecycle;
class StartupSequence;
class WindowHost;
struct FeatureSet;

class EditorEventWiring : public QObject
{
public:
    // What the editors' events reach of the window's parts; `host` gives the active document,
    // opening documents and the input dialog's panels; `stored` (may be null) keeps the styles.
    struct Services
    {
        QMainWindow& window;
        ActionRegistry& actions;
        const FeatureSet& features;
        WindowDocuments& documents;
        WindowHost& host;
        MessageCentre& messages;
        PanelStatusBar& statusBar;
        StartupSequence& startup;
        SettingsLifecycle* stored = nullptr;
    };
    explicit EditorEventWiring(const Services& services);

    EditorEvents* editorEvents() const { return m_editorEvents; }
    HighlightStyles* highlightStyles() const { return m_highlightStyles; }
    // The styles the settings file stored ("Text highlights"); none gives the built-in ones.
    void loadHighlightStyles(const QVector<QStringList>& records);
    // A document's editor reports its changes here.
    void connectEditor(DocEditor* editor);
    // The status change: status panels, tab caption and edit commands follow the active editor.
    void updateEditorPanels();
    // Focus entered a document's editor.
    void editorEntered(DocEditor* editor);
    // Where the text was last changed, and the jump back there (mi_lstedt).
    LastEditJump& lastEdit() { return *m_lastEdit; }

private:
    // The highlighted text takes the colours of the named style.
    void applyHighlightStyle(const QString& name);
    void editorTextChanged(DocEditor* editor);
    // The file's size as the status bar shows it; -1 for a document without file.
    qint64 recordedFileSize(const Document* document);

    Services m_s;
    EditorEvents* m_editorEvents = nullptr;
    EditorEventBridge* m_editorBridge = nullptr;
    HighlightStyles* m_highlightStyles = nullptr;
    QHash<QString, qint64> m_fileSizes;
    LastEditJump* m_lastEdit = nullptr;
};
