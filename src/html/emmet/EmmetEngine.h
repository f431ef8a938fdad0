#pragma once
// The Emmet engine: turns an abbreviation such as ul>li.item$*3 into the HTML or XML it stands
// for, a CSS abbreviation into its property text, or a snippet name into the snippet. It knows
// no editor: text in, text out. Line breaks of its results are CR LF; an empty element's caret
// place is marked with "|".
//
// The snippets file (INI, read once at construction) defines the syntaxes:
//   [<syntax>]              type=xml|css|md, extends=<syntax>, filters=<name>|<name>
//   [snippets-<syntax>]     name=snippet text ("\n" line break, "\t" TAB, "|" caret, ${1:x})
//   [abbreviations-<syntax>] element=<tag ...> or an abbreviation expanded in its place
//   [elementmap]            parent=name of the element a child without a name gets
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "html/emmet/EmmetOptions.h"
#include "html/emmet/LoremText.h"
#include "utils/IniFile.h"

class EmmetEngine
{
public:
    // A missing snippets file behaves as an empty one; a missing lorem file gives no words.
    EmmetEngine(const QString& snippetsFile, const QString& loremFile);

    // The expansion with the default options (xmlMode exactly for the syntax "xml").
    static EmmetOptions defaultOptions(const QString& syntax);
    QString expand(const QString& abbreviation, const QString& syntax, const QString& wrapText);
    QString expandWithOptions(const QString& abbreviation, const QString& syntax, const QString& wrapText, const EmmetOptions& options);

    // Appends the snippet (or abbreviation) names of the syntax, then those of the syntax it
    // extends; true when the list then holds anything. The list is not cleared first.
    bool snippetKeys(const QString& syntax, QStringList& list) const;
    bool abbreviationKeys(const QString& syntax, QStringList& list) const;

    // No multiplication makes more copies than this.
    int repeatLimit() const { return m_repeatLimit; }
    // Over all multiplications of one expansion (nested ones included): copies and characters
    // made. Past either the remaining copies are left out, so no abbreviation can run away.
    static constexpr int kCopyBudget = 100000;
    static constexpr qsizetype kCharBudget = 32 * 1024 * 1024;
    // Levels nested deeper than this (an abbreviation of the snippets file that names itself)
    // expand to nothing.
    static constexpr int kMaxDepth = 256;

    LoremText& lorem() { return m_lorem; }

    // A character after an odd run of backslashes stands for itself: an escaped quote opens and
    // closes nothing, an escaped brace belongs to its text.
    static bool isEscaped(const QString& text, qsizetype at);
    // A single or double quote at `at` that opens or closes a quoted value.
    static bool isQuote(const QString& text, qsizetype at);

private:
    struct Level;

    QString expandAbbreviation(const QString& text, int level);
    QString expandElement(const QString& segment, int level);
    QString expandGroup(const QString& text, qsizetype& pos, int level, bool& climbEndsChildren);
    QString expandMultiplied(const QString& subject, int count, int start, bool descending, bool perCopy, int level);
    QString buildTag(QString name, const QString& attributes, const QString& id, const QString& cls, const QString& text, int level);
    QString implicitTagName() const;
    QString implicitTagWithClass(QString& name, const QString& cls) const;
    QString closeAll(Level& l);
    void siblingClose(Level& l, bool segmentPending);
    void climbUp(Level& l);
    QString indent(int level) const;

    // Snippets file.
    using Names = QHash<QString, QString>; // lower-case name -> value
    const Names& names(const QString& sectionPrefix);
    bool sectionKeys(const QString& prefix, const QString& syntax, QStringList& list) const;
    bool hasSnippet(const QString& name) const;
    bool hasAbbreviation(const QString& name) const;
    QString lookupSnippet(const QString& name);
    QString lookupAbbreviation(const QString& name);
    QString renumberTabStops(const QString& value);
    QString numberCaretMarkers(const QString& text) const;
    QString pushClosingTag(const QString& tagText, const QString& prefix);
    static int wrapLineCount(const QString& text);

    // Filters, wrap text, lorem, CSS and plain snippets.
    QString parseFilters(const QString& abbreviation, const QString& syntax);
    QString applyFilters(const QString& text) const;
    QString insertWholeWrapText(const QString& text) const;
    QString insertWrapLine(const QString& copy, const QString& line) const;
    QString nextWrapLine();
    QString wrapText(const QString& text, int indentCount) const;
    QStringList cutLines(const QString& text, int limit) const;
    QString loremExpand(const QString& key, const QString& text, int level);
    QString expandCss(const QString& abbreviation) const;
    QString expandPlainSnippet(const QString& abbreviation);

    bool isInline(const QString& name) const;
    bool isInlineText(const QString& text, bool* hasTag = nullptr) const;

    QStringList m_closingTags; // stack of closing tags still to write; top is last
    IniFile m_snippets;
    EmmetOptions m_options;
    QString m_syntax;
    QString m_extends;
    QString m_abbreviationSection, m_abbreviationExtendsSection;
    QString m_snippetSection, m_snippetExtendsSection;
    LoremText m_lorem;
    QStringList m_filters;
    int m_repeatLimit = 1000;
    int m_depth = 0;
    QString m_wrapText;
    int m_tabStopTotal = 0;
    int m_loremCalls = 0; // lorem texts drawn: copies holding one are not reused
    int m_copiesLeft = kCopyBudget;
    qsizetype m_charsLeft = kCharBudget;
    QSet<QString> m_inlineNames;
    QHash<QString, Names> m_names;             // by section prefix, syntax and extended syntax
    Names m_snippetNames, m_abbreviationNames; // of the running expansion
};
