#pragma once
// The attribute filter of find and replace: the token looks (foreground, background, font
// style) of the highlighter classes the user ticked in the operation filter panel. A hit
// counts only when the token under it looks like one of them; with "check the whole text"
// ticked everything counts. Classes that look the same cannot be told apart.
#include <QString>
#include <QVector>

#include "editor/highlight/LineScanner.h"

class AttributeFilter
{
public:
    // The entry lines of the highlighter's legend ("name(foreground|background|style)", one a
    // line) as looks. A text without "|" is skipped; a number that does not parse leaves that
    // property as a new attribute has it.
    static QVector<HighlightAttribute> parseEntries(const QString& entryLines);

    // Empties the filter; with `fullText` everything passes from now on.
    void reset(bool fullText);
    void setLooks(const QVector<HighlightAttribute>& looks) { m_looks = looks; }
    const QVector<HighlightAttribute>& looks() const { return m_looks; }
    bool isEmpty() const { return m_looks.isEmpty(); }
    bool fullText() const { return m_fullText; }
    void setFullText(bool on) { m_fullText = on; }

    // Whether a token of this look passes (the walk stops when the program is closing).
    bool matches(const HighlightAttribute& look) const;

private:
    QVector<HighlightAttribute> m_looks;
    bool m_fullText = true;
};
