#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

void* openConverter(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    return cd == NoConverter ? nullptr : cd;
}

// One conversion into a growing buffer. `step` runs iconv over the input that is left (none
// for the closing call that puts a shifting encoding back into its first state).
class Output
{
public:
    // Room for four bytes per byte read: no character takes more (UTF-32, or an ISO-2022 shift
    // around a letter), and a shifting encoding that hits a full buffer may shift twice.
    explicit Output(qsizetype input) { m_bytes.resize(input * 4 + 16); }
    // iconv's answer; on a full buffer the buffer grows and the call is made again.
    size_t step(iconv_t cd, char** src, size_t* srcLeft)
    {
        while (true) {
            char* dst = m_bytes.data() + m_used;
            size_t dstLeft = size_t(m_bytes.size() - m_used);
            const size_t result = iconv(cd, src, srcLeft, &dst, &dstLeft);
            const int error = errno;
            m_used = dst - m_bytes.data();
            if (result != size_t(-1) || error != E2BIG) {
                errno = error;
                return result;
            }
            m_bytes.resize(m_bytes.size() * 2);
        }
    }
    QByteArray take()
    {
        m_bytes.resize(m_used);
        return std::move(m_bytes);
    }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
};

// The length of the UTF-8 character that starts with `lead`.
size_t utf8Length(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

QByteArray TextCodec::iconvName(const QString& encoding)
{
    QString name = encoding.trimmed();
    // Names some dictionaries use that iconv spells differently.
    if (name.startsWith(QLatin1String("microsoft-"), Qt::CaseInsensitive))
        name = name.mid(10);
    if (name.compare(QLatin1String("TIS620-2533"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("TIS-620");
    return name.toLatin1();
}

TextCodec::TextCodec(const QString& encoding) : m_encoding(encoding.trimmed())
{
    const QByteArray name = iconvName(m_encoding);
    const QByteArray upper = name.toUpper();
    m_utf8 = upper == "UTF-8" || upper == "UTF8";
    if (name.isEmpty())
        return;
    m_toBytes = openConverter(name.constData(), "UTF-8");
    m_fromBytes = openConverter("UTF-8", name.constData());
    // iconv's own skipping agrees with `iconv -c` on how many bytes an undefined sequence of a
    // multi-byte encoding takes.
    m_skippingFromBytes = openConverter("UTF-8//IGNORE", name.constData());
}

TextCodec::~TextCodec()
{
    if (m_toBytes)
        iconv_close(static_cast<iconv_t>(m_toBytes));
    for (void* converter : {m_fromBytes, m_skippingFromBytes})
        if (converter)
            iconv_close(static_cast<iconv_t>(converter));
}

bool TextCodec::encode(const QString& text, QByteArray& bytes) const
{
    if (m_utf8) {
        bytes = text.toUtf8();
        return true;
    }
    qsizetype missing = 0;
    bytes = encodeReplacing(text, &missing);
    return isValid() && missing == 0;
}

QString TextCodec::decode(const QByteArray& bytes) const
{
    if (m_utf8)
        return QString::fromUtf8(bytes);
    return decodeDropping(bytes);
}

QByteArray TextCodec::encodeReplacing(const QString& text, qsizetype* missing, QString* firstMissing) const
{
    if (missing)
        *missing = 0;
    if (!m_toBytes)
        return {};
    auto cd = static_cast<iconv_t>(m_toBytes);
    QByteArray in = text.toUtf8();
    // A character the encoding lacks stops iconv at its start; it is written as the question
    // mark and the text converted again in one go, so that a shifting encoding (ISO-2022)
    // writes the same bytes as iconv does for the text with its question marks (where it
    // stopped, it may have shifted already).
    for (bool replaced = false;; replaced = true) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = in.data();
        size_t srcLeft = size_t(in.size());
        Output out(in.size());
        QByteArray withMarks, question;
        qsizetype lacking = 0, from = 0;
        while (srcLeft > 0) {
            if (out.step(cd, &src, &srcLeft) != size_t(-1))
                break;
            const qsizetype at = src - in.data();
            const qsizetype length = qsizetype(std::min(utf8Length(static_cast<unsigned char>(*src)), srcLeft));
            if (!replaced) { // in the second round only a question mark the encoding lacks stops it
                if (lacking++ == 0) {
                    question = questionMark();
                    if (firstMissing)
                        *firstMissing = QString::fromUtf8(src, length);
                }
                withMarks += QByteArrayView(in).sliced(from, at - from);
                withMarks += question;
                from = at + length;
            }
            src += length;
            srcLeft -= size_t(length);
        }
        out.step(cd, nullptr, nullptr);
        if (missing && !replaced)
            *missing = lacking;
        if (replaced || lacking == 0)
            return out.take();
        withMarks += QByteArrayView(in).sliced(from);
        in = withMarks;
    }
}

QByteArray TextCodec::questionMark() const
{
    // The Arabic 7-bit page has only its own question mark, where ASCII has "?".
    for (const char* mark : {"?", "\u061F"}) {
        auto cd = static_cast<iconv_t>(m_toBytes);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in[8];
        qstrncpy(in, mark, sizeof in);
        char* src = in;
        size_t srcLeft = std::strlen(in);
        Output out{qsizetype(srcLeft)};
        if (out.step(cd, &src, &srcLeft) != size_t(-1))
            return QByteArray(mark);
    }
    return {}; // none: the character is left out
}

QString TextCodec::decodeDropping(const QByteArray& bytes, bool* dropped) const
{
    if (dropped)
        *dropped = false;
    if (!m_fromBytes)
        return {};
    // Strictly first: iconv does not always say that it skipped something. Only bytes that do
    // not read go through the skipping converter.
    for (void* converter : {m_fromBytes, m_skippingFromBytes}) {
        auto cd = static_cast<iconv_t>(converter);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(bytes.constData());
        size_t srcLeft = size_t(bytes.size());
        Output out(bytes.size());
        bool whole = true;
        while (srcLeft > 0) {
            const char* before = src;
            if (out.step(cd, &src, &srcLeft) != size_t(-1))
                break;
            whole = false;
            if (converter == m_fromBytes || errno == EINVAL) // not read, or a character cut off by the end
                break;
            // The skipping converter reports what it skipped at the end of what it took in one
            // go; when it could not move at all the byte goes by hand.
            if (src == before) {
                ++src;
                --srcLeft;
            }
        }
        if (whole || converter == m_skippingFromBytes) {
            out.step(cd, nullptr, nullptr);
            if (dropped)
                *dropped = converter == m_skippingFromBytes;
            return QString::fromUtf8(out.take());
        }
    }
    return {};
}
