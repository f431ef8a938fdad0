#pragma once
// HTML character references ("&mdash;", "&#8212;", "&#x2014;") turned into the characters they
// stand for. Every named reference of HTML5 is known; a reference needs its closing ";".
#include <QString>

class HtmlEntities
{
public:
    // Each reference decoded once, left to right ("&amp;lt;" gives "&lt;"). An unknown name
    // stays as it is; a numeric reference to no character (0, a surrogate, beyond U+10FFFF)
    // gives U+FFFD, and one in 128-159 the Windows-1252 character browsers show for it.
    static QString decoded(const QString& text);
};
