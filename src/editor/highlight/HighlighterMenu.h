#pragma once
// The highlighter popup: the eight built-in highlighters, a submenu of every definition file,
// and one item per definition file used so far. Choosing an item stores the document's entry
// and applies it.
#include <functional>
#include <QObject>

class HighlighterStore;
class QAction;
class QMenu;
class DocEditor;

class HighlighterMenu : public QObject
{
    Q_OBJECT
public:
    using EditorProvider = std::function<DocEditor*()>;
    // `activeEditor` gives the editor of the active document (nullptr when none); `store` holds
    // the documents' definition files.
    HighlighterMenu(QMenu* menu, HighlighterStore& store, EditorProvider activeEditor);

    // Adds a checkable item for a definition file (once).
    void addDefinitionItem(const QString& fileName);
    // Checks the item of the active editor's highlighter; `mihighsTag` is the tag of the
    // current-highlighter item (the built-in code).
    void checkActiveHighlighter(DocEditor* editor, int mihighsTag);
    // A built-in item (code) or a file chosen for the active document.
    void choose(const QString& entry);

    QMenu* menu() const { return m_menu; }

signals:
    // A choice was applied (to refresh the current-highlighter item).
    void applied(const QString& caption, const QString& hint, int tag);

private:
    void fillFilesSubmenu();
    QMenu* m_menu;
    HighlighterStore& m_store;
    EditorProvider m_activeEditor;
    QMenu* m_files = nullptr;
};
