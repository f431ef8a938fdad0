#pragma once
// Something that wants an editor's keys: first (an open completion list, key commands), and
// after the editor typed them (typing aids).
class DocEditor;
class QKeyEvent;

class IEditorKeyHook
{
public:
    virtual ~IEditorKeyHook() = default;
    // True when the key was handled and the editor must not see it.
    virtual bool filterKey(DocEditor* editor, QKeyEvent* event) = 0;
    virtual void keyProcessed(DocEditor* /*editor*/, QKeyEvent* /*event*/) {}
    // The editor is being destroyed and is still whole: the last moment to let go of it.
    virtual void editorGoing(DocEditor* /*editor*/) {}
};
