/*
 * Writes and reads the length-prefixed records of a hand-over. decode() can be called again as
 * bytes arrive: it consumes whole records from the buffer's front and leaves an incomplete one for
 * the next call.
 */
#include "platform/HandOverCodec.h"

#include <QtEndian>

namespace HandOverCodec {

QByteArray encode(const QString& parameter)
{
    // Three characters give (3 + 1) * 2 = 8, so the record takes 12 bytes with its count.
    const quint32 bytes = quint32(parameter.size() + 1) * 2;
    QByteArray r;
    r.reserve(4 + int(bytes));
    char len[4];
    qToLittleEndian<quint32>(bytes, len);
    r.append(len, 4);
    for (QChar c : parameter) {
        char u[2];
        qToLittleEndian<quint16>(c.unicode(), u);
        r.append(u, 2);
    }
    r.append('\0');
    r.append('\0');
    return r;
}

QByteArray encodeEnd()
{
    return QByteArray(4, '\0');
}

QByteArray encodeAll(const QStringList& parameters, QStringList* skipped)
{
    QByteArray r;
    for (const QString& p : parameters) {
        if (p.size() > MaxParameterLength) {
            if (skipped)
                skipped->append(p);
            continue;
        }
        r += encode(p);
    }
    return r + encodeEnd();
}

Status decode(QByteArray& buffer, QStringList& out)
{
    while (buffer.size() >= 4) {
        const quint32 bytes = qFromLittleEndian<quint32>(buffer.constData());
        if (bytes == 0) {
            buffer.remove(0, 4);
            return Status::End;
        }
        // Checked before waiting for the body, so an impossible count fails at once instead of
        // collecting data.
        if (bytes < 2 || bytes % 2 != 0 || bytes > MaxRecordBytes)
            return Status::Malformed;
        // The loop guarantees four bytes, so the subtraction cannot wrap below zero.
        if (quint32(buffer.size()) - 4 < bytes)
            return Status::NeedMore;
        const char* p = buffer.constData() + 4;
        const int units = int(bytes / 2);
        if (qFromLittleEndian<quint16>(p + (units - 1) * 2) != 0)
            return Status::Malformed;
        QString name;
        name.reserve(units - 1);
        for (int i = 0; i < units - 1; ++i) {
            const quint16 u = qFromLittleEndian<quint16>(p + i * 2);
            if (u == 0)
                return Status::Malformed; // a zero inside would cut the name short
            name.append(QChar(u));
        }
        // Names taken before a malformed record stay in `out`.
        out.append(name);
        buffer.remove(0, int(4 + bytes));
    }
    return Status::NeedMore;
}

} // namespace HandOverCodec
