/*
 * Turns the byte range the editor wants styled into whole lines and gives every byte of them a
 * style. styleText chooses the lines and the state to start in; styleLines hands each line to
 * scanLine, passes the end state on to the next line and spreads the returned runs over the line's
 * bytes. The line states it stores are where a later styleText picks up, so a request can begin in
 * the middle of the text.
 */
#include "editor/control/LineLexer.h"

#include "editor/control/ScintillaView.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstring>

void LineLexer::setEditor(QsciScintilla* editor)
{
    QsciLexerCustom::setEditor(editor);
    if (editor)
        editor->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
}

void LineLexer::restyleAll()
{
    if (QsciScintilla* ed = editor()) {
        ed->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);
        ed->recolor();
    }
}

void LineLexer::styleText(int start, int end)
{
    QsciScintilla* ed = editor();
    if (!ed || !canScan())
        return;
    using B = QsciScintillaBase;
    const long length = ed->SendScintilla(B::SCI_GETLENGTH);
    end = int(std::min<long>(end, length));
    const int line = int(ed->SendScintilla(B::SCI_LINEFROMPOSITION, start));
    const int lastLine = int(ed->SendScintilla(B::SCI_LINEFROMPOSITION, std::max(start, end - 1)));
    // A paint far below the styled text gets a stretch that ends before what it shows: the
    // editor styles the rest a little at a time between events. Meanwhile what is shown is
    // styled from an empty state, and the styled end stays where the true styling reached, so
    // that every later request still styles from there.
    const auto* view = qobject_cast<const ScintillaView*>(ed);
    if (view && view->stylingMayWait()) {
        const int firstShown = int(ed->SendScintilla(B::SCI_DOCLINEFROMVISIBLE, ed->SendScintilla(B::SCI_GETFIRSTVISIBLELINE)));
        if (lastLine < firstShown - 1) {
            const int shownLines = int(ed->SendScintilla(B::SCI_LINESONSCREEN)) + 1;
            // Read before styleLines, whose own styling calls move the styled end.
            const long styledEnd = ed->SendScintilla(B::SCI_GETENDSTYLED);
            styleLines(firstShown, firstShown + shownLines, 0, false);
            ed->SendScintilla(B::SCI_STARTSTYLING, styledEnd);
            return;
        }
    }
    styleLines(line, lastLine, line > 0 ? int(ed->SendScintilla(B::SCI_GETLINESTATE, line - 1)) : 0, true);
}

void LineLexer::styleLines(int line, int lastLine, int state, bool keepStates)
{
    QsciScintilla* ed = editor();
    using B = QsciScintillaBase;
    const long length = ed->SendScintilla(B::SCI_GETLENGTH);
    const long from = ed->SendScintilla(B::SCI_POSITIONFROMLINE, line);
    // Without a usable start for the line after lastLine, the stretch runs to the end of the text.
    long to = ed->SendScintilla(B::SCI_POSITIONFROMLINE, lastLine + 1);
    if (to < 0 || to < from)
        to = length;
    const long total = to - from;
    if (from < 0 || total <= 0)
        return;
    const bool utf8 = ed->isUtf8();
    // One pointer for the whole stretch and one styling call: the editor's per-call cost is
    // what makes large files slow, not the scanning.
    const auto* bytes = reinterpret_cast<const unsigned char*>(ed->SendScintilla(B::SCI_GETRANGEPOINTER, from, total));
    m_styles.resize(total);
    char* styles = m_styles.data();
    QString text;
    long pos = 0;
    while (pos < total) {
        long next = pos;
        // A line takes its end with it, and CR LF counts as one end: "ab\r\ncd" gives a first line
        // of 4 bytes.
        while (next < total && bytes[next] != '\n' && bytes[next] != '\r')
            ++next;
        if (next < total) {
            if (bytes[next] == '\r' && next + 1 < total && bytes[next + 1] == '\n')
                ++next;
            ++next;
        }
        const int n = int(next - pos);
        const char* p = reinterpret_cast<const char*>(bytes + pos);
        text = utf8 ? QString::fromUtf8(p, n) : QString::fromLatin1(p, n);
        m_runs.clear();
        state = scanLine(text, state, m_runs);

        int done = 0;
        // Equal sizes mean one byte per UTF-16 unit, so run lengths serve as byte counts.
        if (!utf8 || text.size() == n) {
            for (const Run& r : std::as_const(m_runs)) {
                const int len = std::min(r.length, n - done);
                if (len <= 0)
                    break;
                memset(styles + pos + done, r.style, size_t(len));
                done += len;
            }
        } else {
            // Count the UTF-8 bytes of each run's UTF-16 units.
            const unsigned char* u = bytes + pos;
            for (const Run& r : std::as_const(m_runs)) {
                int units = r.length;
                const int runFrom = done;
                // For "é😀x", a run of 3 units takes 2 bytes for 1 unit, then 4 bytes for 2 units,
                // and ends at byte 6. A run that ends inside a surrogate pair still styles the
                // whole character.
                while (units > 0 && done < n) {
                    const unsigned char b = u[done];
                    int len = 1, cost = 1;
                    if (b >= 0xF0 && b < 0xF8) {
                        len = 4;
                        cost = 2;
                    } else if (b >= 0xE0 && b < 0xF0)
                        len = 3;
                    else if (b >= 0xC0 && b < 0xE0)
                        len = 2;
                    done = std::min(n, done + len);
                    units -= cost;
                }
                if (done > runFrom)
                    memset(styles + pos + runFrom, r.style, size_t(done - runFrom));
            }
        }
        // The buffer is reused between calls, so bytes no run covers must be cleared of old
        // styles.
        if (done < n)
            memset(styles + pos + done, 0, size_t(n - done));
        // States reached from an assumed empty start are not stored, or later requests would take
        // them for true ones.
        if (keepStates)
            ed->SendScintilla(B::SCI_SETLINESTATE, (unsigned long)line, long(state));
        ++line;
        pos = next;
    }
    // Sets the position from which the next call lays down the styles.
    ed->SendScintilla(B::SCI_STARTSTYLING, from);
    ed->SendScintilla(B::SCI_SETSTYLINGEX, (unsigned long)total, styles);
}
