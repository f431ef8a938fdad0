#pragma once
// The open of a big file while the window keeps answering: the file is read and decoded on a
// worker, then its document is filled in slices between the window's events. The open
// is listed with its progress among the running operations. Closing its tab, a stop asked from
// the operations list or the program's close end it at once: nothing is opened, nothing is
// written, and the worker finishes on its own without touching anything but its own data.
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "documents/load/DocumentLoader.h"
#include "documents/load/EditorTextReader.h"
#include "documents/load/TextPosition.h"

class DocEditor;
class Document;
class DocumentTab;

class BackgroundOpen : public QObject
{
    Q_OBJECT
public:
    // Failed: not read, with no `accept` to say why; Refused: `accept` said no.
    enum class Outcome { Filled, Failed, Refused, Stopped };

    // `document` is empty and shown by `editor`, configured (highlighter, look) and not yet in a
    // tab; the document is filled once the text is read.
    BackgroundOpen(const QString& path, DocumentTab* tab, std::unique_ptr<Document> document, std::unique_ptr<DocEditor> editor,
                   int longLineLimit, QObject* parent = nullptr);
    ~BackgroundOpen() override;

    void start();
    void stop();

    QString path() const { return m_path; }
    DocumentTab* tab() const; // out of line: QPointer needs the whole class to convert
    // What was read (the text itself is in the document once filled).
    const LoadedText& loaded() const { return m_loaded; }
    // The filled document and its view, once finished with Outcome::Filled.
    std::unique_ptr<Document> takeDocument();
    std::unique_ptr<DocEditor> takeEditor();
    // Where to go once the text is in.
    TextPosition position;
    // Runs on the window's thread once the file is read (or failed to), before the editor is
    // filled: it may ask the user (a key, whether a binary file is meant) and change the text;
    // false ends the open as Refused.
    std::function<bool(LoadedText&)> accept;
    // Kept for the opener: the key the text was opened with.
    QString key;

    // How much is done, 0 to 100.
    int percent() const;
    // At most this many bytes go into the editor between two turns of the event loop.
    static qsizetype sliceBytes;
    // The worker waits this long between reading and decoding (tests: the editor is filled
    // meanwhile).
    static int holdBeforeDecodingMs;
    // An open still running this long is listed among the running operations (where it can be
    // followed and stopped); a shorter one ends before the list, its blinking count and its tip
    // would tell the user anything. The tab shows how far it got either way.
    static int listAfterMs;

signals:
    void progressed(int percent);
    void finished(BackgroundOpen* open, BackgroundOpen::Outcome outcome);

private:
    void onRead();
    void fillSlice();
    // Fills the editor with the file's bytes while they are still being decoded (scanned for
    // their encoding, line ends and long lines): most files are UTF-8 and come out of decoding
    // as they are. A decoded text that differs from what was filled is filled again.
    void fillEarly();
    bool earlyFillMatches() const;
    bool likelyKeptAsRead(QByteArrayView start) const;
    // Appends whole characters of `text` from m_filled on, for at most a slice's time.
    void appendPieces(QByteArrayView text);
    // Lists the open among the running operations, unless it ended first.
    void list();
    bool shouldStop() const;
    void end(Outcome outcome);
    void report();

    QString m_path;
    QPointer<DocumentTab> m_tab;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<DocEditor> m_editor; // goes before the document it shows
    int m_longLineLimit = 0;
    std::shared_ptr<ReadControl> m_control;
    // The editor as the worker may use it: to make room for the text once it is read. Cleared
    // under the lock before the editor goes, so the worker never touches a deleted editor.
    struct EditorHandOff
    {
        std::mutex mutex;
        DocEditor* editor = nullptr;
        std::atomic<bool> roomMade{false}; // the first room is made: the editor may be filled
    };
    std::shared_ptr<EditorHandOff> m_handOff;
    void releaseHandOff();
    QFutureWatcher<LoadedText> m_watcher;
    LoadedText m_loaded;
    qsizetype m_filled = 0;
    qsizetype m_fileSize = 0;
    bool m_begun = false;     // the document's load has begun
    bool m_earlyOver = false; // decoded: no more early filling
    QByteArray m_early;       // the file's bytes, shared by the reader once read
    int m_operation = 0;      // 0 until listed (listAfterMs)
    int m_lastPercent = -1;
    bool m_ended = false;
    QTimer m_poll;
    QTimer m_listLater;
};
