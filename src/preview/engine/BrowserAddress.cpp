/*
 * Shortens addresses to captions and pads code with blank lines, by plain string work without URL
 * parsing or shared state.
 */
#include "preview/engine/BrowserAddress.h"

namespace BrowserAddress {

namespace {

// The text after `prefix` up to the first "/", when `text` starts with it.
QString afterPrefix(const QString& text, QLatin1StringView prefix)
{
    // Text without the prefix comes back whole, which lets tabCaption() chain the calls whatever
    // the address starts with.
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return text;
    const QString rest = text.mid(prefix.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? rest : rest.left(slash);
}

} // namespace

QString tabCaption(const QString& address)
{
    QString caption = afterPrefix(address, QLatin1StringView("http://"));
    caption = afterPrefix(caption, QLatin1StringView("www."));
    return afterPrefix(caption, QLatin1StringView("ftp://"));
}

QString hostName(const QString& address)
{
    QString host = address;
    const qsizetype dot = host.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return host;
    for (qsizetype i = dot + 1; i < host.size() - 1; ++i) {
        if (host.at(i) == QLatin1Char('/') || host.at(i) == QLatin1Char('\\')) {
            host.truncate(i + 1);
            break;
        }
    }
    if (host.endsWith(QLatin1Char('/')) || host.endsWith(QLatin1Char('\\')))
        host.chop(1);
    for (QLatin1StringView prefix :
         {QLatin1StringView("https://"), QLatin1StringView("https:\\\\"), QLatin1StringView("http://"), QLatin1StringView("http:\\\\")}) {
        if (host.startsWith(prefix, Qt::CaseInsensitive)) {
            host.remove(0, prefix.size());
            break;
        }
    }
    if (host.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        host.remove(0, 4);
    return host;
}

QString paddedCode(const QString& code, int linesAbove)
{
    // A negative count adds nothing.
    return QStringLiteral("\r\n").repeated(qMax(0, linesAbove)) + code;
}

QString paddedStyles(const QString& styles, int linesAbove)
{
    return QStringLiteral(" \r\n").repeated(qMax(0, linesAbove)) + styles;
}

} // namespace BrowserAddress
