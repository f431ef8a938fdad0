#pragma once
// Line ends of a document: the layout a file had when it was read (each line's own end and
// whether the last line had one), and the text with the line ends a save writes. The work is
// done on the bytes of the editor's text (UTF-8, or any encoding where CR and LF are single
// bytes), in one pass and without a string per line.
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "utils/LineEnd.h"

class LineEnds
{
public:
    struct Layout
    {
        // The end of every line that had one, in order, kept as runs of lines with the same
        // end: a file's lines mostly share one, and a big file's layout stays a few bytes.
        struct Run
        {
            LineEnd end;
            qsizetype until; // the index after the run's last line
        };
        QVector<Run> runs;
        bool finalEol = false; // the text ended with a line end

        qsizetype size() const { return runs.isEmpty() ? 0 : runs.last().until; }
        bool isEmpty() const { return runs.isEmpty(); }
        LineEnd at(qsizetype line) const; // 0 <= line < size()
        void append(LineEnd end);
        bool mixed() const;
        LineEnd dominant(LineEnd fallback) const; // the most frequent end; ties go to the first seen
        // The most frequent end as the reader names the file's (ties: LF, then CR LF); none
        // without any.
        std::optional<LineEnd> mostFrequent() const;
    };

    // The layout of a text as read.
    static Layout scan(QByteArrayView text);
    static Layout scan(const QByteArray& text) { return scan(QByteArrayView(text)); }
    static Layout scan(const QString& text);
    // The end of a new document's lines: the setting's, else the end of this platform's text files.
    static LineEnd defaultEnd();
    // Lines split at every LF, CR LF or CR; a text ending with a break ends with an empty line.
    static QStringList splitLines(const QString& text);

    // The text as a save writes it.
    // - choice not empty (the user's line end for this document): every break becomes it;
    // - otherwise, when the text itself holds more than one kind of break, it is kept as it is;
    // - otherwise, with a layout as read, line n gets the end line n had, and lines beyond the
    //   layout its dominant end;
    // - otherwise (a document never read from a file) every break becomes `fallback`.
    // Whether the text ends with a break is never changed.
    static QString apply(const QString& text, std::optional<LineEnd> choice, const Layout& asRead, LineEnd fallback);

    // The same over bytes, handed to `sink` in pieces of about `piece` bytes (a piece never
    // splits a CR LF). A text whose breaks all stay goes to the sink whole, without a copy.
    // False as soon as the sink returns false.
    using Sink = std::function<bool(QByteArrayView)>;
    static bool write(QByteArrayView text, std::optional<LineEnd> choice, const Layout& asRead, LineEnd fallback, const Sink& sink,
                      qsizetype piece = qsizetype(1) << 20);
};
