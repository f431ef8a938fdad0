#pragma once
// The offline reference pages as other areas use them: reading the folder's list again (the
// options' refresh button) and opening a page by name where setting 432 says. The help area
// provides it and app registers it at start; until then nrv::referenceDocuments() is null.
#include <QString>

class ReferenceDocuments
{
public:
    virtual ~ReferenceDocuments() = default;
    virtual void relist() = 0;
    // A page of the list by name (".html" may be given); a name the list lacks is reported.
    virtual void openDocument(const QString& name) = 0;
    // A page (".html" may be given) at `anchor`, always in the reference panel, which comes
    // forward; a missing file is reported. False then.
    virtual bool openReference(const QString& name, const QString& anchor = QString()) = 0;
    // F1 in a document that names no help page: the pages that concern the document (by its
    // folder, or the word at the caret); false when none was found.
    virtual bool lookUpDocument() { return false; }
};

namespace nrv {
ReferenceDocuments* referenceDocuments();
void setReferenceDocuments(ReferenceDocuments* documents); // nullptr: none
} // namespace nrv
