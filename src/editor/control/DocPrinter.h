#pragma once
// Printing a document: the whole text, a range of pages or the selection, with the file name and
// page number at the top of each page. Works on any printer, print-to-PDF included.
#include <QPrinter>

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

    void setTitle(const QString& title) { m_title = title; }
    // Prints; returns false when nothing could be printed.
    bool print(DocEditor* editor, const PrintChoice& choice);
    // The number of pages the whole document takes on this printer's page layout.
    static int pageCount(DocEditor* editor, const QPageLayout& layout);

    // The range choice the print panel opens with: the selection when there is one (the only
    // time it can be chosen), else the last choice but never the selection; pages clamped.
    static PrintChoice initialChoice(const PrintChoice& last, bool hasSelection, int pageCount);

private:
    // Puts the header on a page; the text gets the rest of the area.
    void formatPage(QPainter& painter, bool drawing, QRect& area, int pagenr);
    // Lines from..to inclusive (-1: from the start / to the end), pages as setFromTo gives.
    int printRange(QsciScintillaBase* qsb, int from = -1, int to = -1);

    QString m_title;
    int m_pagesSeen = 0;
};
