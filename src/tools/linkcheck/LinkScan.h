#pragma once
// The link checker's rules, apart from its worker and panel: the pattern rows ("html|tag|attr"
// or "group|marker|open|close"), the scan of a text for the links they describe, the state of
// a checked link, the captions with their counts and sizes, and the check of one link (a local
// file's existence, or the status of an HTTP GET that does not follow redirects).
#include <QString>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <functional>
#include <optional>

namespace linkcheck {

struct FoundLink
{
    QString group;                           // "html" or the marker row's group
    QString tag;                             // tag name or marker
    QString link;                            // the address as written
    int line = 1;                            // from 1
    int column = 1;                          // from 1
    int offset = 0;                          // of the tag's "<" or the marker, in the scanned text
    int length = 0;                          // of the tag or the marker up to its closing delimiter
    QString place(int selectionStart) const; // "offset|length" from the document's start
    QString position() const;                // "line:column"
};

// The built-in rows, in their stored order (the tr and td rows stand twice).
QStringList builtinRows();
// The rows of "Patterns/linkcontrol.lst", or the built-in ones when it is missing or empty.
QStringList loadRows();
QString rowsFile();

// Every link the rows describe, group by group in row order; each group scans the whole text.
// `stop` set ends the scan early.
QVector<FoundLink> scan(const QString& text, const QStringList& rows, const std::atomic_bool* stop = nullptr);

enum class State { Ok = 0, Warning = 1, Error = 2, Running = 5 };
// "!" (the check failed), 403, 404, 408, 410 and 5xx are errors; 2xx is fine; the rest warns.
State stateOf(const QString& status);

struct CheckResult
{
    QString status; // the HTTP code, "200" for an existing local file, "!" when the check failed
    // In bytes; none when the check failed or the answer gave no length.
    std::optional<qint64> size;
};
// A link without ":" and without "\\\\" is relative to `base` (a folder or an address without
// its trailing separator). A web address is judged by a GET that ends once the headers came; a
// HEAD is asked first, within a short share of `timeoutMs`, and only its success stands for the
// GET: servers that refuse or ignore HEAD (or redirect it alone) still serve the GET. The whole
// check ends within `timeoutMs`; `stopped` true ends the request in flight.
QString resolve(const QString& link, const QString& base);
CheckResult check(const QString& link, const QString& base, int timeoutMs, const std::function<bool()>& stopped = {});

// The file name a downloaded link is saved under: its address's last path segment,
// percent-decoded once, without separators, "..", leading dots or control characters;
// "index.html" when nothing is left.
QString downloadName(const QString& address);

// "12 KB" style size text; "0" for nothing.
QString sizeText(qint64 bytes);
// The size in a link's caption: its text; "?" for an answer that gave no length, "0" for a
// failed check.
QString linkSizeText(const QString& status, std::optional<qint64> size);
// "key (links/good/bad) [size]".
QString countsCaption(const QString& key, int links, int errors, qint64 size);

} // namespace linkcheck
