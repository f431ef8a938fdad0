/*
 * Holds the open documents in tab order, owns them through the QObject parent, and passes on their
 * events as its own signals. A document is added silently and announced separately, while closing
 * announces it first and deletes it at once.
 */
#include "documents/model/DocumentRegistry.h"

#include <QFileInfo>

#include "documents/model/Document.h"
#include "core/routines/FailureMessages.h"

DocumentRegistry::DocumentRegistry(QObject* parent) : QObject(parent)
{}

DocumentRegistry::~DocumentRegistry()
{
    // The list is emptied first, so a lookup made while the documents are being deleted finds none
    // of them.
    const QList<Document*> docs = std::exchange(m_documents, {});
    for (Document* d : docs)
        delete d;
}

Document* DocumentRegistry::add(std::unique_ptr<Document> document, int index)
{
    Document* d = document.release();
    d->setParent(this);
    // An index outside the list, not just -1, means the end.
    if (index < 0 || index > count())
        index = count();
    m_documents.insert(index, d);
    connect(d, &Document::renamed, this, [this, d](const QString& old) { emit renamed(d, old); });
    return d;
}

void DocumentRegistry::announceOpened(Document* document)
{
    if (document && m_documents.contains(document))
        emit opened(document);
}

void DocumentRegistry::close(Document* document)
{
    if (!document || !m_documents.contains(document))
        return;
    // Taken out before the signal, so listeners already see the remaining order while the pointer
    // is still valid; after this call it is not. No activeChanged is sent here.
    m_documents.removeAll(document);
    if (m_active == document)
        m_active = nullptr;
    emit closed(document);
    delete document;
}

DocumentRegistry::ClosingMany::~ClosingMany()
{
    // Guards may nest: with two alive, the first to go leaves the count at 1 and only the second
    // announces the end.
    if (--m_documents.m_closingMany == 0)
        emit m_documents.closingManyEnded();
}

void DocumentRegistry::move(Document* document, int index)
{
    const int from = indexOf(document);
    if (from < 0)
        return;
    // With three documents, index 9 becomes 2 and -4 becomes 0.
    m_documents.move(from, std::clamp(index, 0, count() - 1));
}

QList<Document*> DocumentRegistry::documents() const
{
    return m_documents;
}

Document* DocumentRegistry::at(int index) const
{
    return index >= 0 && index < count() ? m_documents.at(index) : nullptr;
}

int DocumentRegistry::indexOf(const Document* document) const
{
    return int(m_documents.indexOf(const_cast<Document*>(document)));
}

Document* DocumentRegistry::find(const QString& path) const
{
    if (path.isEmpty())
        return nullptr;
    for (Document* d : m_documents)
        if (d->path() == path)
            return d;
    return nullptr;
}

QStringList DocumentRegistry::paths(const QString& mask) const
{
    QStringList out;
    for (const Document* d : m_documents) {
        if (d->isNew())
            continue;
        if (mask == QLatin1String("*.*") || matchWildcardOrWarn(QFileInfo(d->path()).fileName().toUpper(), mask.toUpper()))
            out.append(d->path());
    }
    return out;
}

Document* DocumentRegistry::active() const
{
    return m_active;
}

void DocumentRegistry::activate(Document* document, bool checkOutside)
{
    // Null is accepted and means no active document; one that is not in the list is ignored.
    if (document && !m_documents.contains(document))
        return;
    m_active = document;
    if (document && document->hasFile())
        m_lastActiveFile = document->path();
    // The flag holds only while activeChanged is being delivered, so listeners must read it inside
    // their handler; afterwards it is true again.
    m_checkOutside = checkOutside;
    emit activeChanged(document);
    m_checkOutside = true;
}

void DocumentRegistry::announceSaved(Document* document)
{
    if (document)
        emit saved(document);
}

void DocumentRegistry::requestComparison(Document* document, const QString& fileName)
{
    if (document)
        emit comparisonRequested(document, fileName);
}

void DocumentRegistry::requestFocus(Document* document)
{
    if (document)
        emit focusRequested(document);
}
