#pragma once
// Between the history rows (the history grid, "Data/history.lst") and the open documents:
// what a row keeps of a file is read when the file opens, and the document goes back into its
// row when it closes (and at shutdown for the documents still open). In between the Document
// holds its state; the rows are not the running program's store.
#include <QString>

#include "documents/view/ViewState.h"

class DocProperties;
class Document;

class HistoryBridge
{
public:
    explicit HistoryBridge(DocProperties& rows) : m_rows(rows) {}

    // Before the file is read: its highlighter, its line end (for a file of one line, which
    // shows none) and its code page.
    void restore(Document& document) const;
    // Where the view stood when the file was last closed.
    ViewState viewState(const QString& path) const;
    // The file's time as it was when last used here (column 11); empty when unknown.
    QString lastFileDate(const QString& path) const;

    // The document and where its view stands into its row; a new document gets none. The
    // file's time is kept only while the file is as the document last read or wrote it, so
    // that a change made outside still shows at the next opening.
    void record(const Document& document, const ViewState* view);

private:
    DocProperties& m_rows;
};
