/*
 * Mirrors the open documents that have a file into a list widget, one row each, in the registry's
 * order. An opened document goes through add(), which inserts a single row; saving, renaming,
 * closing and caption changes go through refresh(), which builds the list again and restores
 * selection and current row by path. Nothing is shown until setList() hands over the widget;
 * before that, signals are accepted and have no effect.
 */
#include "files/manager/LoadedDocumentsList.h"

#include <QListWidget>
#include <QSet>

#include "documents/model/Document.h"
#include "documents/model/DocumentRegistry.h"

LoadedDocumentsList::LoadedDocumentsList(DocumentRegistry& documents, QObject* parent) : QObject(parent), m_documents(documents)
{
    connect(&m_documents, &DocumentRegistry::opened, this, [this](Document* d) {
        connect(d, &Document::captionChanged, this, [this] { refresh(); });
        add(d);
    });
    connect(&m_documents, &DocumentRegistry::saved, this, [this] { refresh(); });
    connect(&m_documents, &DocumentRegistry::renamed, this, [this] { refresh(); });
    // The closed document is passed on so that its row goes even if the registry still lists it at
    // this moment.
    connect(&m_documents, &DocumentRegistry::closed, this, [this](Document* d) { refresh(d); });
    // Documents opened before this object existed send no further opened signal, so their captions
    // are connected here.
    for (Document* d : m_documents.documents())
        connect(d, &Document::captionChanged, this, [this] { refresh(); });
}

void LoadedDocumentsList::setList(QListWidget* list)
{
    m_list = list;
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    refresh();
}

QString LoadedDocumentsList::entryOf(const Document* document)
{
    return document->caption() + QLatin1Char('|') + document->path();
}

QString LoadedDocumentsList::entryPart(const QString& entry, bool path)
{
    // Only the first bar splits: "a.txt|/home/a.txt" has it at 5, giving "a.txt" before and
    // "/home/a.txt" from 6 on.
    const int bar = int(entry.indexOf(QLatin1Char('|')));
    if (bar < 0)
        return path ? QString() : entry;
    return path ? entry.mid(bar + 1) : entry.left(bar);
}

QStringList LoadedDocumentsList::selectedEntries() const
{
    QStringList out;
    if (!m_list)
        return out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            out << m_list->item(i)->text();
    return out;
}

void LoadedDocumentsList::add(const Document* document)
{
    if (!m_list || !document->hasFile())
        return;
    // One row more, where the documents' order puts it: the list made again for each of many
    // files opening together would cost as much as all of them each time.
    int row = 0;
    // Documents without a file have no row and are not counted: after one with a file and one
    // without, the new row is 1.
    for (const Document* d : m_documents.documents()) {
        if (d == document)
            break;
        row += d->hasFile() ? 1 : 0;
    }
    auto* item = new QListWidgetItem(entryOf(document));
    item->setToolTip(document->path());
    m_list->insertItem(std::min(row, m_list->count()), item);
}

void LoadedDocumentsList::refresh(const Document* leaving)
{
    if (!m_list)
        return;
    // Paths are remembered instead of whole entries, since a changed caption would make the old
    // text match nothing.
    QSet<QString> selected;
    for (const QString& e : selectedEntries())
        selected.insert(entryPart(e, true));
    const QListWidgetItem* current = m_list->currentItem();
    const QString currentPath = current ? entryPart(current->text(), true) : QString();
    // This deletes the items, so `current` must not be used afterwards; its path was copied out
    // above.
    m_list->clear();
    for (const Document* d : m_documents.documents()) {
        if (d == leaving || !d->hasFile())
            continue;
        auto* item = new QListWidgetItem(entryOf(d), m_list);
        item->setToolTip(d->path());
        if (selected.contains(d->path()))
            item->setSelected(true);
        // NoUpdate moves the current row without touching the selection just restored.
        if (d->path() == currentPath)
            m_list->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    }
}
