#pragma once
// The formatting and insert commands of the HTML tools: the template commands (mi_bold ...
// mi_nbsp), the heading and its menu (mi_heading), the entity menu (mi_hunchar), the comment
// toggle (mi_comment, mi_commentrep), the date stamp (mi_datetime) and the folder of the created
// websites (mi_projects), and the character table (mi_character). Everything they put in goes through the insertion routine.
#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

#include "html/formatting/FormattingCode.h"

class ActionRegistry;
class ActiveDocument;
class ContextMenuHost;
class QAction;
class EditorView;
class DocumentOpener;
class InputPanels;
class LangDefinitions;
class MarkupInserter;
class QMenu;
class QWidget;
class TemplateInsertion;

class FormattingCommands : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        MarkupInserter& markup;
        TemplateInsertion& templates;
        LangDefinitions& definitions;
        DocumentOpener& opener; // shows the websites' folder in the file pane
        InputPanels& panels;
        // Today, for the date stamp; a test fixes it.
        std::function<QDate()> today;
    };
    FormattingCommands(QWidget* window, ActionRegistry& actions, ActiveDocument& document, Services services);

    // The comment toggle in a language (empty: the one at the caret); the general language asks
    // for one through the comment-language menu.
    void insertComment(const QString& language);
    // The heading the command's caption names ("H1" ... "H6"), wrapped around a selection.
    void insertHeading();
    // Text as HTML entities at the caret; `remember` makes it the entity command's caption.
    bool insertEntities(const QString& text, bool remember);
    // The used-actions history records the run-time items, and finds the headings' and the
    // special characters' items again by their number.
    void contributeMenus(ContextMenuHost& menus);

signals:
    // A menu item made at run time was used: the recently used commands take it.
    void commandRecorded(QObject* sender);
    // A command asks for the shared context menu of a kind (7 the date texts, 17 the comment
    // languages), at the mouse or at the caret.
    void sharedMenuWanted(int kind, bool atMouse);

private:
    // The active document when it can be edited; otherwise says why not and gives null.
    EditorView* editableDocument() const;
    void runTemplateCommand(int entry, const QString& parameters, int caretBack, bool select);
    // The repeat entry of a menu: `value` is what it inserts, its caption names it.
    void setRepeated(OwnedId<Area::Html> id, const QString& value);
    void fillHeadingMenu(QMenu* menu);
    void fillEntityMenu(QMenu* menu);
    void toggleLineComment(EditorView* editor, const formatting::CommentMarkers& markers);
    void insertDate();
    void showProjects();
    void showMoreCharacters();
    void showCharacterTable();

    QWidget* m_window;
    ActionRegistry& m_actions;
    ActiveDocument& m_document;
    Services m_services;
    QString m_lastCommentLanguage;         // what mi_commentrep repeats
    QString m_repeatedHeading;             // what mi_heading inserts ("H2")
    QString m_repeatedCharacter;           // what mi_hunchar inserts
    QHash<int, QAction*> m_headingItems;   // by level
    QHash<int, QAction*> m_characterItems; // by place, from 1
};
