#pragma once
// The view of a DocEditor the commands of this folder work on: the text read once per command,
// positions in UTF-16 characters.
#include <QString>

class DocEditor;

class EditorAdaptor
{
public:
    explicit EditorAdaptor(DocEditor* editor);

    DocEditor* editor() const { return m_editor; }
    const QString& text() const { return m_text; }
    qint64 selStart() const;  // characters before the selection or caret
    qint64 selLength() const; // characters selected
    int caretLine() const;    // 0-based
    int caretColumn() const;  // 1-based, in characters
    QString lineText(int line) const;
    bool hasSelection() const;

    // Selection from start over length characters; a negative length runs backwards.
    void setSelection(qint64 start, qint64 length);
    void replaceSelection(const QString& s);
    void insertAtCaret(const QString& s);
    void replaceAll(const QString& s); // one undoable step
    void refresh();                    // reread the text after a change

private:
    DocEditor* m_editor;
    QString m_text;
};
