#pragma once
// The highlighter entries the highlighter choice reads and writes: an open document's own,
// else what the history rows keep of a file. The rows list the files in the order they were
// used; the open documents follow them as the newest.
#include "editor/highlight/HighlighterChoice.h"

class DocProperties;
class DocumentRegistry;

class HighlighterEntries : public IHighlighterEntries
{
public:
    HighlighterEntries(DocumentRegistry& documents, DocProperties& rows) : m_documents(documents), m_rows(rows) {}

    QString entry(const QString& fileName) const override;
    void setEntry(const QString& fileName, const QString& entry) override;
    QStringList fileNames() const override;

private:
    DocumentRegistry& m_documents;
    DocProperties& m_rows;
};
