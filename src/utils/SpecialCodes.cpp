/*
 * Replaces "<#n>" codes in texts with values taken from the caller's callbacks. A list item is
 * first tried as one whole code; an item of another form goes on to the replacement that works
 * through a text from left to right. Both ways parse the number themselves and share one switch
 * for its meaning.
 */
#include "utils/SpecialCodes.h"

#include <QByteArray>

#include "utils/LegacyCodePage.h"

namespace {
QString valueOf(int code, const QString& context, const SpecialCodeSources& s)
{
    // An unset callback counts as an empty text; calling an empty std::function would throw.
    const auto call = [](const std::function<QString()>& f) { return f ? f() : QString(); };
    switch (code) {
    case 13:
        return s.lineEnd;
    case -1:
        return call(s.wordAtCaret);
    case -2:
        return call(s.selectedText);
    case -3:
        return s.askValue ? s.askValue(context) : QString();
    case -4:
        return call(s.clipboardText);
    default:
        // For example, 265 is 0x109, so its low byte 9 gives a tab.
        return LegacyCodePage::toUnicode(QByteArray(1, char(code & 0xFF)));
    }
}
} // namespace

QString resolveSpecialCodes(const QString& item, const QString& context, const SpecialCodeSources& sources)
{
    if (item.size() <= 3)
        return item;
    bool ok = false;
    if (item.startsWith(QLatin1String("<#")) && item.endsWith(QLatin1Char('>'))) {
        // "<#13>" yields "13" here, while "<#9><#9>" yields "9><#9", which is no number.
        const int code = item.mid(2, item.size() - 3).toInt(&ok);
        if (ok)
            return valueOf(code, context, sources);
        if (sources.badCode)
            sources.badCode(item);
        return item;
    }
    return resolveCodesInText(item, context, sources);
}

QString resolveCodesInText(const QString& text, const QString& context, const SpecialCodeSources& sources)
{
    bool ok = false;
    QString out = text;
    // The search goes on after an inserted value: a clipboard text holding "<#-4>" is not
    // expanded again and again.
    for (qsizetype from = 0;;) {
        const qsizetype open = out.indexOf(QLatin1String("<#"), from);
        const qsizetype close = open < 0 ? -1 : out.indexOf(QLatin1Char('>'), open + 2);
        if (close < 0)
            return out;
        const int code = out.mid(open + 2, close - open - 2).toInt(&ok);
        if (!ok)
            return out;
        const QString value = valueOf(code, context, sources);
        out.replace(open, close - open + 1, value);
        from = open + value.size();
    }
}
