#pragma once
// The highlighter popup: the eight built-in highlighters, a submenu of every definition file,
// and one item per definition file used so far. Choosing an item stores the document's entry
// and applies it. The first two built-in items are the commands mihtml and mihtmlsimple of the
// action table, so the settings menu's "Színkiemelők" offers and ticks the same choice.
#include <functional>
#include <QList>
#include <QObject>

class ActionRegistry;
class ActiveDocument;
class HighlighterStore;
class QAction;
class QMenu;
class DocEditor;

class HighlighterMenu : public QObject
{
    Q_OBJECT
public:
    // `document` is the active document whose highlighter the menu shows and sets; `store` holds
    // the documents' definition files. With `commands`, the table's two HTML commands are the
    // first two items and the settings menu of highlighters ticks the active one too.
    HighlighterMenu(QMenu* menu, HighlighterStore& store, const ActiveDocument& document, const ActionRegistry* commands = nullptr);

    // Adds a checkable item for a definition file (once); a built-in code or nothing adds none.
    void addDefinitionItem(const QString& fileName);
    // Checks the item of the active editor's highlighter; `mihighsTag` is the tag of the
    // current-highlighter item (the built-in code).
    void checkActiveHighlighter(DocEditor* editor, int mihighsTag);
    // The same with the tag of the highlighter shown last (`setCurrentTag`, or the last choice).
    void checkActiveHighlighter(DocEditor* editor) { checkActiveHighlighter(editor, m_tag); }
    void setCurrentTag(int tag) { m_tag = tag; }
    // A built-in item (code) or a file chosen for the active document.
    void choose(const QString& entry);

    QMenu* menu() const { return m_menu; }

signals:
    // A choice was applied (to refresh the current-highlighter item).
    void applied(const QString& name, const QString& hint, int tag);

private:
    void fillFilesSubmenu();
    QMenu* m_menu;
    HighlighterStore& m_store;
    const ActiveDocument& m_document;
    QMenu* m_files = nullptr;
    QList<QAction*> m_builtins; // codes 0-7
    int m_tag = -1;             // the built-in code of the highlighter shown last
};
