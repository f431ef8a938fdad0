#pragma once
// The built-in multi-language highlighter of web pages: HTML with CSS inside <style>,
// JavaScript inside <script> and PHP between "<?" and "?>" anywhere. Everything it must carry
// from one line to the next (the language, the open comment or string, the tag being read and
// the place PHP returns to) lives in the per-line state.
#include "editor/highlight/LineScanner.h"

class WebScanner : public LineScanner
{
public:
    enum Attr {
        Text,
        Tag,
        AttrName,
        AttrValue,
        HtmlComment,
        Entity,
        Declaration,
        JsText,
        JsKeyword,
        JsString,
        JsComment,
        JsNumber,
        CssSelector,
        CssProperty,
        CssValue,
        CssComment,
        CssPunct,
        PhpDelimiter,
        PhpText,
        PhpKeyword,
        PhpVariable,
        PhpString,
        PhpComment,
        PhpNumber,
        AttrCount
    };

    int scanLine(QStringView line, int state, QVector<StyleRun>& runs) const override;
    int attributeCount() const override { return AttrCount; }
    HighlightAttribute attribute(int index) const override;
    HighlightAttribute darkAttribute(int index) const override;
    QString languageName() const override { return QStringLiteral("HTML+JS+PHP+STYLE"); }

    static bool isJsKeyword(QStringView word);
    static bool isPhpKeyword(QStringView word);
};
