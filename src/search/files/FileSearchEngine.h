#pragma once
// The work of one search in files, on whatever thread runs it: the survey of the folder tree,
// the date and size filters, the search of the files (several at once, one per processor) and
// the report. It touches no widget; rows and progress go out through the callbacks, on the
// thread that runs it, file after file in the survey's order.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "search/files/FileContentSearch.h"
#include "search/files/FileSearchRequest.h"

class FileQueue;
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
    // Occurrences in one text (a document's current text) or in bytes as a file holds them;
    // each calls onRow.
    int searchText(const QString& text, const QString& fileName);
    int searchBytes(const QByteArray& bytes, const QString& fileName);
    // Bytes read from a file at a time (tests make it small); files searched side by side.
    void setChunkSize(qsizetype bytes) { m_chunk = bytes; }
    void setThreads(int count) { m_threads = count; }

    // A hit at column `column` (1-based) of a line, as a result row.
    static FileSearchRow hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName);
    // The summary ordered by count, highest first, equal counts in reverse alphabetical order;
    // the notes sorted behind it.
    static QStringList orderedReport(QStringList summary, QStringList notes);

private:
    bool stopping() const;
    // The files in the survey's order, each as it is found.
    void survey(const std::function<void(const QString&)>& found);
    void surveyFolder(const QString& folder, const std::function<void(const QString&)>& found, QSet<QString>& seen);
    bool filtering() const;
    bool passes(const QString& path) const; // through the date and size filters
    void reportMissingFolder();
    bool underBackup(const QString& path) const;
    bool matchesMask(const QString& name) const;
    FileContentSearch content() const;
    void searchFiles(FileQueue& files, const std::function<void(int, const QString&, const FileContentResult&)>& take);
    int handOver(const FileContentResult& found);

    FileSearchRequest m_request;
    const std::atomic<bool>* m_stop;
    QString m_needle;
    qsizetype m_chunk = FileContentSearch::DefaultChunk;
    int m_threads = 0; // 0: one per processor
    QStringList m_masks;
    std::unique_ptr<RegexSearchEngine> m_pattern; // only for a regular-expression search
};
