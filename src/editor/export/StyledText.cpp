#include "editor/export/StyledText.h"
#include "editor/export/LightLook.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace {
QColor bgr(long v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
} // namespace

StyledText StyledText::fromEditor(QsciScintilla* ed, bool selectionOnly)
{
    StyledText out;
    if (!ed)
        return out;
    using B = QsciScintillaBase;
    const LightLookScope light(ed);
    const long length = ed->SendScintilla(B::SCI_GETLENGTH);
    ed->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    long from = 0, to = length;
    if (selectionOnly && ed->hasSelectedText()) {
        from = ed->SendScintilla(B::SCI_GETSELECTIONSTART);
        to = ed->SendScintilla(B::SCI_GETSELECTIONEND);
    }
    const bool utf8 = ed->isUtf8();
    const char* p = reinterpret_cast<const char*>(ed->SendScintilla(B::SCI_GETRANGEPOINTER, from, to - from));
    const QByteArray bytes(p, int(to - from));
    auto decode = [utf8](const QByteArray& b) { return utf8 ? QString::fromUtf8(b) : QString::fromLatin1(b); };

    int runStart = 0;
    int style = -1;
    for (long i = 0; i < to - from; ++i) {
        const int s = int(ed->SendScintilla(B::SCI_GETSTYLEAT, from + i));
        if (s != style) {
            if (style >= 0)
                out.runs.append({decode(bytes.mid(runStart, int(i) - runStart)), style});
            style = s;
            runStart = int(i);
        }
    }
    if (style >= 0)
        out.runs.append({decode(bytes.mid(runStart)), style});

    for (const StyledRun& r : std::as_const(out.runs)) {
        if (out.looks.contains(r.style))
            continue;
        StyleLook look;
        look.fore = bgr(ed->SendScintilla(B::SCI_STYLEGETFORE, r.style));
        look.back = bgr(ed->SendScintilla(B::SCI_STYLEGETBACK, r.style));
        look.bold = ed->SendScintilla(B::SCI_STYLEGETBOLD, r.style) != 0;
        look.italic = ed->SendScintilla(B::SCI_STYLEGETITALIC, r.style) != 0;
        look.underline = ed->SendScintilla(B::SCI_STYLEGETUNDERLINE, r.style) != 0;
        out.looks.insert(r.style, look);
    }
    out.background = bgr(ed->SendScintilla(B::SCI_STYLEGETBACK, long(B::STYLE_DEFAULT)));
    const QFont f = ed->lexer() ? ed->lexer()->defaultFont() : ed->font();
    out.fontFamily = f.family();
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
                if (r.text[j] == QLatin1Char('\r') && j + 1 < r.text.size() && r.text[j + 1] == QLatin1Char('\n'))
                    ++j;
                out.append(QVector<StyledRun>());
            }
            i = j + 1;
        }
    }
    if (out.size() > 1 && out.last().isEmpty())
        out.removeLast(); // a final line break ends the last line
    return out;
}
