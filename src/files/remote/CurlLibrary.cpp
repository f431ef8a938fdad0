/*
 * Loads libcurl at run time and hands out a table of its functions. The first call of instance()
 * runs load() under a once-flag, and later calls get the same result, a failure included, so a
 * failed load is not tried again.
 */
#include "files/remote/CurlLibrary.h"

#include <QLibrary>

#include <mutex>

namespace {

template <typename F> bool resolve(QLibrary& library, const char* name, F& function)
{
    function = reinterpret_cast<F>(library.resolve(name));
    return function != nullptr;
}

const CurlLibrary* load()
{
    // Static, so the library object lasts as long as the pointers taken from it.
    static QLibrary library(QStringLiteral("curl"), 4);
    if (!library.load())
        return nullptr;
    static CurlLibrary curl;
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first missing function; global set-up runs only when all were found.
    const bool complete = resolve(library, "curl_global_init", globalInit) && resolve(library, "curl_easy_init", curl.easyInit)
        && resolve(library, "curl_easy_cleanup", curl.easyCleanup) && resolve(library, "curl_easy_reset", curl.easyReset)
        && resolve(library, "curl_easy_setopt", curl.easySetopt) && resolve(library, "curl_easy_getinfo", curl.easyGetinfo)
        && resolve(library, "curl_easy_perform", curl.easyPerform) && resolve(library, "curl_easy_strerror", curl.easyStrerror)
        && resolve(library, "curl_slist_append", curl.slistAppend) && resolve(library, "curl_slist_free_all", curl.slistFreeAll);
    if (!complete || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    return &curl;
}

} // namespace

const CurlLibrary* CurlLibrary::instance()
{
    static std::once_flag once;
    static const CurlLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = load(); });
    return loaded;
}
