#pragma once
// A document's text cut into runs of one style, with the look of every style used, as the
// editor shows it. The exporters write these runs; they never look at a highlighter directly.
#include <QColor>
#include <QHash>
#include <QString>
#include <QVector>

class DocEditor;

struct StyleLook
{
    QColor fore;
    QColor back;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const StyleLook& o) const
    {
        return fore == o.fore && back == o.back && bold == o.bold && italic == o.italic && underline == o.underline;
    }
};

struct StyledRun
{
    QString text; // may hold line breaks
    int style;
};

struct StyledText
{
    QVector<StyledRun> runs;
    QHash<int, StyleLook> looks;
    QString fontFamily = QStringLiteral("Courier New");
    int fontSize = 10;
    QColor background = Qt::white;

    // The whole document, or only the selection when there is one and selectionOnly is set.
    static StyledText fromEditor(DocEditor* editor, bool selectionOnly);
    QString plainText() const;
    // The lines of the text (runs split at line breaks, breaks removed).
    QVector<QVector<StyledRun>> lines() const;
};
