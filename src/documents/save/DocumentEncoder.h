#pragma once
// Text to the bytes of a document file in one of the program's encoding names: "ansi" (the
// legacy code page), "utf-8", "unicode" (UTF-16 LE), "big-edian" (UTF-16 BE), "utf-32" (LE),
// "utf-32be" and "utf-7". Names compare without regard to case; a name carrying "  [-BOM]" is written
// without byte-order mark. Any other name is "ansi", which has no mark.
#include <QByteArray>
#include <QString>

class DocumentEncoder
{
public:
    enum Format { Utf8, Utf16Le, Utf16Be, Ansi, Utf32Le, Utf7, Utf32Be };

    static Format formatOf(const QString& encodingName);
    static bool writesMark(const QString& encodingName);
    static QByteArray byteOrderMark(Format format);
    // Text (line ends already in place) to bytes, mark included when the name asks for one.
    static QByteArray encode(const QString& text, const QString& encodingName);
    static QByteArray encode(const QString& text, Format format, bool withMark);
    // True when every character survives the legacy code page.
    static bool fitsLegacyPage(const QString& text);
    static QByteArray toUtf7(const QString& text);
};
