#pragma once
// The event log: warnings and errors grouped by document, newest group and newest entry first.
// A group is a header line "[<file>]" (or the "other" header) followed by its entries; it ends
// at the next line beginning with "[", at an empty line or at the end.
#include <QDateTime>
#include <QStringList>

class EventLog
{
public:
    // Lines kept at most; past it the oldest entries (the bottom of the log) are dropped.
    static constexpr int kMaxLines = 5000;

    // Header for a document, or the "other" header for an empty file name.
    static QString headerFor(const QString& fileName);

    // Logs one entry (level 2 "[warn]", 3 "[err]") under the file's group. With `dedupe`, equal
    // entries of the group are removed first. Line breaks in `text` become blanks.
    void add(const QString& fileName, int level, const QString& text, bool dedupe, const QDateTime& when, const QString& datePattern);

    bool isEmpty() const { return m_lines.isEmpty(); }
    const QStringList& lines() const { return m_lines; }
    QString text() const; // the whole log, CR LF between lines
    bool hasGroup(const QString& fileName) const;
    QString groupEntries(const QString& fileName) const; // entries only, CR LF between them
    bool removeGroup(const QString& fileName);
    void clear() { m_lines.clear(); }
    void setLines(const QStringList& lines);

    // File form: UTF-16 little-endian with a byte-order mark, CR LF line ends. Reading accepts
    // any byte-order mark (and UTF-8 without one). Writing an empty log deletes the file.
    bool load(const QString& path);
    bool save(const QString& path, QString* error = nullptr) const;

private:
    int headerIndex(const QString& header) const;
    int groupEnd(int headerIndex) const; // index of the first line after the group
    void trim();

    QStringList m_lines;
};
