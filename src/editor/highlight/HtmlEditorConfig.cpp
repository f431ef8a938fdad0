#include "editor/highlight/HtmlEditorConfig.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include "editor/control/BuiltInLexers.h"
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"

#include "editor/control/EditorBehaviour.h"
#include "editor/control/LineNumberMargin.h"
#include "editor/highlight/DarkLook.h"
#include "editor/highlight/ScannerLexer.h"
#include "core/Services.h"
#include "core/SoftAssert.h"

namespace {

// "RRGGBB" or "#RRGGBB"; invalid gives `fallback`.
QColor htmlHex(const QString& text, const QColor& fallback)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    bool ok = false;
    const uint v = t.toUInt(&ok, 16);
    if (!ok || t.size() != 6)
        return fallback;
    return QColor(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF));
}

QFont editorFont()
{
    QFont f(HtmlEditorConfig::stringSetting(Setting::EditorFontName, QStringLiteral("Courier New")));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(std::max(1, HtmlEditorConfig::intSetting(Setting::EditorFontSize, 10)));
    const int style = HtmlEditorConfig::intSetting(Setting::EditorFontStyle, 0);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
}

} // namespace

int HtmlEditorConfig::intSetting(Setting setting, int fallback)
{
    const Settings& s = nrv::settings();
    int v = s.integer(setting);
    if (v == -1 && s.text(setting).isEmpty())
        v = s.defaultInteger(setting);
    return v == -1 && s.text(setting).isEmpty() ? fallback : v;
}

QString HtmlEditorConfig::stringSetting(Setting setting, const QString& fallback)
{
    QString v = nrv::settings().text(setting);
    if (v.isEmpty())
        v = nrv::settings().defaultText(setting);
    return v.isEmpty() ? fallback : v;
}

LineNumberStyle HtmlEditorConfig::lineNumberStyle()
{
    LineNumberStyle style;
    style.visible = intSetting(Setting::MarginV, 1) == 1;
    style.numbers = intSetting(Setting::MarginC, 1) == 1;
    style.fromZero = intSetting(Setting::MarginZ, 0) == 1;
    style.leadingZeros = intSetting(Setting::MarginL, 0) == 1;
    // A digit count that is no number counts as two, as on the margin page.
    bool ok = false;
    const int digits = stringSetting(Setting::MarginD, QStringLiteral("3")).trimmed().toInt(&ok);
    style.digits = ok ? std::clamp(digits, 1, 9) : 2;
    return style;
}

void HtmlEditorConfig::applyGutterColours(DocEditor* editor)
{
    NRV_CHECK(editor, return );
    const QPalette pal = QApplication::palette();
    QColor back = pal.color(QPalette::Window), fore = pal.color(QPalette::WindowText);
    // The dark switch sets 16 and 51 together with the own-colours setting 5; without that the
    // light defaults of 16 and 51 would put a white gutter beside a dark page.
    if (intSetting(Setting::ProgramDarkmode, 0) != 0 && intSetting(Setting::ProgramCustomProgramColor, 0) == 1) {
        back = htmlHex(stringSetting(Setting::ProgramColorBackground, QString()), back);
        fore = htmlHex(stringSetting(Setting::ProgramColorFont, QString()), fore);
    }
    editor->look().setGutterColors(back, fore);
}

void HtmlEditorConfig::applyLexerBase(DocEditor* editor)
{
    applyLexerBase(editor, QApplication::palette());
}

void HtmlEditorConfig::applyLexerBase(DocEditor* editor, const QPalette& pal)
{
    NRV_CHECK(editor, return );
    const QFont font = editorFont();
    const bool dark = DarkLook::inUse();
    if (auto* lexer = qobject_cast<ScannerLexer*>(editor->look().lexer())) {
        lexer->setDark(dark);
        lexer->setBase(pal.color(QPalette::Text), pal.color(QPalette::Base), font);
    } else if (QsciLexer* other = editor->look().lexer()) {
        other->setDefaultFont(font);
        other->setFont(font, -1);
        other->setDefaultPaper(pal.color(QPalette::Base));
        other->setDefaultColor(pal.color(QPalette::Text));
        // The lexer's own colours, or their dark variant; its white page becomes the theme's.
        for (int style = 0; style < 128; ++style) {
            if (other->description(style).isEmpty())
                continue;
            const QColor paper = other->defaultPaper(style);
            const bool plainPaper = paper == QColor(Qt::white);
            other->setPaper(plainPaper ? pal.color(QPalette::Base) : dark ? DarkLook::background(paper) : paper, style);
            const QColor colour = other->defaultColor(style);
            other->setColor(dark ? DarkLook::foreground(colour) : colour, style);
        }
    }
}

void HtmlEditorConfig::configureForHtml(DocEditor* editor, bool resetHighlighter)
{
    NRV_CHECK(editor, return );
    // 1: gutter
    LineNumberMargin::apply(editor, lineNumberStyle());
    applyGutterColours(editor);
    // 3: lines per wheel notch (and 10: trailing blanks), done by the editor's behaviour;
    // 4: the undo limit has no counterpart in the editor component, which keeps every step.
    EditorBehaviour::apply(editor, intSetting(Setting::EditorMouseWheel, 7), intSetting(Setting::EditorTrimSpaces, 0) == 1);
    editor->setProperty("nrvUndoLimit", intSetting(Setting::EditorUndo, 5000));
    // 5, 6: font and theme colours
    const QFont font = editorFont();
    editor->look().setFont(font);
    const QPalette pal = QApplication::palette();
    editor->look().setPaper(pal.color(QPalette::Base));
    editor->look().setColor(pal.color(QPalette::Text));
    applyLexerBase(editor);
    // 7: auto indent
    editor->setAutoIndent(intSetting(Setting::EditorAutoIndent, 1) == 1);
    // 8: with the setting on (the default) the caret stays inside the line: a click past a line
    // end would otherwise fill the gap with blanks when typing
    editor->setFreeCaret(intSetting(Setting::EditorScrollPastEol, 1) != 1);
    // 9: special characters
    const bool special = intSetting(Setting::EditorSpecialChars, 0) == 1;
    editor->look().setShowSpecialChars(special);
    // 11, 12: tabs
    editor->setTabsToSpaces(intSetting(Setting::EditorTabsToSpaces, 0) == 1);
    editor->look().setTabWidth(std::max(1, intSetting(Setting::EditorTabSize, 7)));
    // 13: active line
    const bool activeLine = intSetting(Setting::EditorActiveLineColorEnable, 0) == 1;
    // The editor darkens the colour for the dark theme itself.
    editor->look().setActiveLineColor(
        activeLine ? htmlHex(stringSetting(Setting::EditorActiveLineColor, QString()), pal.color(QPalette::AlternateBase)) : QColor());
    // 14: extra line spacing, split above and below
    const int extra = std::max(0, intSetting(Setting::EditorExtraLineSize, 0));
    editor->look().setExtraLineSpacing(extra);
    // 16: take the highlighter off, keeping the selection
    if (resetHighlighter) {
        const bool selected = editor->selAvail();
        const int selFrom = editor->selStart(), selTo = selFrom + editor->selLength();
        QsciLexer* old = editor->look().lexer();
        editor->look().setLexer(nullptr);
        if (old && old->parent() == editor)
            old->deleteLater();
        editor->setProperty("nrvHighlighter", QString());
        editor->look().setFont(font);
        if (selected)
            editor->selectRange(selFrom, selTo);
    }
    // 17: selection colours
    editor->look().setSelectionColors(
        htmlHex(stringSetting(Setting::EditorSelectBackcolor, QString()), pal.color(QPalette::Highlight)),
        htmlHex(stringSetting(Setting::EditorSelectForecolor, QString()), pal.color(QPalette::HighlightedText)));
}
