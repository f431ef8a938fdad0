#pragma once
// Text to the bytes of a document file in one of the program's encodings (see Encoding).
#include <QByteArray>
#include <QString>
#include <functional>

#include "utils/Encoding.h"

class DocumentEncoder
{
public:
    static QByteArray byteOrderMark(Encoding::Codec codec);
    // Text (line ends already in place) to bytes, mark included when the encoding has one.
    static QByteArray encode(const QString& text, Encoding encoding);
    static QByteArray encode(const QString& text, Encoding::Codec codec, bool withMark);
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
        Stream(Encoding::Codec codec, Sink out);
        // False as soon as the sink refused.
        bool add(QByteArrayView utf8);
        bool finish();

    private:
        bool encodeComplete(QByteArrayView utf8);

        Encoding::Codec m_format;
        Sink m_out;
        QByteArray m_carry; // the start of a character split by the piece's end
        QString m_utf7;
    };
};
