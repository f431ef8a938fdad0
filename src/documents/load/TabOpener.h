#pragma once
// Opening documents: a file into its tab (read, unscrambled, its history state restored), a
// new document of a kind with its start text, a file shown at a place, a file read again.
// Each opening is a row of small steps; the messages of each step are the program's own.
#include <QObject>
#include <QString>

#include "documents/load/TextPosition.h"

class DocEditor;
class Document;
class DocumentDialogs;
class DocumentLocks;
class DocumentRegistry;
class DocumentTabs;
class HistoryBridge;
class ReopenMenus;
struct LoadedText;

class TabOpener : public QObject
{
    Q_OBJECT
public:
    TabOpener(DocumentTabs& tabs, HistoryBridge& history, DocumentLocks& locks, ReopenMenus& reopen,
                   DocumentDialogs& dialogs, QObject* parent = nullptr);

    struct FileOptions
    {
        bool activate = true;
        bool addToReopen = true;
        bool shiftPlain = true;   // Shift held: the plain-text highlighter
    };
    // A file into its tab (the tab waiting for it, or a new one). The tab, or -1 when the file
    // is refused; a missing file leaves a tab that says so.
    int openFile(const QString& path, const FileOptions& options);
    int openFile(const QString& path) { return openFile(path, FileOptions{}); }

    struct NewOptions
    {
        QString initialText;   // instead of the kind's start text
        bool markModified = false;
        QString caption;       // instead of a generated name
        QString saveName;      // what save-as offers; a folder ("/" at its end or no extension) gets the caption
    };
    // A new document of a kind ('h', 'p', 'j', 'c', 'x', 't' or blank), activated. Its tab.
    int openNew(QChar kind, const NewOptions& options);
    int openNew(QChar kind) { return openNew(kind, NewOptions{}); }

    struct ShowOptions
    {
        bool show = true;
        bool reportMissing = true;
        bool addToReopen = true;
    };
    // Shows a file: its tab when it has one, else it opens; then the place (or the name's
    // "#line;column" / "#text" anchor). True when the file is open afterwards.
    bool show(const QString& name, const TextPosition& position, const ShowOptions& options);
    bool show(const QString& name) { return show(name, TextPosition{}, ShowOptions{}); }

    // Reads the document's file again into it, its views keeping their caret and bookmarks;
    // `encoding` forces one. False (the document unchanged) when the file cannot be read.
    bool reload(Document& document, const QString& encoding = QString(), bool silent = false);

    // Why the last reading failed, or its remark.
    QString readError() const { return m_readError; }

    // Offers to open the newest backup of a missing file; true when offered. No backup store
    // is kept yet, so no file has a backup to offer.
    static bool offerBackup(const QString& file) { return false; }

signals:
    void statusChanged();

private:
    void replaceUntouchedNewDocument(const QString& path);
    Document* createDocument(const QString& path, int tab);
    bool readInto(Document& document, DocEditor& editor);
    void unscramble(Document& document, DocEditor& editor);
    void checkSinceLastUse(Document& document);
    void giveTips(const Document& document, const DocEditor& editor);
    void reportMissing(const QString& path);
    void goTo(const TextPosition& position);
    void info(const QString& text, int level = 0) const;

    DocumentTabs& m_tabs;
    DocumentRegistry& m_documents;
    HistoryBridge& m_history;
    DocumentLocks& m_locks;
    ReopenMenus& m_reopen;
    DocumentDialogs& m_dialogs;
    QString m_readError;
};
