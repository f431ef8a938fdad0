#pragma once
// The open documents: it owns them, keeps them in the order their tabs show them, knows the
// active one and announces what happens to them. The file manager, find in open files,
// previews and backups look documents up here, never in tabs. Paths compare with letter case.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class Document;

class DocumentRegistry : public QObject
{
    Q_OBJECT
public:
    explicit DocumentRegistry(QObject* parent = nullptr);
    ~DocumentRegistry() override;

    // Takes the document over; `index` -1 puts it last. It is announced as opened once its
    // text is in (announceOpened).
    Document* add(std::unique_ptr<Document> document, int index = -1);
    void announceOpened(Document* document);
    // Announces it as closed, then lets it go.
    void close(Document* document);
    // Moves a document to another place of the order (the tab was dragged).
    void move(Document* document, int index);

    QList<Document*> documents() const;
    int count() const { return int(m_documents.size()); }
    Document* at(int index) const;
    int indexOf(const Document* document) const;
    Document* find(const QString& path) const;
    // The open files (with a folder), each matching the wildcard mask ("*.*" all; case ignored).
    QStringList paths(const QString& mask = QStringLiteral("*.*")) const;

    // The active document; activating runs the activation again even when it is active.
    // checkOutside false skips the look at the file on disk (save-as just wrote it).
    Document* active() const;
    void activate(Document* document, bool checkOutside = true);
    bool checksOutsideOnActivation() const { return m_checkOutside; }
    // The file of the last document activated that has one (save-as starts in its folder).
    QString lastActiveFile() const { return m_lastActiveFile; }

    // Many documents close in a row (close all) while one lives: views put off what they redo
    // after a close until the last one has gone (closingManyEnded).
    class ClosingMany
    {
    public:
        explicit ClosingMany(DocumentRegistry& documents) : m_documents(documents) { ++m_documents.m_closingMany; }
        ~ClosingMany();
        ClosingMany(const ClosingMany&) = delete;
        ClosingMany& operator=(const ClosingMany&) = delete;

    private:
        DocumentRegistry& m_documents;
    };
    bool closingMany() const { return m_closingMany > 0; }

    // A document was written to its file.
    void announceSaved(Document* document);
    // The document is to be compared with a file: its own file on disk (a save found it changed
    // outside and the user chose to merge instead), or another one (a backup copy).
    void requestComparison(Document* document, const QString& fileName = QString());
    // The document's view should take the keyboard focus.
    void requestFocus(Document* document);

signals:
    void opened(Document* document);
    void closed(Document* document);
    void saved(Document* document);
    void renamed(Document* document, const QString& oldPath);
    void activeChanged(Document* document);
    // `fileName` empty: the document's own file.
    void comparisonRequested(Document* document, const QString& fileName);
    void focusRequested(Document* document);
    void closingManyEnded();

private:
    QList<Document*> m_documents;
    QPointer<Document> m_active;
    QString m_lastActiveFile;
    bool m_checkOutside = true;
    int m_closingMany = 0;
};
