#pragma once
// The editor settings of the options pages put on one editor (font, tabs, indentation, special
// characters, active line, selection colours, ...), and the base colours and font that an
// editor's highlighter draws plain text with.
class QsciScintilla;

class EditorConfig
{
public:
    // resetHighlighter takes the highlighter off, keeping the selection.
    static void HtmlConfig(QsciScintilla* editor, bool resetHighlighter);
    // Gives the editor's highlighter (when it is one of ours) the editor's font and colours.
    static void applyLexerBase(QsciScintilla* editor);

    static int intSetting(int index, int fallback);
    static QString stringSetting(int index, const QString& fallback);
};
