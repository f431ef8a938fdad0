#pragma once
// The list of loaded documents on the file panel's second page ("lstloaded"): one entry per
// open document that has a file, "tab caption|full path", kept current as documents open,
// close, are saved under a name or renamed. The list widget comes when the file panel is made;
// the entries come from the open documents then.
#include <QObject>
#include <QStringList>

class Document;
class DocumentRegistry;
class QListWidget;

class LoadedDocumentsList : public QObject
{
    Q_OBJECT
public:
    explicit LoadedDocumentsList(DocumentRegistry& documents, QObject* parent = nullptr);

    // The list to keep current, filled now.
    void setList(QListWidget* list);

    // The entry of a document ("caption|path").
    static QString entryOf(const Document* document);
    // Part of an entry before (`path` false) or after (true) its first "|".
    static QString entryPart(const QString& entry, bool path);
    // The selected entries in list order (none before the list is there).
    QStringList selectedEntries() const;
    void refresh(const Document* leaving = nullptr);

private:
    void add(const Document* document);

    DocumentRegistry& m_documents;
    QListWidget* m_list = nullptr;
};
