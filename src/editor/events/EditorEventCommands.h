#pragma once
// The commands over the editors' events: Alt+F1 and Alt+F2 (miglobal1, miglobal2) step to the
// previous and next highlighted word, and mi_text7 and mi_text8 indent and unindent the
// selected lines (the caret's line without a selection) of the active document.
#include <QObject>

class ActionRegistry;
class ActiveDocument;
class EditorEvents;

class EditorEventCommands : public QObject
{
public:
    EditorEventCommands(EditorEvents& events, ActionRegistry& actions, ActiveDocument& active, QObject* parent = nullptr);
};
