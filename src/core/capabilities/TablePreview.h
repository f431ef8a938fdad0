#pragma once
// While the table editor is active, the document preview shows the table being edited instead
// of the document. The HTML area provides it; the preview asks it before the document.
#include <QString>

class TablePreview
{
public:
    virtual ~TablePreview() = default;
    // The table editor shows and its cell editor or parameter table was used last.
    virtual bool previewsTable() const = 0;
    // The page of the table ("<html><body>", the table code, "</body></html>"); a table that
    // fails its checks says why and gives a page without the table.
    virtual QString tablePage() = 0;
};
