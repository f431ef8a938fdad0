#pragma once
// The table of contents: a divider rule says which lines of a document open a section, and
// applying it lists those lines with their line numbers. A format is a named rule, kept as
// "name;offset;mode;flags;search text" in the list of paragraph formats.
#include <QString>
#include <QStringList>
#include <functional>

class ContentsRule
{
public:
    enum Mode { LineStart = 0, WholeLine = 1, Contains = 2, LineEnd = 3 };

    // "offset;mode;flags;search text"; an empty rule lists the line after every empty line's
    // neighbour as "0;1;00;\n" says.
    explicit ContentsRule(const QString& rule);

    int offset() const { return m_offset; }
    Mode mode() const { return m_mode; }
    QString searchText() const { return m_search; }

    bool matches(const QStringList& lines, int index, const std::function<QString(const QString&)>& caseFold) const;
    // One entry per matching line: the listed line's text, a blank and its number from 1. An
    // entry is kept only when it contains `filter` (case-folded), when one is given.
    QStringList build(const QStringList& lines, const QString& filter, const std::function<QString(const QString&)>& caseFold = {},
                      const std::function<bool()>& stopped = {}) const;

    // The rule a selection gives: "0;<mode>;<text>", the mode by where the selection stands.
    static QString fromSelection(const QString& line, int selectionStart, const QString& selected);

private:
    int m_offset = 0;
    Mode m_mode = WholeLine;
    bool m_removeSearch = false;
    bool m_trim = false;
    QString m_search;
    int m_emptyLines = 0;
};

// One paragraph format of the list.
struct ContentsFormat
{
    QString name;
    int offset = 0;
    int mode = 2;
    bool removeSearch = false;
    bool trim = false;
    QString search;

    static ContentsFormat parse(const QString& definition);
    QString definition() const;
    // The definition without its name: the builder's rule.
    QString rule() const;
};

// Saving a format into the list: an error message number (105 missing field, 5 duplicate name)
// or 0 when saved. `selected` is the edited format's index (-1 for a new one); a missing field
// is named in `missingField` (0 name, 1 offset, 2 search text).
int saveContentsFormat(QStringList& definitions, int selected, bool editing, const ContentsFormat& format, int* missingField = nullptr);
