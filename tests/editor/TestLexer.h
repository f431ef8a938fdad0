/*
 * Splits the whole text into runs and gives each run one of three styles, so that tests have
 * comments and addresses to find. When the editor asks for styling, the text is fetched as bytes
 * and walked once from the start; every pass of the loop measures one run, styles it and goes on
 * behind it.
 */
#pragma once
// A small highlighter for the tests: "/*...*/" comments are style 2, runs that start with
// "http" up to a blank or quote are style 1 (addresses), the rest style 0.
#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>

class TestLexer : public QsciLexerCustom
{
public:
    enum { Plain = 0, Url = 1, Comment = 2 };
    using QsciLexerCustom::QsciLexerCustom;
    const char* language() const override { return "test"; }
    QString description(int style) const override
    {
        switch (style) {
        case Plain:
            return QStringLiteral("Plain");
        case Url:
            return QStringLiteral("Url");
        case Comment:
            return QStringLiteral("Comment");
        }
        return {};
    }
    QColor defaultColor(int style) const override
    {
        return style == Comment ? QColor(0, 128, 0) : style == Url ? QColor(0, 0, 255) : QColor(0, 0, 0);
    }
    void styleText(int start, int end) override
    {
        QsciScintilla* ed = editor();
        // A lexer not yet attached to an editor has no text to style.
        if (!ed)
            return;
        // Restyle from the document start: the fixtures are tiny.
        const int len = int(ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        // One byte more than the text, because SCI_GETTEXT also writes a terminating zero.
        QByteArray bytes(len + 1, '\0');
        ed->SendScintilla(QsciScintillaBase::SCI_GETTEXT, long(len + 1), bytes.data());
        bytes.truncate(len);
        startStyling(0);
        int i = 0;
        while (i < len) {
            int j = i;
            int style = Plain;
            if (bytes.mid(i, 2) == "/*") {
                int close = bytes.indexOf("*/", i + 2);
                j = close < 0 ? len : close + 2;
                style = Comment;
            } else if (bytes.mid(i, 4) == "http") {
                while (j < len && bytes[j] != ' ' && bytes[j] != '"' && bytes[j] != '\n')
                    ++j;
                style = Url;
            } else {
                while (j < len && bytes.mid(j, 2) != "/*" && bytes.mid(j, 4) != "http")
                    ++j;
            }
            // Lengths are in bytes, as Scintilla counts them. No run is empty, so the loop ends.
            setStyling(j - i, style);
            i = j;
        }
        Q_UNUSED(start);
        Q_UNUSED(end);
    }
};
