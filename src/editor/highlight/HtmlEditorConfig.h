#pragma once
// The editor settings of the options pages put on one editor (font, tabs, indentation, special
// characters, active line, selection colours, ...), and the base colours and font that an
// editor's highlighter draws plain text with.
#include <QString>

#include "core/settings/Setting.h"
#include "editor/control/LineNumberMargin.h"

class QPalette;
class DocEditor;

class HtmlEditorConfig
{
public:
    // resetHighlighter takes the highlighter off, keeping the selection.
    static void configureForHtml(DocEditor* editor, bool resetHighlighter);
    // Gives the editor's highlighter (when it is one of ours) the editor's font and colours.
    static void applyLexerBase(DocEditor* editor);
    // The same with the text and page colours of `pal` (white paper for printing and export).
    static void applyLexerBase(DocEditor* editor, const QPalette& pal);
    // Gutter colours: the dark theme's own colours of settings 16 and 51, else the window's.
    static void applyGutterColours(DocEditor* editor);

    // The margin of settings 0 to 4: shown, numbers, from zero, leading zeros, digit count.
    static LineNumberStyle lineNumberStyle();

    // The setting; when empty its default; when that is empty too, `fallback`.
    static int intSetting(Setting setting, int fallback);
    static QString stringSetting(Setting setting, const QString& fallback);
};
