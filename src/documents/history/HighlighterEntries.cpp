/*
 * Looks a file up among the open documents first and turns to the history rows only when it is not
 * open.
 */
#include "documents/history/HighlighterEntries.h"

#include "documents/model/DocProperties.h"
#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"

QString HighlighterEntries::entry(const QString& fileName) const
{
    // An open document answers even when its entry is empty; the row is not asked then.
    if (const Document* d = m_documents.find(fileName))
        return d->highlighter();
    return m_rows.entry(fileName);
}

void HighlighterEntries::setEntry(const QString& fileName, const QString& entry)
{
    if (Document* d = m_documents.find(fileName))
        d->setHighlighter(entry);
    else
        m_rows.setEntry(fileName, entry);
}

QStringList HighlighterEntries::fileNames() const
{
    QStringList names = m_rows.fileNames();
    // Open files already in the rows keep their place, and new documents are left out.
    for (const Document* d : m_documents.documents())
        if (!d->isNew() && !names.contains(d->path()))
            names.append(d->path());
    return names;
}
