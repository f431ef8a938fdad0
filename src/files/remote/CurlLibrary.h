#pragma once
// libcurl, loaded when the first FTP connection is made. Linked to the program it brought some
// seventeen more libraries (TLS, LDAP, Kerberos, IDN...) and their start-up work into every
// start of the program, which most sessions never use.
#include <curl/curl.h>

struct CurlLibrary
{
    CURL* (*easyInit)() = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    void (*easyReset)(CURL*) = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
    void (*slistFreeAll)(curl_slist*) = nullptr;

    // The library with its global set-up done, loaded once for the whole program (any thread);
    // nullptr when it cannot be loaded.
    static const CurlLibrary* instance();
};
