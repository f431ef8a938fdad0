#pragma once
// The comparison commands: choosing the left and right texts (a file, the file the clipboard
// names, the clipboard's text, the active document, its selection), comparing, stepping
// through differences, copying lines, opening lines in their documents and taking differences
// over, and comparing a file on disk with its document. They own the comparison panel and
// its single result page.
#include <QObject>
#include <QPointer>

#include "documents/compare/ComparisonState.h"
#include "core/commands/CommandId.h"

class ActionRegistry;
class ComparisonPage;
class ComparisonPanel;
class EditorView;
class Document;
class DocumentWorkspace;
class QAction;
class QColor;
class QMainWindow;
class TextComparerTab;

class ComparisonCommands : public QObject
{
    Q_OBJECT
public:
    // The commands the panel runs by number.
    enum Command {
        LoadLeft = 1,
        LoadRight = 2,
        Compare = 3,
        PreviousDifference = 4,
        NextDifference = 5,
        CopyLeftLines = 6,
        CopyRightLines = 7,
        OpenLeftLine = 8,
        OpenRightLine = 9,
        TakeOverIntoLeft = 10,
        TakeOverIntoRight = 11,
        OverwriteLeftDocument = 12,
        OverwriteRightDocument = 13,
    };

    // Connects the registry's comparison commands; the panel docks on `window`.
    ComparisonCommands(DocumentWorkspace& workspace, ActionRegistry& actions, QMainWindow* window, QObject* parent = nullptr);
    ~ComparisonCommands() override;

    ComparisonPanel* panel() const { return m_panel; }
    ComparisonPage* page() const;

    // Runs one command. Loads take a source name and kind; `refresh` loads a document side by
    // its stored name instead of the active document's.
    void run(Command command, const QString& sourceName = QString(), ComparisonSource source = ComparisonSource::File,
             bool showChangedBar = false, bool refresh = false);
    // Both sides again from their stored names and kinds, then compare.
    void refresh();
    // The file on disk (left) against a document (right; nullptr the active one). Nothing
    // unless the file exists and the document has text.
    void compareFileWithDocument(const QString& fileName, Document* document = nullptr, bool showChangedBar = false);
    // Frees the result page (nullptr: the active one) and closes the panel.
    void freePage(ComparisonPage* page = nullptr);
    // Shows or hides the panel, ticking its command.
    void showPanel(bool on);
    // The text comparer: a tab of two editors in the document page control.
    void showTextComparerTab();
    // Closing: every comparison stops and the pages go.
    void shutdown();

    // Puts one line edit into an editor as one undoable step.
    static bool applyLineEdit(EditorView& editor, const LineEdit& edit);

signals:
    // A comparison of a page ended (shown, identical, cancelled or failed).
    void comparisonDone();
    // The shared context menu of a kind: 33 for a page tab, 41 and 42 for a half of the grid.
    void sharedMenuRequested(int kind);
    // The panel's command ran (shown or hidden).
    void panelCommandRun();

private:
    bool checked(ActionId name) const;
    void connectActions();
    void connectPage(ComparisonPage* page);
    void chooseSource(ComparisonSide side, ComparisonSource source);
    void loadSide(ComparisonPage* page, ComparisonSide side, QString name, ComparisonSource source, bool refresh);
    Document* documentNamed(const QString& name) const;
    // Shows a side's source at a line (opening its file when needed); the editor, or nullptr.
    EditorView* showSource(const QString& name, int line, const QColor& rowColor);
    void takeOver(const QString& name, const LineEdit& edit, const QColor& rowColor);
    void overwriteDocument(ComparisonSide target);
    void afterEdit();
    // A document that a side of the page was read from closed.
    void documentClosed(Document* document);

    DocumentWorkspace& m_workspace;
    ActionRegistry& m_actions;
    ComparisonPanel* m_panel = nullptr;
    QPointer<TextComparerTab> m_comparerTab;
};
