#pragma once
// "Kódtitkosítás": the page's source becomes a script that writes the page when it runs, so that
// the source is not readable as HTML. This is obfuscation, not encryption: anyone can run the
// decoder. Done here without a browser; the text is never put into a page that runs it.
#include <QString>

struct ObfuscationOptions
{
    int emptyLines = 0;   // line breaks before everything
    QString firstLine;    // shown as a comment on the first line; empty: none
    bool useFrame = true; // the frame text with "$source$" standing for the script
    QString frame = QStringLiteral("$source$");
    bool useNoScript = true; // text for browsers that run no scripts
    QString noScript;
};

// JavaScript's escape(): letters, digits and "@*_+-./" stay; other characters below 256 become
// %XX, the rest %uXXXX.
QString javaScriptEscape(const QString& text);
// The reverse; malformed escapes stay as they are.
QString javaScriptUnescape(const QString& text);

// encodeTxt: escape the text, shift every character code by `shift` (1 to 9), escape again and
// append the shift digit.
QString encodeForDecoder(const QString& text, int shift);
// What the page's decoder computes from an encoded text; empty when it is malformed.
QString decodeLikeDecoder(const QString& encoded);

// The whole result: the script with its decoder, framed, with the first line, the empty lines
// and the no-script text as the options say.
QString obfuscatePage(const QString& text, const ObfuscationOptions& options);
