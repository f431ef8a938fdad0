#pragma once
// Printing a document: the whole text, a range of pages or the selection, with the header and
// footer, margins, line numbers, colours, wrap, highlighting and font of the print setup. Works
// on any printer, print-to-PDF included.
#include <QPrinter>

#include "editor/export/PrintSetup.h"

class DocEditor;
class QPainter;
class QsciScintillaBase;

struct PrintChoice
{
    enum Range { Whole, Pages, Selection };
    Range range = Whole;
    int fromPage = 1;
    int toPage = 1;
};

class DocPrinter : public QPrinter
{
public:
    explicit DocPrinter(QPrinter::PrinterMode mode = QPrinter::HighResolution);

    void setTitle(const QString& title) { setDocName(title); }
    // Also sets the page margins when the setup has its own.
    void setSetup(const PrintSetup& setup);
    const PrintSetup& setup() const { return m_setup; }
    // Prints; returns false when nothing could be printed.
    bool print(DocEditor* editor, const PrintChoice& choice);
    // The number of pages the whole document takes on this printer's page layout and setup.
    static int pageCount(DocEditor* editor, const QPageLayout& layout, const PrintSetup& setup = PrintSetup());

    // The range choice the print panel opens with: the selection when there is one (the only
    // time it can be chosen), else the last choice but never the selection; pages clamped.
    static PrintChoice initialChoice(const PrintChoice& last, bool hasSelection, int pageCount);

private:
    int toDevice(double mm) const;
    // Puts the header and footer on a page; the text gets the rest of the area.
    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr, int pageCount);
    void drawHeaderLines(QPainter& painter, const QList<PrintHeaderText>& lines, const QRect& band, int page, int pageCount);
    // Lines from..to inclusive (-1: from the start / to the end), pages as setFromTo gives.
    int printLines(QsciScintillaBase* qsb, int from = -1, int to = -1);
    // Lays the text out page by page, drawing only when `render`; returns the pages.
    int layOut(QPainter& painter, QsciScintillaBase* qsb, long startPos, long endPos, bool render, int pageCount);

    PrintSetup m_setup;
    int m_pagesSeen = 0;
};
