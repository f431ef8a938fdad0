/*
 * Turns the panel's values into what the search engines take: the pattern, the decoded texts and
 * the option bits. Decoding has two paths: a request that went through resolveCodes() hands out
 * its stored texts, any other decodes again on each call with no sources behind the codes. The
 * last function goes the other way and picks the window's search text and scope from the editor.
 */
#include "search/find/FindRequest.h"

#include "editor/control/SearchEngine.h"

QString FindRequest::pattern() const
{
    return usesNumberTemplate() ? QStringLiteral("\\d+") : decodedSearch();
}

QString FindRequest::decodedSearch() const
{
    if (!resolvesCodes())
        return searchText;
    return resolved ? resolved->search : resolveCodesInText(searchText, QString(), {});
}

QString FindRequest::decodedReplacement() const
{
    if (!resolvesCodes())
        return replaceText;
    return resolved ? resolved->replacement : resolveCodesInText(replaceText, QString(), {});
}

void FindRequest::resolveCodes(const SpecialCodeSources& codes)
{
    if (resolvesCodes())
        resolved = ResolvedTexts{resolveCodesInText(searchText, QString(), codes), resolveCodesInText(replaceText, QString(), codes)};
}

int generalSearchOptions(const FindRequest& r, bool languageCaseSensitive)
{
    int o = 0;
    if (r.matchCaseWith(languageCaseSensitive))
        o |= FindMatchCase;
    if (r.wholeWord)
        o |= FindWholeWord;
    if (r.backwards)
        o |= FindBackwards;
    if (r.scope == SearchScope::FromStart)
        o |= FindEntireScope;
    if (r.scope == SearchScope::Selection)
        o |= FindSelectedOnly;
    return o;
}

int replaceAllOptions(const FindRequest& r, bool languageCaseSensitive)
{
    // The bits add up: match case, from the start and confirmed give 1 + 8 + 128 = 137.
    int o = generalSearchOptions(r, languageCaseSensitive);
    o |= r.confirmEach ? FindPrompt : FindReplaceAll;
    return o;
}

FindPreset presetFromEditor(const QString& selected, const QString& wordAtCaret, const QString& currentSearch)
{
    if (selected.isEmpty())
        return {wordAtCaret.isEmpty() ? currentSearch : wordAtCaret, false};
    if (selected.contains(QLatin1Char('\n')) || selected.contains(QLatin1Char('\r')))
        return {currentSearch, true}; // lines are a scope, not a search text
    // With "foo" as the search text, a selected "foo(bar)" is a scope, while a selected "Foo"
    // fails the size test and becomes the search text.
    if (!currentSearch.isEmpty() && selected.size() > currentSearch.size() && selected.contains(currentSearch, Qt::CaseInsensitive))
        return {currentSearch, true};
    return {selected, false};
}
