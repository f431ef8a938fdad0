/*
 * Takes text and style numbers from the editor, joins neighbouring characters of one style into
 * runs and notes how each style looks. fromEditor() fills the whole structure; plainText() and
 * lines() only read its runs, so they need no editor.
 */
#include "editor/export/StyledText.h"
#include "editor/export/LightLook.h"

#include "editor/control/DocEditor.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/EditorLook.h"
#include "core/SoftAssert.h"

StyledText StyledText::fromEditor(DocEditor* ed, bool selectionOnly)
{
    StyledText out;
    NRV_CHECK(ed, return out);
    // Stays in scope until the return, because the looks and the background are read further down.
    const LightLookScope light(ed);
    ed->look().highlightRange();
    int from = 0, length = ed->buffer().textLength();
    if (selectionOnly && ed->selAvail()) {
        from = ed->selStart();
        length = ed->selLength();
    }
    const QString text = ed->buffer().textRange(from, length);
    const QList<int> styles = ed->buffer().stylesOf(from, length);

    qsizetype runStart = 0;
    // -1 means that no run is open yet, so a text without styles yields no runs.
    int style = -1;
    for (qsizetype i = 0; i < text.size() && i < styles.size(); ++i) {
        const int s = styles.at(i);
        if (s != style) {
            if (style >= 0)
                out.runs.append({text.mid(runStart, i - runStart), style});
            style = s;
            runStart = i;
        }
    }
    // The loop closes a run only when the style changes, so the last one is added here: styles 5,
    // 5, 7 on "ab1" give "ab" in the loop and "1" here.
    if (style >= 0)
        out.runs.append({text.mid(runStart), style});

    for (const StyledRun& r : std::as_const(out.runs)) {
        if (out.looks.contains(r.style))
            continue;
        const TokenAttribute painted = ed->look().styleLook(r.style);
        StyleLook look;
        look.fore = painted.foreground;
        look.back = painted.background;
        // The font style is a set of bits: 5 is bold (1) and underlined (4).
        look.bold = painted.fontStyle & 1;
        look.italic = painted.fontStyle & 2;
        look.underline = painted.fontStyle & 4;
        out.looks.insert(r.style, look);
    }
    out.background = ed->look().styleLook(EditorLook::DefaultStyle).background;
    const QFont f = ed->look().textFont();
    out.fontFamily = f.family();
    // Qt reports -1 as the point size of a font set in pixels; 10 stands in for it.
    out.fontSize = f.pointSize() > 0 ? f.pointSize() : 10;
    return out;
}

QString StyledText::plainText() const
{
    QString t;
    for (const StyledRun& r : runs)
        t += r.text;
    return t;
}

QVector<QVector<StyledRun>> StyledText::lines() const
{
    // Starts with one open line, so an empty text gives one empty line.
    QVector<QVector<StyledRun>> out(1);
    for (const StyledRun& r : runs) {
        int i = 0;
        while (i < r.text.size()) {
            int j = i;
            while (j < r.text.size() && r.text[j] != QLatin1Char('\n') && r.text[j] != QLatin1Char('\r'))
                ++j;
            if (j > i)
                out.last().append({r.text.mid(i, j - i), r.style});
            if (j < r.text.size()) {
                // CR LF counts as one break; a lone CR or LF is a break too.
                if (r.text[j] == QLatin1Char('\r') && j + 1 < r.text.size() && r.text[j + 1] == QLatin1Char('\n'))
                    ++j;
                out.append(QVector<StyledRun>());
            }
            i = j + 1;
        }
    }
    // "a\n" gives one line, while "a\n\n" keeps its empty second line, as only one is removed.
    if (out.size() > 1 && out.last().isEmpty())
        out.removeLast(); // a final line break ends the last line
    return out;
}
