#pragma once
// Two editor options the editor component has no switch for: lines scrolled per wheel notch,
// and trailing blanks trimmed from a line when the caret leaves it.
#include <QObject>

class DocEditor;
class QsciScintilla;

class EditorBehaviour : public QObject
{
    Q_OBJECT
public:
    // Puts the options on the editor (attaching the behaviour once).
    static void apply(DocEditor* editor, int wheelLines, bool trimTrailingBlanks);
    static int wheelLines(const DocEditor* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EditorBehaviour(QsciScintilla* editor);
    void caretMoved(int line);

    QsciScintilla* m_editor;
    int m_wheelLines = 3;
    bool m_trim = false;
    int m_line = 0;
    int m_wheelRest = 0;
};
