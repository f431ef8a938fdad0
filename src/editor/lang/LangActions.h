#pragma once
// The main window's actions of the language features: the thirteen selection and jump
// commands with their two menus, the tag commands, the formatter menu "Külalak formázása" and
// the editor-mode menu. They act on whatever editor `activeEditor` gives (none: nothing).
#include <QHash>
#include <QMenu>
#include <QObject>
#include <functional>

class ActionRegistry;
class ContextMenuHost;
class QWidget;
class QAction;
class ActiveDocument;
class DocEditor;
class LangDefinitions;

class LangActions : public QObject
{
    Q_OBJECT
public:
    // The commands act on the editor of `document`, the active document.
    LangActions(LangDefinitions& defs, const ActiveDocument& document, QObject* parent = nullptr);

    // By object name: "mi_sel1" .. "mi_goto8", "mi_select", "mi_gotos", "mi_searchtag",
    // "mi_searchinstag", "mi_selectactualtag", "mi_insertcustomtag", "mi_proglangsoption",
    // "mireformatcodeinfo", "mi_progmode1", "mi_progmode3".
    QAction* action(const QString& name) const { return m_actions.value(name); }
    QList<QAction*> actions() const { return m_actions.values(); }

    QMenu* formatMenu() const { return m_formatMenu; } // mi_parse

    // The table's commands these actions stand for (the tag commands, the languages' options)
    // run them, with their keys; the table's "Külalak formázása" opens the format menu.
    void serveCommands(ActionRegistry& registry);
    // mi_select and mi_gotos show the shared menu's kinds 36 and 37 at the caret, which list the
    // selection and jump items.
    void contributeMenus(ContextMenuHost& menus);
    // The actions' keys work anywhere in `keysOwner` (the main window).
    void addKeysTo(QWidget* keysOwner) const;
    QMenu* modeMenu() const { return m_modeMenu; } // lst_prgmode

    // The clips panel's "Jelenlegi lista rögzítése" (mi_clip1).
    void setClipListLocked(bool locked) { m_clipLocked = locked; }

    // Rebuilds the language items of both menus from the definitions.
    void rebuildLanguageMenus();
    // lstprgmode1Click: an item of the editor-mode menu was chosen.
    void chooseMode(const QString& caption, int tag);

signals:
    void openDefinitionsRequested();          // Data/programmodes.ini in an editor tab
    void helpRequested(const QString& topic); // "reformatcode"
    void documentModeChanged(const QString& mode);
    void completionTriggerChanged(QChar trigger);
    void clipLibraryRequested(const QString& path);
    void referenceBookChanged(const QString& path, const QString& caption);
    void caseRuleChanged(bool caseSensitive);
    // mi_select and mi_gotos: the shared context menu's kind 36 or 37, at the caret.
    void sharedMenuRequested(int kind);

private:
    QAction* add(const QString& name, const QString& caption, const QString& category, const QKeySequence& shortcut = QKeySequence());
    void modeMenuAboutToShow();
    LangDefinitions& m_defs;
    const ActiveDocument& m_document;
    QHash<QString, QAction*> m_actions;
    QMenu* m_formatMenu = nullptr;
    QMenu* m_modeMenu = nullptr;
    QAction* m_formatTail = nullptr; // separator before the fixed tail of mi_parse
    QList<QAction*> m_formatItems;
    QList<QAction*> m_modeItems;
    bool m_clipLocked = false;
    bool m_rebuilding = false;
};
