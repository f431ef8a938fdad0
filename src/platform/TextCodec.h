#pragma once
// Converts text between UTF-16 and an encoding iconv knows by name: the 8-bit or UTF-8 encoding
// a spelling or hyphenation dictionary names for itself ("UTF-8", "ISO8859-2",
// "microsoft-cp1251", ...), and the code pages text is converted between. One instance serves
// one thread at a time.
#include <QByteArray>
#include <QString>

class TextCodec
{
public:
    explicit TextCodec(const QString& encoding);
    ~TextCodec();
    TextCodec(const TextCodec&) = delete;
    TextCodec& operator=(const TextCodec&) = delete;

    // False when iconv knows no such encoding (the codec then converts nothing).
    bool isValid() const { return m_toBytes && m_fromBytes && m_skippingFromBytes; }
    bool isUtf8() const { return m_utf8; }
    QString encoding() const { return m_encoding; }

    // False when a character has no form in the encoding.
    bool encode(const QString& text, QByteArray& bytes) const;
    // Bytes that are not valid in the encoding are dropped.
    QString decode(const QByteArray& bytes) const;

    // The text's bytes as iconv writes them, where a character the encoding lacks becomes the
    // encoding's own question mark ("?" is 0x6F in EBCDIC; the Arabic 7-bit page has only its
    // "؟"; an encoding with neither leaves the character out). `missing` counts those
    // characters, `firstMissing` is the first.
    QByteArray encodeReplacing(const QString& text, qsizetype* missing = nullptr, QString* firstMissing = nullptr) const;
    // The bytes' text as iconv reads them: what the encoding does not define is left out, as
    // `iconv -c` leaves it, and `dropped` tells that something was.
    QString decodeDropping(const QByteArray& bytes, bool* dropped = nullptr) const;

    // The name iconv knows for a dictionary's encoding name.
    static QByteArray iconvName(const QString& encoding);

private:
    // The UTF-8 of the question mark the encoding writes for a character it lacks.
    QByteArray questionMark() const;

    QString m_encoding;
    bool m_utf8 = false;
    void* m_toBytes = nullptr;           // iconv_t UTF-8 -> encoding
    void* m_fromBytes = nullptr;         // iconv_t encoding -> UTF-8
    void* m_skippingFromBytes = nullptr; // the same, skipping what the encoding does not define
};
