#pragma once
// The structure parse of a document: the elements of a page with their nesting, and in script,
// PHP and style blocks (or whole script and style documents) the functions and the rules. It
// reads a copy of the text and the language definitions only, so a worker thread runs it.
#include <QList>
#include <QString>
#include <functional>

#include "html/outline/OutlineLanguage.h"
#include "html/outline/OutlineTree.h"

class OutlineParser
{
public:
    enum class Mode {
        Tree = 1,    // elements nested as in the page, embedded blocks under their language
        Grouped = 2, // only the elements of the language's groups, gathered by tag name
    };
    struct Options
    {
        Mode mode = Mode::Tree;
        QString allLabel = QStringLiteral("Mind"); // the caption of an embedded block's node: "[Mind] - ..."
        // Asked between steps: true ends the parse, keeping what it built.
        std::function<bool()> stopRequested;
        // The parse's progress in percent, told when it changes.
        std::function<void(int)> progress;
    };

    // `languages` are every definition: an embedded block is parsed with the one whose block
    // begin marker opened it.
    explicit OutlineParser(QList<OutlineLanguage> languages) : m_languages(std::move(languages)) {}

    OutlineTree parse(const QString& text, const OutlineLanguage& main, const Options& options) const;

    // The language whose block begins with this marker ("<script"); nullptr when none.
    const OutlineLanguage* languageOfBlock(const QString& beginMarker) const;

private:
    QList<OutlineLanguage> m_languages;
};
