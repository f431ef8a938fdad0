#pragma once
// The one reader of text files: the encoding by byte-order mark or content, the decoded text
// and the line end found in it. Pure over bytes; the file helpers only read.
#include <QByteArray>
#include <QString>
#include <optional>

#include "utils/LineEnd.h"

struct ReadResult
{
    QString encoding;               // lower case: "ansi", "utf-8", "unicode", "big-edian", "utf-32", "utf-32be",
                                    // maybe with the "  [-BOM]" suffix
    QString text;                   // without byte-order mark, line ends as in the file; encoded again in
                                    // `encoding` it gives the file's bytes back
    bool looksBinary = false;       // NUL characters near the start: not a text file
    std::optional<LineEnd> lineEnd; // the most frequent; none for a single line
    bool finalLineEnd = false;      // the file ends with a line end
    QString note;                   // a remark for the document's message bar
    QString error;                  // why the file could not be read; empty on success
};

// How decode() takes bytes when no encoding is forced, told without decoding them.
struct BytesForm
{
    enum Kind {
        Utf8,    // UTF-8 from `skip` on (a mark skipped), valid throughout
        Legacy,  // the legacy 8-bit page, byte for byte
        Unicode, // UTF-16 or UTF-32, which only decode() reads
    };
    Kind kind = Legacy;
    qsizetype skip = 0;
};

namespace TextReader {
// The byte-order-mark table: "utf-8", "big-edian", "unicode", "utf-7", "utf-32", "utf-32be" or "".
QString bomName(const QByteArray& bytes);
// Decodes bytes read from `fileName` (the name only picks the declared-charset test). A given
// encoding name is used instead of detection.
ReadResult decode(const QByteArray& bytes, const QString& fileName, const QString& forcedEncoding = QString(),
                  bool declaredCharsetTest = true);
// The way decode(bytes, fileName) reads the bytes, by the same tests.
BytesForm bytesForm(const QByteArray& bytes, const QString& fileName);
// The document bar's word for a file that named a Unicode encoding (by its mark, its content or
// the user's choice) but did not decode exactly in it, and so opened byte for byte as 8-bit text.
QString byteExactNote(const QString& encodingName);
// Reads a regular file (maxBytes > 0: only its first maxBytes bytes; negative: only whether it
// opens). False with the system's reason in `error`; FIFOs, folders and devices are refused.
bool readBytes(const QString& fileName, qint64 maxBytes, QByteArray& bytes, QString& error);
// readBytes and decode; the result's error says why nothing was read.
ReadResult readFile(const QString& fileName, const QString& forcedEncoding = QString(), qint64 maxBytes = 0);
// Line ends of a text: the most frequent kind and whether the text ends with one.
void detectLineEnd(const QString& text, std::optional<LineEnd>& lineEnd, bool& finalLineEnd);
// The other-program lock check: the patterns of setting 263 ("/"-separated, "|" standing for
// the name part of lockName) beside `file`; the first lock that warns gives the message.
QString otherProgramLockWarning(const QString& file, const QString& lockName, const QString& patterns);
} // namespace TextReader
