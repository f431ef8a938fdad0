#include "utils/LegacyCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
QString g_name = QStringLiteral("windows-1250");
}

namespace LegacyCodePage {

QString name() { return g_name; }

bool isKnown(const QString& codec)
{
    return QStringDecoder(codec.toLatin1().constData()).isValid();
}

void setName(const QString& codec)
{
    if (isKnown(codec))
        g_name = codec;
}

QString toUnicode(const QByteArray& bytes) { return toUnicode(bytes, g_name); }

QString toUnicode(const QByteArray& bytes, const QString& codec)
{
    QStringDecoder dec(codec.toLatin1().constData());
    if (!dec.isValid())
        dec = QStringDecoder(g_name.toLatin1().constData());
    return dec.decode(bytes);
}

QByteArray fromUnicode(const QString& text) { return fromUnicode(text, g_name); }

QByteArray fromUnicode(const QString& text, const QString& codec)
{
    QStringEncoder enc(codec.toLatin1().constData());
    if (!enc.isValid())
        enc = QStringEncoder(g_name.toLatin1().constData());
    return enc.encode(text);
}

} // namespace LegacyCodePage
