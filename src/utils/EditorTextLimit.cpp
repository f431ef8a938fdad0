/*
 * Checks a file's size against the editor's limit and words the refusal in Hungarian.
 */
#include "utils/EditorTextLimit.h"

#include <QLocale>

#include <sys/stat.h>

#include "utils/FileNameBytes.h"

namespace EditorTextLimit {

// Both the check and the message read this value, so a changed limit shows in the text too.
qint64 mostBytes = qint64(1) << 30;

namespace {
// "2 523 830 272 bájt (2,35 GB)": the exact count, and a rounded one for a big count.
QString bytesText(qint64 bytes)
{
    // Fixed to Hungarian like the message around it, whatever the system's locale. Units are
    // powers of two: 1 572 864 bytes show as "1,5 MB".
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    QString text = hungarian.toString(bytes) + QStringLiteral(" bájt");
    constexpr qint64 kMiB = qint64(1) << 20, kGiB = qint64(1) << 30;
    if (bytes >= kGiB)
        text += QStringLiteral(" (%1 GB)").arg(hungarian.toString(double(bytes) / double(kGiB), 'f', 2));
    else if (bytes >= kMiB)
        text += QStringLiteral(" (%1 MB)").arg(hungarian.toString(double(bytes) / double(kMiB), 'f', 1));
    return text;
}
} // namespace

QString reason(qint64 bytes)
{
    return QStringLiteral("a szöveg túl nagy a szerkesztőnek: %1; legfeljebb %2 szöveg nyitható meg")
        .arg(bytesText(bytes), bytesText(mostBytes));
}

bool fileFits(const QString& path, QString* why)
{
    struct stat st
    {};
    // Only a regular file has a size that tells how much text it holds, so folders and devices
    // pass here as well.
    if (path.isEmpty() || ::stat(FileNameBytes::toBytes(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    if (fits(qint64(st.st_size)))
        return true;
    if (why)
        *why = reason(qint64(st.st_size));
    return false;
}

} // namespace EditorTextLimit
