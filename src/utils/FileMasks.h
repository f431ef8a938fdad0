#pragma once
// Lists of file-name masks such as "*.html, index.?htm, [a-c]*.txt": "*" any run, "?" one
// character, "[...]" one character of a set (with "a-z" ranges and a leading "!" to negate).
// Letters match ignoring case. Before matching, the dots of a name other than its last one are
// dropped, so "my.file.name.txt" matches the mask "myfilename.txt".
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class FileMask
{
public:
    // Compiles the mask; on a fault `error` gets "'mask' is an invalid mask at (n)".
    static bool compile(const QString& mask, FileMask* out, QString* error);
    bool matches(const QString& name) const;

private:
    struct Step
    {
        enum Kind { Literal, AnyOne, Set } kind = Literal;
        QChar literal;
        QList<QPair<QChar, QChar>> ranges; // a single character is a range of one
        bool negated = false;
        bool starBefore = false;
    };
    bool matchFrom(const QString& name, qsizetype at, qsizetype step) const;
    bool stepMatches(const Step& s, QChar c) const;

    QList<Step> m_steps;
    bool m_trailingStar = false;
};

class FileMaskList
{
public:
    // Comma-separated masks; blanks before a mask are skipped, blanks inside kept, trailing cut.
    bool setMasks(const QString& list, QString* error = nullptr);
    // True when any mask matches the name (inner dots folded first).
    bool matches(const QString& fileName) const;
    bool isEmpty() const { return m_masks.isEmpty(); }

    static QStringList split(const QString& list);
    static QString foldInnerDots(const QString& fileName);

private:
    QList<FileMask> m_masks;
};
