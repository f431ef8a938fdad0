#pragma once
// Converts words between UTF-16 and the 8-bit or UTF-8 encoding a spelling or hyphenation
// dictionary names for itself ("UTF-8", "ISO8859-2", "microsoft-cp1251", ...), through iconv.
// One instance serves one thread at a time.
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
    bool isValid() const { return m_utf8 || (m_toBytes && m_fromBytes); }
    bool isUtf8() const { return m_utf8; }
    QString encoding() const { return m_encoding; }

    // False when a character has no form in the encoding.
    bool encode(const QString& text, QByteArray& bytes) const;
    // Bytes that are not valid in the encoding are dropped.
    QString decode(const QByteArray& bytes) const;

    // The name iconv knows for a dictionary's encoding name.
    static QByteArray iconvName(const QString& encoding);

private:
    QString m_encoding;
    bool m_utf8 = false;
    void* m_toBytes = nullptr;   // iconv_t UTF-8 -> encoding
    void* m_fromBytes = nullptr; // iconv_t encoding -> UTF-8
};
