#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

void* openConverter(const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    return cd == NoConverter ? nullptr : cd;
}

// Runs the whole input through the converter; false when a character cannot be converted.
bool convert(void* converter, const QByteArray& in, QByteArray& out, bool skipInvalid)
{
    auto cd = static_cast<iconv_t>(converter);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
        } else if (skipInvalid && srcLeft > 0) {
            ++src;
            --srcLeft;
        } else {
            return false;
        }
    }
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.resize(dst - out.data());
    return true;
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
    if (m_utf8 || name.isEmpty())
        return;
    m_toBytes = openConverter(name.constData(), "UTF-8");
    m_fromBytes = openConverter("UTF-8", name.constData());
}

TextCodec::~TextCodec()
{
    if (m_toBytes)
        iconv_close(static_cast<iconv_t>(m_toBytes));
    if (m_fromBytes)
        iconv_close(static_cast<iconv_t>(m_fromBytes));
}

bool TextCodec::encode(const QString& text, QByteArray& bytes) const
{
    if (m_utf8) {
        bytes = text.toUtf8();
        return true;
    }
    if (!m_toBytes)
        return false;
    return convert(m_toBytes, text.toUtf8(), bytes, false);
}

QString TextCodec::decode(const QByteArray& bytes) const
{
    if (m_utf8)
        return QString::fromUtf8(bytes);
    QByteArray utf8;
    if (!m_fromBytes || !convert(m_fromBytes, bytes, utf8, true))
        return QString();
    return QString::fromUtf8(utf8);
}
