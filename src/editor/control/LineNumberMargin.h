#pragma once
// The line-number margin of an editor as the margin options ask: shown or not, numbers or not,
// numbering from zero, leading zeros up to a digit count. The editor component numbers only
// from one without zeros, so the other forms are drawn as margin text of the lines in view.
#include <QObject>
#include <QString>

class DocEditor;
class QsciScintilla;

struct LineNumberStyle
{
    bool visible = true;       // the margin itself
    bool numbers = true;       // line numbers in it
    bool fromZero = false;     // the first line is number 0
    bool leadingZeros = false; // numbers padded with zeros to `digits`
    int digits = 3;            // the least number of digits the margin has room for
    bool operator==(const LineNumberStyle&) const = default;
};

class LineNumberMargin : public QObject
{
    Q_OBJECT
public:
    // The text of line `line` (0-based) in the margin; empty without numbers.
    static QString label(int line, const LineNumberStyle& style);
    // How many digits the margin has room for with `lineCount` lines.
    static int digitsFor(int lineCount, const LineNumberStyle& style);
    // Puts the style on the editor's margin 0 and keeps it up to date while the text changes.
    static void apply(DocEditor* editor, const LineNumberStyle& style);
    // The style the editor's margin shows (the default style when none was applied).
    static LineNumberStyle styleOf(const DocEditor* editor);

private:
    LineNumberMargin(QsciScintilla* editor);
    void setStyle(const LineNumberStyle& style);
    void refresh();
    void fillVisibleLines();

    QsciScintilla* m_editor;
    LineNumberStyle m_style;
    bool m_applied = false;
    int m_digits = 0;
};
