#pragma once
// The HTML area's part of the shared context menu: the font sizes (kind 5), the date and time
// texts (kind 7), the paste-special items (kind 25) and the comment languages (kind 17), each
// inserted at the caret through the markup routine.
#include <QObject>

class ActiveDocument;
class ContextMenuHost;
class DocumentOpener;
class EditorFeature;
class FormattingCommands;
class MarkupInserter;
struct UniversalMenuItem;

class HtmlMenuItems : public QObject
{
    Q_OBJECT
public:
    struct Services
    {
        ContextMenuHost& menus;
        ActiveDocument& activeDocument;
        MarkupInserter& markup;
        DocumentOpener& opener;
        FormattingCommands* formatting = nullptr; // the comment command; nullptr: its items come later
        EditorFeature* editor = nullptr;          // the template editor a font size opens with Shift
    };
    HtmlMenuItems(const Services& services, QObject* parent);

private:
    void insertText(const QString& text, int caretBack = 0);
    void insertFontSize(const QString& caption);
    void pasteSpecial(const UniversalMenuItem& item);

    Services m_services;
};
