#include "search/find/FindRequest.h"

#include "editor/control/DocEditor.h"
#include "utils/Hashes.h"

QString FindRequest::pattern() const
{
    return usesNumberTemplate() ? QStringLiteral("\\d+") : decodedSearch();
}

QString FindRequest::decodedSearch() const
{
    return type == SearchType::Special && controlCodes ? DecodeCharCodeTags(searchText) : searchText;
}

QString FindRequest::decodedReplacement() const
{
    return type == SearchType::Special && controlCodes ? DecodeCharCodeTags(replaceText) : replaceText;
}

int generalSearchOptions(const FindRequest& r, bool languageCaseSensitive)
{
    int o = 0;
    if (r.matchCaseWith(languageCaseSensitive))
        o |= ssoMatchCase;
    if (r.wholeWord)
        o |= ssoWholeWord;
    if (r.backwards)
        o |= ssoBackwards;
    if (r.scope == SearchScope::FromStart)
        o |= ssoEntireScope;
    if (r.scope == SearchScope::Selection)
        o |= ssoSelectedOnly;
    return o;
}

int replaceAllOptions(const FindRequest& r, bool languageCaseSensitive)
{
    int o = generalSearchOptions(r, languageCaseSensitive);
    o |= r.confirmEach ? ssoPrompt : ssoReplaceAll;
    return o;
}
