#pragma once
// A text file read into the bytes the editor takes (UTF-8), on any thread. The encoding is
// found and named as the text reader names it; the line ends are found on the bytes. Valid
// UTF-8 and ASCII files go on as they were read, without a string between; 8-bit files are
// converted once, straight to UTF-8. Every byte survives, NUL bytes included. A read can be
// stopped from another thread and tells how far it got.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <mutex>

#include "documents/save/LineEnds.h"
#include "utils/FileAccess.h"

struct EditorText
{
    QByteArray utf8;                                   // the text for the editor
    QString encoding;                                  // lower case, as TextReader names it ("utf-8  [-BOM]", "ansi", ...)
    std::optional<LineEnd> lineEnd;                    // the most frequent; none for one line
    LineEnds::Layout layout;                           // each line's end as the editor holds it
    int splitLines = 0;                                // lines broken for display (see LongLines)
    QString note;                                      // a remark for the document's bar (a converted encoding)
    bool looksBinary = false;                          // NUL characters near the start: not a text file
    QString error;                                     // why nothing was read (the system's reason)
    FileAccess::Kind kind = FileAccess::Kind::Regular; // what the path named when it was no regular file
    bool stopped = false;                              // asked to stop before the end
    bool ok() const { return error.isEmpty() && !stopped; }
};

// Shared by the reading thread and the one that waits for it.
struct ReadControl
{
    std::atomic<bool> stop{false};
    std::atomic<int> percent{0}; // how far the reading got
    // The whole file's bytes once read, shared with a reader that starts on them while they
    // are decoded (`early`): a change made to them while decoding copies them first, so what
    // is shared never changes. Set and taken under `lock`.
    bool early = false;
    std::mutex lock;
    QByteArray whole;
    int holdBeforeDecodingMs = 0; // tests see the early reader at work
};

namespace EditorTextReader {
// Reads and decodes the file; a given encoding name is used instead of detection. Lines longer
// than `longLineLimit` characters (0: no limit) are broken for display. A file or text larger
// than the editor takes (EditorTextLimit) is refused with that reason.
EditorText read(const QString& path, const QString& forcedEncoding = QString(), int longLineLimit = 0, ReadControl* control = nullptr);
// Only the file's bytes (a regular file, FileAccess::readRegular), with its progress in `control`;
// false with `t`'s error, kind or stop set.
bool readBytes(const QString& path, QByteArray& bytes, EditorText& t, ReadControl* control = nullptr);
// The same over bytes already read from `fileName` (the name picks the declared-charset test).
EditorText decode(QByteArray bytes, const QString& fileName, const QString& forcedEncoding = QString(), int longLineLimit = 0);
} // namespace EditorTextReader
