#pragma once
// "Kiemelés" (mihighlightwords): the command highlights every occurrence of the selected text,
// or of the word at the caret (again: switches it off); once a QAction, it drops down a menu of
// the highlight styles and their settings panel.
#include <QObject>

class ActionRegistry;
class ActiveDocument;
class EditorEvents;
class HighlightStyles;
class InputPanels;
class QWidget;

class HighlightWordsCommand : public QObject
{
    Q_OBJECT
public:
    HighlightWordsCommand(EditorEvents& events, HighlightStyles& styles, const ActionRegistry& actions, ActiveDocument& document,
                          InputPanels& panels, QWidget* window, QObject* parent = nullptr);

signals:
    // A style was chosen from the menu.
    void styleChosen(const QString& name);

private:
    EditorEvents& m_events;
    ActiveDocument& m_document;
};
