#include "search/find/FindRequest.h"

#include "editor/control/DocEditor.h"
#include "utils/Hashes.h"

QString FindRequest::pattern() const
{
    return usesNumberTemplate() ? QStringLiteral("\\d+") : decodedSearch();
}

QString FindRequest::decodedSearch() const
{
    return type == SearchType::Special && controlCodes ? decodeCharCodeTags(searchText) : searchText;
}

QString FindRequest::decodedReplacement() const
{
    return type == SearchType::Special && controlCodes ? decodeCharCodeTags(replaceText) : replaceText;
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
    int o = generalSearchOptions(r, languageCaseSensitive);
    o |= r.confirmEach ? FindPrompt : FindReplaceAll;
    return o;
}
