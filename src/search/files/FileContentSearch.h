#pragma once
// The search of one file's content for find in files. The file is read in chunks, so that its
// size never decides the memory taken; the bytes are searched as they are read and only the
// place around a hit becomes text. The encoding is the document loader's: a byte-order mark,
// UTF-16 or UTF-32 by content, UTF-8 when every byte is, the 8-bit page otherwise.
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>

#include "search/files/FileSearchRequest.h"

class RegexSearchEngine;

// What one file gave: its rows in order, their count, and a note instead when it could not be
// searched ("! file : reason").
struct FileContentResult
{
    QList<FileSearchRow> rows;
    int found = 0;
    QString note;
};

class FileContentSearch
{
public:
    // Characters kept in a row before a hit, and at most after it.
    static constexpr int ContextBefore = 70;
    static constexpr int ContextAfter = 200;
    static constexpr qsizetype DefaultChunk = qsizetype(1) << 20;

    // `pattern` is set for a regular-expression search (shared, only read); `stopping` is
    // asked between chunks.
    FileContentSearch(const FileSearchRequest& request, const RegexSearchEngine* pattern, std::function<bool()> stopping);

    // Bytes read at a time (tests make it small to put hits across the edges).
    void setChunkSize(qsizetype bytes) { m_chunk = std::max<qsizetype>(bytes, 16); }

    // A file that is gone gives the note "! file" without a reason.
    FileContentResult searchFile(const QString& path) const;
    FileContentResult searchText(const QString& text, const QString& fileName) const;
    FileContentResult searchBytes(const QByteArray& bytes, const QString& fileName) const;

    // A word boundary for a whole-word search: any character that is not a letter, a digit, a
    // mark or an underscore, and every character of `delimiters`.
    static bool isBoundary(char32_t c, const QString& delimiters);
    // Unicode simple case folding of a text, unit for unit (a character whose folded form
    // would change the length stays as it is).
    static QString folded(const QString& text);
    // The whole-word test over a line of text: the characters around [at, at + length).
    static bool standsAlone(QStringView line, qsizetype at, qsizetype length, const QString& delimiters);
    // A hit at column `column` (1-based) of a line, as a result row: at most ContextBefore
    // characters before the hit and ContextAfter behind it.
    static FileSearchRow hitRow(const QString& line, int lineNumber, int column, int length, const QString& fileName);

private:
    struct Plan;
    FileContentResult searchSource(class FileByteSource& source, const QString& fileName) const;

    const FileSearchRequest& m_request;
    const RegexSearchEngine* m_pattern;
    std::function<bool()> m_stopping;
    qsizetype m_chunk = DefaultChunk;
    QString m_folded; // the needle, folded when case is ignored
};
