#pragma once
// Text to the bytes of a document file in one of the program's encoding names: "ansi" (the
// legacy code page), "utf-8", "unicode" (UTF-16 LE), "big-edian" (UTF-16 BE), "utf-32" (LE),
// "utf-32be" and "utf-7". Names compare without regard to case; a name carrying "  [-BOM]" is written
// without byte-order mark. Any other name is "ansi", which has no mark.
#include <QByteArray>
#include <QString>
#include <functional>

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
    // The same over the editor's UTF-8 bytes, piece by piece, without the whole text as a string.
    static bool fitsLegacyPage(QByteArrayView utf8);

    // UTF-8 in, the bytes of a format out, piece by piece: pieces may split a character
    // anywhere. UTF-8 goes on as it came, without a copy; UTF-7 is encoded at the end, whole.
    class Stream
    {
    public:
        using Sink = std::function<bool(QByteArrayView)>;
        Stream(Format format, Sink out);
        // False as soon as the sink refused.
        bool add(QByteArrayView utf8);
        bool finish();

    private:
        bool encodeComplete(QByteArrayView utf8);

        Format m_format;
        Sink m_out;
        QByteArray m_carry; // the start of a character split by the piece's end
        QString m_utf7;
    };
};
