#pragma once
// The per-document property grid (`sghsty`): one row of 17 columns per file name ever opened,
// kept between runs in "Data/history.lst". File names compare with letter case (Linux names).
#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVector>

#include "editor/highlight/HighlighterChoice.h"

class DocProperties : public IHighlighterEntries
{
public:
    enum Column {
        ColFile = 0,
        ColHighlighter = 1,
        ColEncoding = 2,
        ColCaretX = 3,
        ColCaretY = 4,
        ColTopLine = 5,
        ColSaved = 6,
        ColLineEnd = 7,
        ColBookmarks = 8,
        ColAutoBackup = 9,
        ColLeftChar = 10,
        ColStamp = 11,
        ColUnused = 12,
        ColSelLength = 13,
        ColKey = 14,
        ColLangMode = 15,
        ColCodePage = 16,
        ColumnCount = 17
    };

    // Rows without the header row, as the stored records carry them.
    void setRows(const QVector<QStringList>& rows);
    QVector<QStringList> rows() const { return m_rows; }
    int rowCount() const { return int(m_rows.size()); }
    int row(const QString& fileName) const; // -1 when the file has no row
    bool hasRow(const QString& fileName) const { return row(fileName) >= 0; }
    QStringList rowOf(const QString& fileName) const;

    // sghstyKi: the cell, or `def` without a row; asInteger turns a non-numeric cell into `def`.
    QString cell(const QString& fileName, int column, const QString& def = QString(), bool asInteger = false) const;
    // sghstyBe: writes the cell when the file has a row.
    void setCell(const QString& fileName, int column, const QString& value);
    // hstyBeFirst: a row with the name, unless there is one. Returns its index.
    int ensureRow(const QString& fileName);
    // recordHighlighterAndEncoding over a named file: highlighter (empty: the file's kind number), encoding text
    // (empty: the name of encodingCode: 0 UTF-8, 1 UNICODE, 2 BIG-ENDIAN, else ANSI).
    void recordHighlighterAndEncoding(const QString& fileName, const QString& highlighter, int encodingCode, const QString& encodingText);
    void copy(const QString& fromFile, const QString& toFile); // hstyCopy
    void clearRow(const QString& fileName);                    // hstyDel: the row stays, emptied
    void rename(const QString& oldName, const QString& newName);

    // hstyEncKI without the menu captions: the stored encoding, "ANSI" without a row.
    QString encoding(const QString& fileName) const;
    // hstyEncBe without the editor: true when the stored value changed. A scrambled document
    // keeps its key in any encoding (the sealed format holds any bytes).
    bool setEncoding(const QString& fileName, const QString& encoding);
    // GethstyEndLine: column 7, else `defaultEol` (setting 157).
    QString lineEnd(const QString& fileName, const QString& defaultEol) const;

    // "Data/history.lst": UTF-16 LE with a byte-order mark, CR LF, 14 fields per line.
    static QString storedLine(const QStringList& row); // empty: the row is not written
    bool save(const QString& path, QString* error = nullptr) const;
    bool load(const QString& path);

    // Bookmark cell: ten "col,line;" or " ;" pairs, empty when none is set. A point with
    // line < 1 is unset.
    static QString encodeBookmarks(const QVector<QPoint>& marks);
    static QVector<QPoint> decodeBookmarks(const QString& cell); // always ten entries

    // IHighlighterEntries over column 1.
    QString entry(const QString& fileName) const override { return cell(fileName, ColHighlighter); }
    void setEntry(const QString& fileName, const QString& e) override;
    QStringList fileNames() const override;

private:
    void reindex();
    QVector<QStringList> m_rows;
    QHash<QString, int> m_index;
};
