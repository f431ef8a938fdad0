#pragma once
// The one writer of documents: line ends, scrambling, encoding and the atomic write, with the
// messages of each failure. A failed save leaves the old file as it was.
#include "documents/save/LineEnds.h"
#include "utils/AtomicFile.h"
#include "utils/Encoding.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct SaveRequest
{
    QString fileName;
    QString text;                         // written when `utf8` is null
    QByteArray utf8;                      // the editor's bytes, usually read in place (QByteArray::fromRawData)
    Encoding encoding;                    // the document's
    std::optional<LineEnd> lineEndChoice; // the user's line end for the document; none keeps them
    LineEnds::Layout layout;              // line ends as read; empty for a new document
    QString key;                          // scrambling key; empty writes the text as it is
    bool copy = false;                    // a copy of another document (backups): no document messages
    bool reportErrors = true;
};

struct SaveOutcome
{
    bool ok = false;
    bool encrypted = false;
    bool encodingChanged = false; // an "ansi" document had to become UTF-8
    Encoding encoding;            // the encoding written
    QString error;                // why it failed
};

class DocumentSaver
{
public:
    // The bytes a request writes; false (with `error`) when sealing fails. A request with a
    // key gives a sealed document (SealedDocument) of the bytes its encoding writes.
    static bool bytesFor(const SaveRequest& request, QByteArray& bytes, SaveOutcome& outcome);
    // The same bytes handed to `sink` piece by piece (line ends, encoding, mark); false when
    // scrambling fails or the sink refused. A document in UTF-8 whose line ends stay goes out
    // as the editor holds it, without a copy.
    using Sink = std::function<bool(QByteArrayView)>;
    static bool produce(const SaveRequest& request, SaveOutcome& outcome, const Sink& sink);
    // Writes the file and reports as the user sees it.
    static SaveOutcome write(const SaveRequest& request);

    // Documents scrambled the older way hold their text in the legacy page, or in UTF-8 behind
    // its byte-order mark when a character did not fit.
    static QString textOfPayload(const QByteArray& payload);

    // Why a save failed, as the display memo gets it: m[46] (which guesses at write permissions)
    // for a permission failure, a plain sentence for any other; the file and the reason follow.
    static QString failureText(const QString& fileName, const QString& reason, int errorNumber, bool noTemporary = false);
    // Said after a save written in place (with the copy's place after it), by why: what a
    // replace would have lost, or a folder that takes no new file (Lost::Nothing).
    static QString inPlaceText(AtomicFile::Lost lost);
    // e[48] without the key.
    static QString encryptedSavedText();
};
