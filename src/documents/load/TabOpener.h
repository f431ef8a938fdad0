#pragma once
// Opening documents: a file into its tab (read, unscrambled, its history state restored), a
// new document of a kind with its start text, a file shown at a place, a file read again.
// Each opening is a row of small steps; the messages of each step are the program's own.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/messages/Messages.h"
#include "documents/load/TextPosition.h"

class BackgroundOpen;
class DocEditor;
class Document;
class DocumentDialogs;
class DocumentLocks;
class DocumentRegistry;
class DocumentTabs;
class HistoryBridge;
class ReopenMenus;
struct LoadedText;

class BackupOffer;
class BackupStore;

class TabOpener : public QObject
{
    Q_OBJECT
public:
    TabOpener(DocumentTabs& tabs, HistoryBridge& history, DocumentLocks& locks, ReopenMenus& reopen, DocumentDialogs& dialogs,
              QObject* parent = nullptr);

    struct FileOptions
    {
        bool activate = true;
        bool addToReopen = true;
        bool shiftPlain = true; // Shift held: the plain-text highlighter
        // The encoding the file is read in (a name of Encoding::name()); empty: detected. A
        // file a tool has just written says how, where its bytes alone could not (plain ASCII).
        QString encoding;
    };
    // A file into its tab (the tab waiting for it, or a new one). The tab, or -1 when the file
    // is refused (a folder, a FIFO or device, a file that cannot be read, a scrambled file
    // without its key, a binary-looking file the user did not want), which a message box says;
    // then no tab is left for it. A missing file leaves a tab that says so. A big file opens in
    // the background: its tab shows how far the reading got and the document comes when its
    // text is in (what the reading needs is asked once the file is read).
    int openFile(const QString& path, const FileOptions& options);
    int openFile(const QString& path) { return openFile(path, FileOptions{}); }

    struct NewOptions
    {
        QString initialText; // instead of the kind's start text
        bool markModified = false;
        QString caption;  // instead of a generated name
        QString saveName; // what save-as offers; a folder ("/" at its end or no extension) gets the caption
    };
    // A new document of a kind ('h', 'p', 'j', 'c', 'x', 't' or blank), activated. Its tab.
    int openNew(QChar kind, const NewOptions& options);
    int openNew(QChar kind) { return openNew(kind, NewOptions{}); }

    struct ShowOptions
    {
        bool show = true;
        bool reportMissing = true;
        bool addToReopen = true;
        QString encoding; // as FileOptions::encoding, for a file that opens
    };
    // Shows a file: its tab when it has one, else it opens; then the place (or the name's
    // "#line;column" / "#text" anchor). True when the file is open afterwards.
    bool show(const QString& name, const TextPosition& position, const ShowOptions& options);
    bool show(const QString& name) { return show(name, TextPosition{}, ShowOptions{}); }

    // Reads the document's file again into it, its views keeping their caret and bookmarks;
    // `encoding` forces one. False (the document unchanged) when the file cannot be read.
    bool reload(Document& document, const QString& encoding = QString(), bool silent = false);

    // Files opened together (the Open dialog's choice) are announced once, after the last of
    // them: fileShownFirst comes at endBatch() for the last file that had no tab.
    void beginBatch() { m_inBatch = true; }
    void endBatch();

    // Why the last reading failed.
    QString readError() const { return m_readError; }
    // Files being opened in the background.
    int backgroundOpens() const { return int(m_loads.size()); }

    // Offers the newest backup of a missing file on the offer pages the backups register; true
    // when offered.
    bool offerBackup(const QString& file) const;
    void setBackupOffers(BackupOffer* offers) { m_backupOffers = offers; }
    // The backups: a missing file opens its newest copy, and a file's bar tells about them.
    void setBackups(const BackupStore* store) { m_backups = store; }

signals:
    void statusChanged();
    // A file that had no tab was opened by show() (the workspace is saved after it).
    void fileShownFirst(const QString& path);

private:
    enum class Reading { Done, Failed, Cancelled };
    struct ReadOptions
    {
        QString knownKey;      // the key the document has (reading again)
        bool askBinary = true; // a binary-looking file is opened only when the user says so
        bool report = true;    // a failure is shown in a message box
    };
    // Reads a file for a document and asks what the reading needs: the key of a scrambled
    // file, whether a binary-looking file is meant. The key found is kept for takeText.
    Reading load(const QString& path, const QString& encoding, LoadedText& text, const ReadOptions& options);
    // The asking part of load, for a text already read (on a worker for a big file).
    Reading askAbout(const QString& path, const QString& encoding, LoadedText& text, const ReadOptions& options);
    bool isScrambledTheOldWay(const QByteArray& utf8) const;
    void unscrambleTheOldWay(const QString& path, LoadedText& text, const QString& knownKey);
    // The view a tab will show the document in, its highlighter and configuration put on while
    // the document's text is still empty, attached to it.
    std::unique_ptr<DocEditor> prepareView(Document& document, const QString& path, bool shiftPlain);
    // The steps after the text is in: the bar's note, tips, the view as it was left, shown.
    void finishOpen(Document& document, DocEditor& editor, const QString& note, bool activate);
    // A refused file's waiting tab goes; -1.
    int refused(const QString& pathAsked);
    // The tab for a file that opens: the one waiting for it, or a new one.
    int tabFor(const QString& path, const QString& pathAsked, const FileOptions& options);
    int openInBackground(const QString& path, const QString& pathAsked, const FileOptions& options);
    void onBackgroundFinished(BackgroundOpen* open, int outcome);
    BackgroundOpen* backgroundOpenOf(int tab) const;
    void replaceUntouchedNewDocument(const QString& path);
    // A file's document, its state from the history restored; registered once its text is in.
    std::unique_ptr<Document> makeDocument(const QString& path);
    Document* addDocument(std::unique_ptr<Document> document, int tab);
    void checkSinceLastUse(Document& document);
    void giveTips(const Document& document, const DocEditor& editor);
    void reportMissing(const QString& path);
    void goTo(const TextPosition& position);
    void info(const QString& text, MessageLevel level = MessageLevel::Plain) const;

    DocumentTabs& m_tabs;
    DocumentRegistry& m_documents;
    HistoryBridge& m_history;
    DocumentLocks& m_locks;
    ReopenMenus& m_reopen;
    DocumentDialogs& m_dialogs;
    QString m_readError;
    const BackupStore* m_backups = nullptr;
    BackupOffer* m_backupOffers = nullptr;
    QString m_key; // the key the last reading opened its file with
    QList<BackgroundOpen*> m_loads;
    bool m_inBatch = false;
    QString m_batchShownFirst; // announced when the batch ends
};
