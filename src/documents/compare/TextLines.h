#pragma once
// The lines of a text as places in it: one shared buffer and where each line starts and ends, so
// that splitting a file of 200,000 lines makes no string per line. The buffer is a text, or a
// file's own bytes when they are UTF-8 or of a one-byte code page: a comparison then hashes and
// compares the lines on their bytes, and a line becomes a string only when it is asked for (a
// row shown, a changed line marked). CR LF, LF and CR end a line, and a final line end starts no
// empty line. Copies share the buffer and the places.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>

class TextLines
{
public:
    // The character of each byte of a one-byte code page that keeps ASCII as it is.
    using OneBytePage = std::array<char16_t, 256>;

    TextLines() = default;
    static TextLines split(const QString& text);
    // The bytes from `from` on, valid UTF-8.
    static TextLines splitUtf8(const QByteArray& bytes, qsizetype from = 0);
    // The bytes as characters of `page`.
    static TextLines splitOneByte(const QByteArray& bytes, const OneBytePage& page);
    // The given lines, each a line of the text (tests and texts made by hand).
    static TextLines of(const QStringList& lines);

    qsizetype size() const { return m_spans.size(); }
    bool isEmpty() const { return m_spans.isEmpty(); }
    // Line i as a string of its own; empty for an index out of range.
    QString value(qsizetype i) const;
    // Line i as compared and shown: with `trim`, without the characters below code 33 at its
    // start and end. i must be valid.
    QString shown(qsizetype i, bool trim) const;
    // The line end of line i as it stands in the text ("\r\n", "\n", "\r"); empty for the last
    // line without one, for lines made by hand, and for an index out of range.
    QStringView lineEnd(qsizetype i) const;
    // The text ends with a line end.
    bool endsWithLineEnd() const;
    // The kinds of line end the text uses, in the order CRLF, LF, CR, joined by "+"; "" for none.
    QString lineEndKinds() const;
    QString join(const QString& separator) const;
    QStringList toList() const;

    // A line as compared: with `trim`, without the characters below code 33 at its ends.
    static QStringView trimmed(QStringView line, bool trim);

    // ---- What a comparison asks of a line (i and j must be valid)
    // LineChecksum::of of the line as shown, taken from its bytes where they are its UTF-8.
    std::uint32_t checksum(qsizetype i, bool trim, bool lowerCase, bool removeBlanks) const;
    // Line i as shown equals line j of `other` as shown.
    bool sameShown(qsizetype i, const TextLines& other, qsizetype j, bool trim) const;

private:
    enum class Form : quint8 { Text, Utf8, OneByte };
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    static TextLines splitBytes(const QByteArray& bytes, qsizetype from, Form form);
    // How many lines data[from, to) holds, and their places written from `out` on; the kinds
    // of line end met.
    static qsizetype countLines(const char* data, qsizetype from, qsizetype to);
    static quint8 splitRange(const char* data, qsizetype from, qsizetype to, Span* out);
    qsizetype bufferSize() const { return m_form == Form::Text ? m_text.size() : m_bytes.size(); }
    char16_t unitAt(qsizetype at) const;
    QStringView textView(qsizetype i) const { return QStringView(m_text).mid(m_spans[i].start, m_spans[i].length); }
    QByteArrayView bytesView(qsizetype i) const { return QByteArrayView(m_bytes).sliced(m_spans[i].start, m_spans[i].length); }
    // Bytes of the buffer (UTF-8 or the page's) as text.
    QString decoded(QByteArrayView bytes) const;
    void decodeOneByte(QByteArrayView bytes, char16_t* out) const;
    // The bytes of line i when they are its UTF-8: always in a UTF-8 buffer, for a line of
    // ASCII in a one-byte page.
    bool utf8Bytes(qsizetype i, QByteArrayView& bytes) const;

    enum EndKind : quint8 { CrLfEnd = 1, LfEnd = 2, CrEnd = 4 };
    void addLine(qsizetype start, qsizetype length, quint8 end);

    Form m_form = Form::Text;
    quint8 m_endKinds = 0; // the kinds of line end found while splitting
    QString m_text;
    QByteArray m_bytes;
    std::shared_ptr<const OneBytePage> m_page;
    QList<Span> m_spans;
};
