#pragma once
// The files of the cleanup: a source read with its encoding, the result row of one source, the
// cleaned text written in the source's encoding (with an optional ".bak" copy of the source),
// and the pair of files of a comparison. Sizes are bytes in the file's own encoding.
#include <QByteArray>
#include <QString>
#include <functional>

class HtmlCleanupEngine;
struct CleanupHooks;
struct CleanupOptions;

// 0 the legacy code page, 1 UTF-8, 2 UTF-16 LE, 3 UTF-16 BE: the values the result grid keeps.
struct SourceEncoding
{
    int code = 0;
    bool bom = false;
};

SourceEncoding detectSourceEncoding(const QByteArray& bytes);
QString decodeSource(const QByteArray& bytes, SourceEncoding encoding);
// The encoding the document history recorded for a file: a name holding "utf" is UTF-8, one
// holding "unicode" UTF-16 LE (both without a byte-order mark), anything else the code page.
SourceEncoding recordedSourceEncoding(const QString& recorded);
// False when the text has a character the encoding cannot hold (it would not read back).
bool encodeResult(const QString& text, SourceEncoding encoding, QByteArray& bytes);

struct CleanupRow
{
    bool selected = false;
    QString name;
    QString folder; // with a trailing "/"
    QString status;
    qint64 sizeBefore = 0;
    qint64 sizeAfter = 0;
    int saving = 0;
    SourceEncoding encoding;
    QString cleaned;
    QString original;
    bool succeeded() const { return selected; }
};

// The encoding the document history recorded for a file, empty when none.
using RecordedEncoding = std::function<QString(const QString& path)>;

// Reads `path`, cleans it and fills the row: "Nem hozzáférhető!", "Üres állomány!",
// "Megszakítva!" or "Sikeres". A file whose bytes tell no encoding is read in the one the
// history recorded, when its bytes read back unchanged in it.
CleanupRow cleanFile(const HtmlCleanupEngine& engine, const QString& path, const CleanupOptions& options, const CleanupHooks& hooks,
                     const RecordedEncoding& recorded = {});

struct WriteOutcome
{
    bool written = false;
    QString backup; // empty: none made
};
// Writes the row's text to `targetFolder` + name, first copying the source to source + ".bak"
// when asked. A text that cannot be written in the source's encoding is not written.
WriteOutcome writeCleaned(const CleanupRow& row, const QString& targetFolder, bool backup);

// The two free names of a comparison in `folder`: every "." of the name becomes "_k." and
// "_(k+1).", k from 1 up until neither exists; the second ends in ".html".
struct ComparisonNames
{
    QString cleaned;
    QString page;
};
ComparisonNames comparisonNames(const QString& folder, const QString& name);
// The page that shows the cleaned copy above the source, scrolling together.
QString comparisonPage(const QString& caption, const CleanupRow& row, const QString& cleanedPath, const QString& sourcePath);
