#pragma once
// Reading a file for a document, step by step: the name resolved, the file checked to be a
// readable regular file, its bytes read (big files on a worker, the window answering), a sealed
// document opened with its key, the encoding found and the text turned into the editor's bytes,
// an older scrambled text opened with its key. Every byte of the file survives in the text.
// Nothing here touches a widget or shows a message; the opener asks and reports.
#include <QString>

#include "documents/save/FileStamp.h"
#include "documents/save/LineEnds.h"
#include "utils/Encoding.h"
#include "documents/save/SealedDocument.h"
#include "utils/FileAccess.h"

struct LoadedText
{
    QByteArray utf8; // the text for the editor, every byte of the file's text
    Encoding encoding;
    std::optional<LineEnd> lineEnd; // the most frequent; none for one line
    LineEnds::Layout layout;        // each line's end as the editor holds it
    int splitLines = 0;             // lines broken for display because they were too long
    FileStamp stamp;
    QString note;                                      // a remark for the document's bar (a converted encoding)
    QString error;                                     // why nothing was read (the system's reason)
    FileAccess::Kind kind = FileAccess::Kind::Regular; // what the path named when it was no regular file
    bool looksBinary = false;                          // NUL characters near the start
    QByteArray sealed;                                 // a sealed document's bytes, waiting for its key (openSealed)
    bool oldScrambling = false;                        // scrambled the old way, which cannot tell a wrong key
    bool keyUnconfirmed = false;                       // ... and opened with a key the user typed
    bool stopped = false;                              // the read was asked to stop
    bool ok() const { return error.isEmpty() && !stopped; }
    bool needsKey() const { return !sealed.isEmpty(); }
};

struct ReadControl;
class Document;

namespace DocumentLoader {
// Files from this size on open in the background: read and decoded on a worker, the editor
// filled in slices while the window keeps answering.
extern qint64 backgroundThreshold;

// The name with shortcuts followed.
QString resolveName(const QString& name);
// The program's own pages ("Data/norvane.html", "Data/readme.html") are not for editing.
bool isProgramPage(const QString& path);
// Reads and decodes the whole file; a given encoding name is used instead of detection. A
// sealed document comes back undecoded, with `sealed` holding its bytes. Lines longer than
// `longLineLimit` characters are broken for display (0: none). Any thread.
LoadedText read(const QString& path, const QString& encoding, int longLineLimit, ReadControl* control = nullptr);
// The same with the limit of the settings; the main thread.
LoadedText read(const QString& path, const QString& encoding = QString());
// Opens the sealed bytes of `t` with a key and decodes them as read() decodes a file. False,
// with the reason and `t` unchanged, when the key does not open them. A negative limit: the
// settings' one.
bool openSealed(LoadedText& t, const QString& path, const QString& key, const QString& encoding, SealedDocument::Failure* failure,
                int longLineLimit = -1);
// What was read becomes the document's: its text (no undo step, not modified), then how it is
// written back. `key` opened it (empty: none). No view or tab is needed.
void loadInto(Document& document, const LoadedText& loaded, const QString& key = QString());
// Only how the text is written back, for a document that holds the text already (filled in
// pieces): encoding, line ends, stamp, key, and read-only when a save could change the file.
void applyTo(Document& document, const LoadedText& loaded, const QString& key);
// For workers: no messages. maxBytes 0 reads the whole file, negative nothing. A file that
// cannot be read, or read whole is larger than an editor takes, gives an empty text and, when
// asked, the reason.
QString readQuietly(const QString& path, QString& encoding, qint64 maxBytes, QString* error = nullptr);

// A scrambled text begins with the header of setting 344; "_" right after it marks one
// scrambled with the built-in key.
bool isScrambled(const QString& text, const QString& header);
bool hasBuiltinKey(const QString& text, const QString& header);
// The clear text; false when the key does not open it.
bool unscramble(const QString& text, const QString& key, QString& clear);
} // namespace DocumentLoader
