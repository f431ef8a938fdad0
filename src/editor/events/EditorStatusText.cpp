#include "editor/events/EditorStatusText.h"

#include <QFileInfo>

#include "utils/NumberWords.h"

namespace EditorStatusText {

QString position(int line, int column, int lines, qint64 size)
{
    const QString sizeText = size < 0 ? QStringLiteral("?") : sizeToText(0, size);
    return QStringLiteral("%1: %2  [%3; %4]").arg(line).arg(column).arg(lines).arg(sizeText);
}

qint64 savedSize(qint64 utf8Bytes, const std::function<qint64()>& utf16Units, Encoding encoding)
{
    switch (encoding.codec) {
    case Encoding::Utf8:
        return utf8Bytes + (encoding.bom ? 3 : 0);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return 2 * utf16Units() + (encoding.bom ? 2 : 0);
    case Encoding::Utf32Le:
    case Encoding::Utf32Be:
        // Four bytes a unit: a character beyond the basic plane counts twice (rare, and only
        // a pass over the text could tell).
        return 4 * utf16Units() + (encoding.bom ? 4 : 0);
    default:
        return utf16Units();
    }
}

QString tabCaption(const QString& current, const QString& fileName, bool modified, bool readOnly)
{
    if (current.isEmpty())
        return current;
    const QString bare = QFileInfo(fileName).fileName();
    if (readOnly)
        return QStringLiteral("|| ") + bare.toLower() + QStringLiteral(" ||");
    if (!modified)
        return bare.isEmpty() ? current : bare;
    // A caption that showed the read-only form comes back to the name first.
    const QString base = current.startsWith(QLatin1String("|| ")) ? bare : current;
    return base.endsWith(QLatin1Char('*')) ? base : base + QStringLiteral(" *");
}

} // namespace EditorStatusText
