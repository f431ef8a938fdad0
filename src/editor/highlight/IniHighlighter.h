#pragma once
// A highlighter made from one definition file of "Modules/Highlighters": the general highlighter
// filled with the file's keyword groups, ranges, delimiters and colours, plus the completion
// entries of its keywords and the keys of its attribute legend.
#include <functional>

#include "editor/highlight/RuleHighlighter.h"

class HighlighterIniFile;

struct LegendLine
{
    QString label; // as shown
    QString key;   // filter key; empty for a header
    bool checked = false;
};

class IniHighlighter : public RuleHighlighter
{
public:
    IniHighlighter();

    // Loads a definition file; with fileTypesOnly only FileTypes is read. Returns false always,
    // as callers expect nothing of it.
    bool loadFromIniFile(const QString& fileName, bool fileTypesOnly = false);

    QString fileName() const { return m_fileName; }
    QString fileTypes() const { return m_fileTypes; }
    QString patternName() const { return m_patternName; }
    QString defaultFileName() const { return m_defaultFileName; }
    QString customDelimiters() const { return m_customDelimiters; }
    QString languageName() const override { return m_fileName; }

    // Completion entries (one per keyword): items "word \column{}Name", inserts "word+ac",
    // formats "ac"; as one text with a line per entry.
    QString completionItems(bool inserts = false) const;
    QString completionFormats() const;
    QString widestWord() const { return m_widestWord; }
    const QStringList& filterKeys() const { return m_filterKeys; }

    // The attribute legend. With collectOnly the keys of the checked lines come back (with
    // withValues only lines holding "("); otherwise `lines` is refilled, keeping checked the
    // lines whose label begins with one that was checked, and `note` gets the text about
    // entries that look like an earlier one (empty when there are none).
    void fillAttributeFilterList(QVector<LegendLine>& lines, QString* note, bool collectOnly, bool withValues, QString* text);

    // Scheme conversion: every file of `folder` matching `mask` into `outputFolder`.
    void convertHglFolder(const QString& folder, const QString& mask, const QString& outputFolder);
    bool importHgl(const QString& sourceFile, const QString& outputFolder);

    // Whether a definition file's FileTypes text names an extension (without its dot): whole
    // words only, so "ml" does not match "html".
    static bool fileTypesMatch(const QString& fileTypes, const QString& extension);

    static QString defaultCustomIdentChars();
    static QString decodeDelimiterEnd(const QString& value); // entities; empty = line end

private:
    void applySection(const HighlighterIniFile& ini, const QString& section, bool keywords, bool caseDefault);

    QString m_fileName;
    QString m_fileTypes;
    QString m_patternName;
    QString m_defaultFileName;
    QString m_customDelimiters;
    QStringList m_items;
    QStringList m_inserts;
    QStringList m_formats;
    QString m_widestWord = QStringLiteral("constructor");
    QStringList m_filterKeys;
};
