#pragma once
// The document overview as the main window uses it: the panel "tool_overview" with one
// structure tree per document, and the commands of the "Áttekintő" category: refresh
// (mioverview1), follow the caret (mi_overview2), keep the tree where it is (mi_overview3),
// what activating a node does (mi_overview4 select its code, mi_overview7 insert its snippet),
// expand and collapse (mi_overview5, mi_overview6), the grouped view (mi_overview9), and the
// panel's own command mi_overview. It takes its commands from the action table and handles
// them; the main window only places them.
#include <functional>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include "core/commands/CommandId.h"

class ActionRegistry;
class DocEditor;
class Document;
class DocumentTabs;
class LangDefinitions;
class OutlinePage;
struct OutlineLanguage;
class OutlinePanel;
class QAction;
class QMainWindow;
class QMenu;
class RangePreview;

class OutlineFeature : public QObject
{
    Q_OBJECT
public:
    // `modeMenu` is the editing-mode menu "lst_prgmode", offered when the mode has no definition.
    OutlineFeature(LangDefinitions& defs, QMainWindow* window, ActionRegistry& actions, DocumentTabs& tabs, QMenu* modeMenu);
    ~OutlineFeature() override;

    // The checks that come from the settings (363, 365, 428): call once they are read.
    void applySettings();

    OutlinePanel* panel() const { return m_panel; }
    OutlinePage* activePage() const;

    // mioverview1: a new tree of the active document; false (with the warning and the mode
    // menu) when its mode has no definition.
    bool refresh();
    // The node that holds the caret, when the tree follows the caret.
    void followCaret();
    // The delayed refresh after edits: a new tree when the panel shows and its flag is on.
    void refreshAfterEdits();
    // With the file preview on (mi_filepreview), an activated node shows its document's range
    // through `preview`, and so does a node that becomes current while the preview panel shows.
    void setRangePreview(RangePreview* preview) { m_rangePreview = preview; }

signals:
    // The structure could not be followed: the user asks for the markup check.
    void markupCheckRequested();

private:
    void runCommand(ActionId command);
    // The definition the active document's mode parses with; its name is empty when it has none.
    OutlineLanguage definition() const;
    // The warning that the mode has no definition, and the mode menu at the mouse.
    void askForMode();
    void activate(OutlinePage* page, int node, bool returnFocus);
    // The file preview of a node's range; false when the preview is off or not wired.
    bool previewNode(OutlinePage* page, int node);
    OutlinePage* pageFor(Document* document);
    void documentShown();
    void followEditor(DocEditor* editor);
    bool checked(ActionId name) const;

    LangDefinitions& m_defs;
    QMainWindow* m_window;
    ActionRegistry& m_actions;
    DocumentTabs& m_tabs;
    QPointer<QMenu> m_modeMenu;
    OutlinePanel* m_panel = nullptr;
    QHash<const Document*, quint64> m_parsed; // the revision of the text each tree was built from
    bool m_moving = false;                    // the caret moves because of the tree
    bool m_shownOnce = false;
    RangePreview* m_rangePreview = nullptr;
};
