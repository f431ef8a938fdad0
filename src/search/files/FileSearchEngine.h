#pragma once
// The work of one search in files, on whatever thread runs it: the survey of the folder tree,
// the date and size filters, the search of each file's text line by line and the report. It
// touches no widget; rows and progress go out through the callbacks.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "search/files/FileSearchRequest.h"

class RegexSearchEngine;

struct FileSearchOutcome
{
    int hits = 0; // occurrences (listed files when the text is empty)
    int filesWithHits = 0;
    int fileCount = 0;   // files searched after the filters
    QStringList summary; // "file (count)" lines
    QStringList notes;   // "- file" without hits, "! file : reason" unreadable
    bool stopped = false;
    bool stoppedBeforeFilters = false;
};

class FileSearchEngine
{
public:
    // `stop` may be set from another thread; the program's closing flag stops the work too.
    FileSearchEngine(FileSearchRequest request, const std::atomic<bool>* stop = nullptr);
    ~FileSearchEngine();

    // Why the pattern of a regular-expression search cannot be used; empty when it can.
    QString patternError() const;

    std::function<void(const FileSearchRow&)> onRow;
    // Before each file: its number from 1, the number of files and its name.
    std::function<void(int index, int count, const QString& file)> onFile;

    FileSearchOutcome run();

    // The steps, open for tests.
    QStringList survey();
    QStringList filtered(const QStringList& files) const;
    // Occurrences in one text; each calls onRow. `needle` is lower-cased already when the search
    // ignores case.
    int searchText(const QString& text, const QString& fileName);
    // The same over a file's bytes when they are UTF-8 the fast way can take; none otherwise.
    std::optional<int> searchUtf8(const QByteArray& bytes, const QString& fileName);

    // A hit at column `column` (1-based) of a line, as a result row.
    static FileSearchRow hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName);
    // The summary ordered by count, highest first, equal counts in reverse alphabetical order;
    // the notes sorted behind it.
    static QStringList orderedReport(QStringList summary, QStringList notes);
    // A whole-word test: the text from `at` of `length` characters stands between delimiters.
    static bool standsAlone(QStringView line, qsizetype at, qsizetype length, const QString& delimiters);

private:
    bool stopping() const;
    void surveyFolder(const QString& folder, QStringList& into, QSet<QString>& seen);
    bool underBackup(const QString& path) const;
    bool matchesMask(const QString& name) const;
    int searchLines(QStringView text, QStringView haystack, const QString& fileName);
    int searchPattern(const QString& text, const QString& fileName);

    FileSearchRequest m_request;
    const std::atomic<bool>* m_stop;
    QString m_needle;
    QStringList m_masks;
    std::unique_ptr<RegexSearchEngine> m_pattern; // only for a regular-expression search
};
