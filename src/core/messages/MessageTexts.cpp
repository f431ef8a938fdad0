/*
 * Composes message strings from numbered entries of the message table and the caller's values, and
 * leaves showing them to the caller. The functions do not depend on each other and keep no state
 * beyond constants. In the name check an empty return means there is nothing to report.
 */
#include "core/messages/MessageTexts.h"

#include "core/TextTables.h"
#include "core/messages/DisplayTextRules.h"
#include "utils/TextPlaces.h"

namespace frame {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

QString confirmQuestion(const QString& text, int mode, const QString& quote)
{
    // Mode 1 with an empty text falls through to the bare standard question, so no empty pair of
    // quotes appears. Mode 0 returns the text as it is, even when empty.
    if (mode == 1 && !text.isEmpty())
        return quote + text + quote + kCrLf + kCrLf + nrv::texts().message(90);
    if (mode == 0)
        return text;
    return nrv::texts().message(90);
}

QString errorReportText(const QString& detail)
{
    if (detail.isEmpty())
        return nrv::texts().message(2);
    return nrv::texts().message(2) + kCrLf + QStringLiteral("(\"") + detail + QStringLiteral("\")");
}

QString operationFailedText(const QString& caption, const QString& detail)
{
    QString text = nrv::texts().message(2) + QStringLiteral(" (") + cleanCaption(caption) + QLatin1Char(')');
    if (!detail.isEmpty())
        text += kCrLf + detail;
    return text;
}

QString requiredNameMessage(const QString& value, const QString& fieldCaption, int level)
{
    QString caption = fieldCaption;
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    if (value.isEmpty())
        return nrv::texts().message(105) + kCrLf + caption;
    // "a b" fails from level 2 on and "a/b" only from level 3 on; below level 2 only an empty
    // value is reported.
    static const QString kUnsafe = QStringLiteral("<>/\\:*?\"|");
    bool bad = level >= 2 && value.contains(QLatin1Char(' '));
    if (!bad && level >= 3) {
        for (QChar c : value)
            if (kUnsafe.contains(c)) {
                bad = true;
                break;
            }
    }
    if (!bad)
        return {};
    return fillPlaces(nrv::texts().message(106), {kCrLf + caption + kCrLf + kCrLf, kCrLf});
}

QString longReportHeader(const QString& headerTemplate, const QTime& now, const QString& fileName)
{
    QString h = headerTemplate;
    h.replace(QStringLiteral("$date$"), now.toString(QStringLiteral("HH:mm:ss")), Qt::CaseInsensitive);
    // Trimming comes before the file name goes in, so blanks at the name's own ends stay.
    h = h.trimmed();
    h.replace(QStringLiteral("$filename$"), fileName, Qt::CaseInsensitive);
    return h;
}

} // namespace frame
