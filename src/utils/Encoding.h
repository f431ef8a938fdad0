#pragma once
// How a document's text is written: the codec and whether the file starts with its byte-order
// mark, and the one mapping between that value and the name history and settings store:
// "ANSI" (the legacy code page), "UTF-8", "UNICODE" (UTF-16 LE), "BIG-ENDIAN" (UTF-16 BE),
// "UTF-32" (LE), "UTF-32BE" and "UTF-7", with "  [-BOM]" behind a Unicode name written
// without its mark.
#include <QString>
#include <QStringView>

struct Encoding
{
    enum Codec : char { Ansi, Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be, Utf7 };

    Codec codec = Ansi;
    bool bom = false; // never for ANSI, which has no mark

    Encoding() = default;
    constexpr Encoding(Codec c, bool withMark) : codec(c), bom(withMark && c != Ansi) {}
    bool operator==(const Encoding&) const = default;

    // Any case; "[-BOM]" may follow with or without blanks; an unknown name is ANSI.
    static Encoding named(QStringView name);
    QString name() const;
};

// UTF-8 to text with a U+FEFF at the start kept as the character it is: QString::fromUtf8 drops
// it as a byte-order mark, so a text that starts with one (a file with two marks) would lose it
// on every round between the editor's bytes and a string.
QString textOfUtf8(QByteArrayView utf8);

// Two blanks, then the bracketed word: what a stored name carries for a Unicode text without
// its mark.
inline const QString EncodingSuffixNoBom = QStringLiteral("  [-BOM]");
