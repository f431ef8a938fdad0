#include "editor/control/DocPrinter.h"
#include "editor/export/LightLook.h"

#include <QPainter>
#include <QTemporaryDir>
#include "editor/control/DocEditor.h"
#include "editor/control/ScintillaView.h"

namespace {
// The text prints a point smaller than the screen shows it.
constexpr int kMagnification = -1;
} // namespace

DocPrinter::DocPrinter(QPrinter::PrinterMode mode) : QPrinter(mode)
{}

void DocPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr)
{
    ++m_pagesSeen;
    // A fixed font, so every page loses the same height whatever the text drew last.
    const QFont headerFont(QStringLiteral("Sans Serif"), 8);
    const QFontMetrics fm(headerFont, painter.device());
    const int header = fm.height() * 2;
    if (drawing && !m_title.isEmpty()) {
        painter.save();
        painter.setFont(headerFont);
        painter.setPen(Qt::darkGray);
        painter.drawText(area.left(), area.top() + fm.ascent(), m_title);
        const QString page = QString::number(pagenr);
        painter.drawText(area.right() - fm.horizontalAdvance(page), area.top() + fm.ascent(), page);
        painter.restore();
    }
    area.setTop(area.top() + header);
}

bool DocPrinter::print(DocEditor* editor, const PrintChoice& choice)
{
    if (!editor)
        return false;
    int fromLine = -1, toLine = -1;
    setFromTo(0, 0);
    if (choice.range == PrintChoice::Selection && editor->selAvail()) {
        int lf, if_, lt, it;
        editor->view().getSelection(&lf, &if_, &lt, &it);
        fromLine = lf;
        toLine = (it == 0 && lt > lf) ? lt - 1 : lt;
    } else if (choice.range == PrintChoice::Pages) {
        setFromTo(std::max(1, choice.fromPage), std::max(choice.fromPage, choice.toPage));
    }
    m_pagesSeen = 0;
    const LightLookScope light(editor);
    return printRange(&editor->view(), fromLine, toLine) > 0;
}

int DocPrinter::printRange(QsciScintillaBase* qsb, int from, int to)
{
    using B = QsciScintillaBase;
    if (!qsb)
        return 0;
    QPainter painter(this);
    if (!painter.isActive())
        return 0; // no printer to draw on (none installed, or it refused)
    long endPos = qsb->SendScintilla(B::SCI_GETLENGTH);
    const long startPos = from > 0 ? qsb->SendScintilla(B::SCI_POSITIONFROMLINE, from) : 0;
    if (to >= 0) {
        // The end of the last line itself: a position at the start of the next line would
        // make the editor lay out that line as well.
        endPos = std::min(endPos, qsb->SendScintilla(B::SCI_GETLINEENDPOSITION, to));
    }
    if (startPos >= endPos)
        return 0;
    const int pgFrom = fromPage();
    const int pgTo = toPage();
    qsb->SendScintilla(B::SCI_SETPRINTMAGNIFICATION, kMagnification);
    qsb->SendScintilla(B::SCI_SETPRINTWRAPMODE, long(B::SC_WRAP_WORD));
    const QRect pageArea(0, 0, width(), height());
    bool needNewPage = false;
    int page = 1;
    long pos = startPos;
    while (pos < endPos) {
        if (pgTo > 0 && pgTo < page)
            break;
        const bool render = pgFrom == 0 || pgFrom <= page;
        if (render) {
            if (needNewPage && !newPage())
                return 0;
            needNewPage = true;
        }
        QRect area = pageArea;
        formatPage(painter, render, area, page);
        const long next = qsb->SendScintilla(B::SCI_FORMATRANGE, render ? 1UL : 0UL, &painter, area, pos, endPos);
        if (next <= pos)
            break; // nothing fitted: do not loop for ever
        pos = next;
        ++page;
    }
    return page - 1;
}

int DocPrinter::pageCount(DocEditor* editor, const QPageLayout& layout)
{
    QTemporaryDir dir;
    DocPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QStringLiteral("count.pdf")));
    p.setPageLayout(layout);
    p.setFromTo(0, 0);
    p.m_pagesSeen = 0;
    p.printRange(&editor->view());
    return std::max(1, p.m_pagesSeen);
}

PrintChoice DocPrinter::initialChoice(const PrintChoice& last, bool hasSelection, int pageCount)
{
    PrintChoice c = last;
    if (hasSelection)
        c.range = PrintChoice::Selection;
    else if (c.range == PrintChoice::Selection)
        c.range = PrintChoice::Whole;
    pageCount = std::max(1, pageCount);
    if (c.fromPage < 1)
        c.fromPage = pageCount;
    c.fromPage = std::min(c.fromPage, pageCount);
    c.toPage = pageCount;
    return c;
}
