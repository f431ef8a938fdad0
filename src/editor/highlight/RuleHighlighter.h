#pragma once
// The general highlighter: keyword groups, range lines (a start marker colours up to one of a
// set of end characters) and multi-ranges (start and end markers over many lines), filled at
// run time. The multi-range being continued is part of the per-line state, so one object serves
// any number of documents without one document's range closing another's.
#include <bitset>
#include <QHash>
#include <QSet>
#include <QStringList>

#include "editor/highlight/LineScanner.h"

enum class StringDelim { SingleQuote, DoubleQuote, SingleAndDoubleQuote };

struct KeywordGroup
{
    QString key;
    QString name;
    QStringList words;    // sorted without regard to case; upper-cased when ignoring case
    QSet<QString> lookup; // the same words, for the scanner
    bool caseSensitive = false;
    HighlightAttribute attr;
    QString clickAction;
};

struct RangeLine
{
    QString key;
    QString name;
    QStringList starts; // sorted without regard to case
    bool caseSensitive = false;
    QString endChars; // empty: to the line end
    bool fromLineStart = false;
    HighlightAttribute attr;
    QString clickAction;
    QString clickType;
};

struct RangeMulti
{
    QString key;
    QString name;
    QStringList starts; // in written order: the i-th start pairs with the i-th end
    QStringList ends;
    bool caseSensitive = false;
    HighlightAttribute attr;
    QString clickAction;
    QString clickType;
    bool valid() const { return !starts.isEmpty() && starts.size() == ends.size(); }
};

class RuleHighlighter : public LineScanner
{
public:
    // Token kinds.
    enum Kind {
        Identifier = 1,
        EndOfLine = 3,
        Number = 4,
        Space = 6,
        String = 7,
        Symbol = 9,
        KeywordKind = 10,
        RangeLineKind = 11,
        MultiKind = 12
    };
    // Fixed attributes, in the order they are registered.
    enum Fixed {
        AttrComment,
        AttrIdentifier,
        AttrReservedWord,
        AttrNumber,
        AttrSpace,
        AttrString,
        AttrSymbol,
        AttrPreprocessor,
        FixedCount
    };

    struct Token
    {
        int start;
        int length;
        int kind;
        int attr;
    };

    RuleHighlighter();

    // The per-line state: 0 outside any multi-range; else 1 + the number of the open start
    // marker counted over all multi-ranges, so any number of markers fits.
    static int range(int state) { return state == 0 ? 4 : 5; }
    int encodeState(int multi, int marker) const { return 1 + m_stateBase.at(multi) + marker; }

    void setDelimiters(const QString& chars);
    QString delimiters() const { return m_delimiters; }
    bool isIdentChar(QChar c) const;
    void setStringDelim(StringDelim d) { m_stringDelim = d; }
    StringDelim stringDelim() const { return m_stringDelim; }

    HighlightAttribute& fixed(Fixed f) { return m_fixed[f]; }
    const HighlightAttribute& fixed(Fixed f) const { return m_fixed[f]; }

    // Clear = true only empties the words of the group with that key.
    void addKeywordGroup(const QString& key, const QString& name, quint32 background, quint32 foreground, int style, bool caseSensitive,
                         bool clear, const QString& clickAction = QString());
    void addKeyword(const QString& key, const QString& word);
    void addRangeLine(const QString& key, const QString& name, const QString& starts, quint32 background, quint32 foreground,
                      bool fromLineStart, int style, bool caseSensitive, const QString& endChars, bool clear,
                      const QString& clickAction = QString(), bool forceNew = false, const QString& clickType = QString());
    void addRangeMulti(const QString& key, const QString& name, const QString& starts, const QString& ends, quint32 background,
                       quint32 foreground, int style, bool caseSensitive, bool clear, const QString& clickAction = QString(),
                       bool forceNew = false, const QString& clickType = QString());
    void clearRanges();

    int findGroupOfWord(const QString& word) const;
    // Click action of the first range line, multi-range or group whose foreground is `colour`.
    QString findClickAction(quint32 colour, QString* clickType = nullptr) const;

    const QVector<KeywordGroup>& groups() const { return m_groups; }
    const QVector<RangeLine>& rangeLines() const { return m_rangeLines; }
    const QVector<RangeMulti>& multiRanges() const { return m_multiRanges; }

    // Tokens of one line; returns the state after it.
    int tokenize(QStringView line, int state, QVector<Token>& tokens) const;

    int scanLine(QStringView line, int state, QVector<StyleRun>& runs) const override;
    int attributeCount() const override;
    HighlightAttribute attribute(int index) const override;
    QString languageName() const override { return QStringLiteral("General"); }

    // Attribute indexes of the entries (for the adaptor and the exporters).
    int groupAttr(int i) const { return FixedCount + i; }
    int rangeLineAttr(int i) const { return FixedCount + int(m_groups.size()) + i; }
    int multiAttr(int i) const { return FixedCount + int(m_groups.size()) + int(m_rangeLines.size()) + i; }

private:
    int lookupWord(QStringView word) const;
    bool startsWithAt(QStringView line, int pos, const QString& marker, bool caseSensitive) const;
    void rebuildFilters();

    QString m_delimiters;
    // Plain bit sets: a start's first page would otherwise map the toolkit's bit array code.
    std::bitset<256> m_delimLatin; // characters below 256 in the delimiter set
    StringDelim m_stringDelim = StringDelim::SingleAndDoubleQuote;
    HighlightAttribute m_fixed[FixedCount];
    QVector<KeywordGroup> m_groups;
    QVector<RangeLine> m_rangeLines;
    QVector<RangeMulti> m_multiRanges;
    QVector<int> m_stateBase;       // per multi-range: the markers of the multi-ranges before it
    std::bitset<256> m_markerFirst; // first characters (both cases, below 256) of every start marker
    bool m_markerOther = false;     // some marker starts with a character at or above 256
};
