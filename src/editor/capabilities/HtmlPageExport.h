#pragma once
// An editor's whole text as an HTML page in the colours and font styles of its highlighter,
// through the page template. The HTML area provides it; the export command of the editor uses it.
#include <QString>

class DocEditor;

class HtmlPageExport
{
public:
    virtual ~HtmlPageExport() = default;
    // Empty with `error` set to the message when the template is missing or unreadable, or when
    // the editor has no highlighter.
    virtual QString pageOf(DocEditor* editor, QString* error) const = 0;
};
