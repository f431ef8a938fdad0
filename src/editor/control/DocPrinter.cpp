/*
 * Prints an editor's text page by page through Scintilla's own page formatter. print() settles the
 * range, then chooses what to print from: the editor's view, changed for the run by scope objects,
 * or an unhighlighted copy of the text. printLines() runs layOut() twice, first to learn the page
 * count and then to draw with it. On each page formatPage() takes header, footer and gutter off
 * the area before Scintilla fills the rest. m_pagesSeen carries the number of pages out to
 * pageCount().
 */
#include "editor/control/DocPrinter.h"
#include "editor/export/LightLook.h"

#include <QPainter>
#include <cmath>
#include <optional>
#include <QTemporaryDir>
#include "editor/control/DocEditor.h"
#include "editor/control/EditorLook.h"
#include "editor/control/TextBuffer.h"
#include "editor/control/ScintillaView.h"
#include "core/SoftAssert.h"

namespace {
// The text prints a point smaller than the screen shows it.
constexpr int kMagnification = -1;
using B = QsciScintillaBase;

// The font's size as the editor control counts it (hundredths of a point).
long fractionalSize(const QFont& font)
{
    // A font sized in pixels reports -1 points and is taken as 10. A size of 10.5 points gives
    // 1050.
    return std::lround((font.pointSizeF() > 0 ? font.pointSizeF() : 10.0) * double(B::SC_FONT_SIZE_MULTIPLIER));
}

// Line numbers print when the view has a visible number margin: for the print run the number
// margins are shown or hidden as the setup says, and the view gets its own back afterwards.
class NumberMarginScope
{
public:
    NumberMarginScope(QsciScintillaBase* view, bool show) : m_view(view)
    {
        const int margins = int(view->SendScintilla(B::SCI_GETMARGINS));
        bool shown = false;
        // Only the first number margin is shown, at least 1 wide so that it counts as visible, and
        // the others go to 0. With widths 0 and 40 and show set, they become 1 and 0. Widths are
        // recorded before they change.
        for (int m = 0; m < margins; ++m) {
            if (view->SendScintilla(B::SCI_GETMARGINTYPEN, m) != B::SC_MARGIN_NUMBER)
                continue;
            const int width = int(view->SendScintilla(B::SCI_GETMARGINWIDTHN, m));
            m_widths.append({m, width});
            const int wanted = show && !shown ? std::max(width, 1) : 0;
            shown = shown || wanted > 0;
            view->SendScintilla(B::SCI_SETMARGINWIDTHN, m, wanted);
        }
        // With no number margin in the view, margin 0 is lent to the numbers. Its type is kept in
        // m_type, whose first stays -1 when nothing was lent.
        if (show && !shown && margins > 0) {
            m_type = {0, int(view->SendScintilla(B::SCI_GETMARGINTYPEN, 0UL))};
            m_widths.append({0, int(view->SendScintilla(B::SCI_GETMARGINWIDTHN, 0UL))});
            view->SendScintilla(B::SCI_SETMARGINTYPEN, 0UL, long(B::SC_MARGIN_NUMBER));
            view->SendScintilla(B::SCI_SETMARGINWIDTHN, 0UL, 1L);
        }
    }
    ~NumberMarginScope()
    {
        if (m_type.first >= 0)
            m_view->SendScintilla(B::SCI_SETMARGINTYPEN, m_type.first, m_type.second);
        for (const auto& [margin, width] : m_widths)
            m_view->SendScintilla(B::SCI_SETMARGINWIDTHN, margin, width);
    }
    NumberMarginScope(const NumberMarginScope&) = delete;
    NumberMarginScope& operator=(const NumberMarginScope&) = delete;

private:
    QsciScintillaBase* m_view;
    QList<QPair<int, int>> m_widths;
    QPair<int, int> m_type{-1, 0};
};

// The printing font over every style of the view, while the print runs.
class StyleFontScope
{
public:
    StyleFontScope(QsciScintillaBase* view, const QFont& font) : m_view(view)
    {
        const QByteArray family = font.family().toUtf8();
        const long size = fractionalSize(font);
        // Entries are appended in style order, so the position in m_saved is the style number the
        // destructor restores.
        for (int style = 0; style <= B::STYLE_MAX; ++style) {
            char name[256] = {};
            view->SendScintilla(B::SCI_STYLEGETFONT, style, name);
            m_saved.append({QByteArray(name), long(view->SendScintilla(B::SCI_STYLEGETSIZEFRACTIONAL, style))});
            view->SendScintilla(B::SCI_STYLESETFONT, style, family.constData());
            view->SendScintilla(B::SCI_STYLESETSIZEFRACTIONAL, style, size);
        }
    }
    ~StyleFontScope()
    {
        for (int style = 0; style < m_saved.size(); ++style) {
            m_view->SendScintilla(B::SCI_STYLESETFONT, style, m_saved.at(style).first.constData());
            m_view->SendScintilla(B::SCI_STYLESETSIZEFRACTIONAL, style, m_saved.at(style).second);
        }
    }
    StyleFontScope(const StyleFontScope&) = delete;
    StyleFontScope& operator=(const StyleFontScope&) = delete;

private:
    QsciScintillaBase* m_view;
    QList<QPair<QByteArray, long>> m_saved;
};

// The text without highlighting: a plain control holding a copy, in the printing font.
void fillPlainCopy(QsciScintillaBase& copy, QsciScintillaBase& view, const QString& text, const QFont& font)
{
    copy.SendScintilla(B::SCI_SETCODEPAGE, long(B::SC_CP_UTF8));
    copy.SendScintilla(B::SCI_SETTABWIDTH, view.SendScintilla(B::SCI_GETTABWIDTH));
    const QByteArray family = font.family().toUtf8();
    copy.SendScintilla(B::SCI_STYLESETFONT, long(B::STYLE_DEFAULT), family.constData());
    copy.SendScintilla(B::SCI_STYLESETSIZEFRACTIONAL, long(B::STYLE_DEFAULT), fractionalSize(font));
    // Copies the default style to all the others, so the font and size must be set before it.
    copy.SendScintilla(B::SCI_STYLECLEARALL);
    copy.SendScintilla(B::SCI_SETMARGINTYPEN, 0UL, long(B::SC_MARGIN_NUMBER));
    copy.SendScintilla(B::SCI_SETMARGINWIDTHN, 0UL, 1L);
    const QByteArray bytes = text.toUtf8();
    copy.SendScintilla(B::SCI_SETTEXT, 0UL, bytes.constData());
}
} // namespace

DocPrinter::DocPrinter(QPrinter::PrinterMode mode) : QPrinter(mode)
{}

void DocPrinter::setSetup(const PrintSetup& setup)
{
    m_setup = setup;
    if (setup.setMargins)
        setPageMargins(setup.margins, QPageLayout::Millimeter);
}

int DocPrinter::toDevice(double mm) const
{
    // Millimetres to device dots: 10 mm at 600 dpi is 236.2, rounded to 236. Negative lengths
    // become 0.
    return int(std::lround(std::max(0.0, mm) * resolution() / 25.4));
}

void DocPrinter::drawHeaderLines(QPainter& painter, const QList<PrintHeaderText>& lines, const QRect& band, int page, int pageCount)
{
    const QRect inner = band.adjusted(toDevice(m_setup.headerLeftIndent), 0, -toDevice(m_setup.headerRightIndent), 0);
    painter.save();
    painter.setPen(Qt::black);
    int top = inner.top();
    // Texts of one row share the same top and are set apart by their alignment only; the tallest
    // font of the row decides how far down the next row starts. An empty row takes no height.
    for (int line = 1; line <= 2; ++line) {
        int height = 0;
        for (const PrintHeaderText& t : lines) {
            if (t.line != line)
                continue;
            const QFontMetrics fm(t.font, painter.device());
            height = std::max(height, fm.height());
            painter.setFont(t.font);
            painter.drawText(QRect(inner.left(), top, inner.width(), fm.height()), int(t.align | Qt::AlignVCenter),
                             printmacros::fillPage(t.text, page, pageCount));
        }
        top += height;
    }
    painter.restore();
}

namespace {
// Must add up the rows just as drawHeaderLines() steps through them, or the band reserved in
// formatPage() would not fit what is drawn.
int linesHeight(const QList<PrintHeaderText>& lines, QPaintDevice* device)
{
    int total = 0;
    for (int line = 1; line <= 2; ++line) {
        int height = 0;
        for (const PrintHeaderText& t : lines)
            if (t.line == line)
                height = std::max(height, QFontMetrics(t.font, device).height());
        total += height;
    }
    return total;
}
} // namespace

// Runs for pages that are not drawn too, and must shrink the area the same way then: otherwise the
// counting pass would break the text at other places than the drawing one. With a top of 0, a
// header band of 200 and an inner margin of 50, the text starts at 250.
void DocPrinter::formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr, int pageCount)
{
    ++m_pagesSeen;
    const int inner = toDevice(m_setup.headerInnerMargin);
    if (!m_setup.header.isEmpty()) {
        const int height = std::max(toDevice(m_setup.headerHeight), linesHeight(m_setup.header, painter.device()));
        if (drawing)
            drawHeaderLines(painter, m_setup.header, QRect(area.left(), area.top(), area.width(), height), pagenr, pageCount);
        area.setTop(area.top() + height + inner);
    }
    if (!m_setup.footer.isEmpty()) {
        const int height = std::max(toDevice(m_setup.footerHeight), linesHeight(m_setup.footer, painter.device()));
        if (drawing)
            drawHeaderLines(painter, m_setup.footer, QRect(area.left(), area.bottom() - height, area.width(), height), pagenr, pageCount);
        area.setBottom(area.bottom() - height - inner);
    }
    area.setLeft(area.left() + toDevice(m_setup.gutter));
}

bool DocPrinter::print(DocEditor* editor, const PrintChoice& choice)
{
    NRV_CHECK(editor, return false);
    int fromLine = -1, toLine = -1;
    // 0 to 0 stands for all pages and clears a range left from an earlier run. A Selection choice
    // with nothing selected also prints the whole text.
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
    const QFont font = m_setup.fontSet ? m_setup.font : editor->look().textFont();
    if (!m_setup.highlight) {
        QsciScintillaBase copy;
        fillPlainCopy(copy, editor->view(), editor->buffer().text(), font);
        const NumberMarginScope numbers(&copy, m_setup.lineNumbers);
        return printLines(&copy, fromLine, toLine) > 0;
    }
    // Scopes end in reverse order: margins, then fonts, then the light look. The fonts are saved
    // after the look is applied and so are put back while it still holds.
    const LightLookScope light(editor);
    std::optional<StyleFontScope> fonts;
    if (m_setup.fontSet)
        fonts.emplace(&editor->view(), font);
    const NumberMarginScope numbers(&editor->view(), m_setup.lineNumbers);
    return printLines(&editor->view(), fromLine, toLine) > 0;
}

int DocPrinter::layOut(QPainter& painter, QsciScintillaBase* qsb, long startPos, long endPos, bool render, int pageCount)
{
    // The counting pass ignores the page range, so a footer on pages 3 to 4 can still show the
    // count for everything laid out.
    const int pgFrom = render ? fromPage() : 0;
    const int pgTo = render ? toPage() : 0;
    QRect pageArea(0, 0, width(), height());
    if (m_setup.lineNumbers && m_setup.lineNumbersInMargin) {
        // The numbers go left of the text, into the page margin.
        const QFontMetrics fm(painter.font(), painter.device());
        pageArea.setLeft(-fm.horizontalAdvance(QStringLiteral("99999 ")));
    }
    // The printer starts with a page open, so newPage() is called only between drawn pages. For
    // pages 3 to 4, the first two are laid out undrawn to find where page 3 begins, page 3 goes on
    // the open page, and page 4 asks for a new one.
    bool needNewPage = false;
    int page = 1;
    long pos = startPos;
    while (pos < endPos) {
        if (pgTo > 0 && pgTo < page)
            break;
        const bool draw = render && (pgFrom == 0 || pgFrom <= page);
        if (draw) {
            if (needNewPage && !newPage())
                return 0;
            needNewPage = true;
        }
        QRect area = pageArea;
        formatPage(painter, draw, area, page, pageCount);
        const long next = qsb->SendScintilla(B::SCI_FORMATRANGE, draw ? 1UL : 0UL, &painter, area, pos, endPos);
        if (next <= pos)
            break; // nothing fitted: do not loop for ever
        pos = next;
        ++page;
    }
    return page - 1;
}

// Lines are 0-based and both included; a negative one leaves that end of the text open. 0 comes
// back when there is nothing to print.
int DocPrinter::printLines(QsciScintillaBase* qsb, int from, int to)
{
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
    qsb->SendScintilla(B::SCI_SETPRINTMAGNIFICATION, kMagnification);
    qsb->SendScintilla(B::SCI_SETPRINTWRAPMODE, long(m_setup.wrap ? B::SC_WRAP_WORD : B::SC_WRAP_NONE));
    qsb->SendScintilla(B::SCI_SETPRINTCOLOURMODE, long(m_setup.colours ? B::SC_PRINT_NORMAL : B::SC_PRINT_BLACKONWHITE));
    // The page count the footer may show comes from a layout that draws nothing.
    const int seen = m_pagesSeen;
    const int count = layOut(painter, qsb, startPos, endPos, false, 0);
    m_pagesSeen = seen;
    return layOut(painter, qsb, startPos, endPos, true, count);
}

int DocPrinter::pageCount(DocEditor* editor, const QPageLayout& layout, const PrintSetup& setup)
{
    // A real print into a PDF file, so the count follows the same code as the paper. The directory
    // is declared before the printer and so outlives it, and is removed with the file at the end.
    QTemporaryDir dir;
    DocPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(dir.filePath(QStringLiteral("count.pdf")));
    // The layout comes before the setup, so margins set there win over the layout's.
    p.setPageLayout(layout);
    p.setSetup(setup);
    const PrintChoice whole;
    // An empty text prints nothing and still counts as one page.
    return std::max(1, p.print(editor, whole) ? p.m_pagesSeen : 0);
}

PrintChoice DocPrinter::initialChoice(const PrintChoice& last, bool hasSelection, int pageCount)
{
    PrintChoice c = last;
    if (hasSelection)
        c.range = PrintChoice::Selection;
    else if (c.range == PrintChoice::Selection)
        c.range = PrintChoice::Whole;
    pageCount = std::max(1, pageCount);
    // With 7 pages, a remembered start of 3 stays, 9 is cut to 7, and one below 1 becomes 7. The
    // end is not remembered: it is the last page.
    if (c.fromPage < 1)
        c.fromPage = pageCount;
    c.fromPage = std::min(c.fromPage, pageCount);
    c.toPage = pageCount;
    return c;
}
