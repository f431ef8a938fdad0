#pragma once
// Character-position view of a QsciScintilla: the commands of this folder count UTF-16
// characters, the control counts bytes. Built per command; it reads the text once.
#include <QString>

class QsciScintilla;

class EditorAdaptor
{
public:
    explicit EditorAdaptor(QsciScintilla* editor);

    QsciScintilla* editor() const { return m_editor; }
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
    int toBytes(qint64 chars) const;
    qint64 toChars(int bytes) const;
    QsciScintilla* m_editor;
    QString m_text;
    QByteArray m_bytes;
    bool m_utf8 = true;
};
