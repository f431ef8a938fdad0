#pragma once
// A highlighter that styles the text line by line in UTF-16 units; the byte positions, line
// states and styling calls of QScintilla stay here. Styling is incremental: QScintilla asks only
// for the lines from the first changed one to the end of what it must show, and every line's end
// state is kept as its line state.
#include <QByteArray>
#include <QList>
#include <QString>

#include <Qsci/qscilexercustom.h>

class LineLexer : public QsciLexerCustom
{
    Q_OBJECT
public:
    using QsciLexerCustom::QsciLexerCustom;

    // The style the editor paints the text without a highlighter's word on it.
    static constexpr int DefaultStyle = 32;

    void styleText(int start, int end) final;
    // Styles and line states left by another highlighter mean nothing here: start over.
    void setEditor(QsciScintilla* editor) override;

protected:
    struct Run
    {
        int length; // in UTF-16 units
        int style;
    };
    // The runs of one line (its line end included) and the state at its end, from the state at
    // the end of the line before (0 before the first line). Text past the runs gets style 0.
    virtual int scanLine(const QString& line, int state, QList<Run>& runs) = 0;
    virtual bool canScan() const { return true; }
    // Forgets every style and line state and styles the text anew.
    void restyleAll();

private:
    // Styles whole lines from `line` to `lastLine` starting in `state`; their end states become
    // their line states when `keepStates`.
    void styleLines(int line, int lastLine, int state, bool keepStates);

    QList<Run> m_runs;
    QByteArray m_styles;
};
